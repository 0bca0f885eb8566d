#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Reads a folder's entries in bulk: one getdents64 call fills a large buffer
// with many entries; each entry's details come from statx relative to the
// folder's descriptor, never following links or triggering automounts.
// Names are the raw bytes the file system holds.
class DirectoryReader {
 public:
  // What statx tells of an entry.
  using Status = struct statx;
  // Whether a folder opened by path may itself be a symbolic link to one.
  enum class FinalLink {
    notFollowed,
    followed
  };

  struct Entry {
    std::string_view name;  // NUL-terminated in the buffer
    unsigned char type;  // DT_REG, DT_DIR, DT_LNK, … or DT_UNKNOWN
    uint64_t inode;
  };

  explicit DirectoryReader(size_t bufferSize = 128 * 1024);
  ~DirectoryReader();
  DirectoryReader(const DirectoryReader&) = delete;
  DirectoryReader& operator=(const DirectoryReader&) = delete;

  // A folder opened for reading: a descriptor, or minus errno.
  static int openFolderAt(int parentFd, const char* name);
  // Opens a folder by path; a path longer than the kernel takes in one call
  // is opened piece by piece, each piece relative to the one before. A
  // symbolic link as the last name is opened only when `finalLink` says so.
  static int openFolderPath(std::string_view path, FinalLink finalLink = FinalLink::notFollowed);

  // Starts reading the folder behind `fd` (the caller keeps it open).
  void begin(int fd);
  // The next entry, skipping "." and ".."; false at the end or on an error
  // (then error() tells which).
  bool next(Entry& entry);
  int error() const { return error_; }
  // True right after the last entry of one bulk read was handed out.
  bool bufferExhausted() const { return offset_ >= filled_; }

  // statx of `name` inside the folder `fd`: 0, or errno. Inline: a walk
  // calls it for every entry.
  static int statEntry(int fd, const char* name, unsigned mask, Status& info) {
    return ::statx(fd, name, kStatFlags, mask, &info) == 0 ? 0 : errno;
  }
  // statx of an open descriptor itself: 0, or errno.
  static int statOpen(int fd, unsigned mask, Status& info) {
    return ::statx(fd, "", AT_EMPTY_PATH | kStatFlags, mask, &info) == 0 ? 0 : errno;
  }

 private:
  static constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;

  static int openFolderAt(int parentFd, const char* name, int flags);
  bool refill();

  struct Unmap {
    size_t size;
    void operator()(char* buffer) const;
  };
  // Mapped rather than taken from the heap: each thread that reads folders
  // would leave as much room in its own arena of the heap after it.
  static std::unique_ptr<char, Unmap> mappedBuffer(size_t size);

  std::unique_ptr<char, Unmap> buffer_;
  size_t capacity_;
  size_t filled_ = 0;
  size_t offset_ = 0;
  int fd_ = -1;
  int error_ = 0;
  bool ended_ = true;
};
