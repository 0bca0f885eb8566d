/*
 * Opens folders and decodes the records getdents64 packs into one mapped buffer. begin() must come
 * first: it binds a descriptor the reader never closes, and then next() walks the buffer, calling
 * refill() when it is used up. Once refill() meets the end or an error, ended_ holds it there
 * until another begin(), so one reader can serve folder after folder with the same buffer.
 */
#include "files/DirectoryReader.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/MappedMemory.h"

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// The layout the getdents64 system call writes.
struct LinuxDirent64 {
  uint64_t d_ino;
  int64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

// Splits a long path at a slash so that each piece stays well below PATH_MAX.
size_t pieceEnd(std::string_view path, size_t from) {
  constexpr size_t kPiece = PATH_MAX / 2;
  if (path.size() - from <= kPiece) return path.size();
  // With a PATH_MAX of 4096 a piece is at most 2048 bytes: the last slash at or before from + 2048
  // ends it.
  size_t slash = path.rfind('/', from + kPiece);
  if (slash == std::string_view::npos || slash <= from) return std::string_view::npos;
  return slash;
}

}  // namespace

DirectoryReader::DirectoryReader(size_t bufferSize) : buffer_(mappedBuffer(bufferSize)), capacity_(bufferSize) {}

std::unique_ptr<char, DirectoryReader::Unmap> DirectoryReader::mappedBuffer(size_t size) {
  return {static_cast<char*>(MappedMemory::map(size)), Unmap{size}};
}

void DirectoryReader::Unmap::operator()(char* buffer) const { MappedMemory::unmap(buffer, size); }

DirectoryReader::~DirectoryReader() = default;

int DirectoryReader::openFolderAt(int parentFd, const char* name) { return openFolderAt(parentFd, name, kFolderFlags); }

int DirectoryReader::openFolderAt(int parentFd, const char* name, int flags) {
  int fd = ::openat(parentFd, name, flags);
  // errno is returned negated, so it cannot be mistaken for a descriptor.
  return fd >= 0 ? fd : -errno;
}

int DirectoryReader::openFolderPath(std::string_view path, FinalLink finalLink) {
  const int lastFlags = finalLink == FinalLink::followed ? kFolderFlags & ~O_NOFOLLOW : kFolderFlags;
  if (path.size() < PATH_MAX) return openFolderAt(AT_FDCWD, std::string(path).c_str(), lastFlags);
  int current = AT_FDCWD;
  size_t from = 0;
  while (from < path.size()) {
    size_t end = pieceEnd(path, from);
    if (end == std::string_view::npos) {
      if (current != AT_FDCWD) ::close(current);
      return -ENAMETOOLONG;  // one name alone is too long
    }
    std::string piece(path.substr(from, end - from));
    if (piece.empty()) piece = "/";
    int next = openFolderAt(current, piece.c_str(), end == path.size() ? lastFlags : kFolderFlags);
    if (current != AT_FDCWD) ::close(current);
    if (next < 0) return next;
    current = next;
    // The slashes between pieces are skipped, since a piece starting with one would be absolute
    // and openat would ignore current.
    from = end;
    while (from < path.size() && path[from] == '/') ++from;
  }
  return current;
}

void DirectoryReader::begin(int fd) {
  fd_ = fd;
  filled_ = offset_ = 0;
  error_ = 0;
  ended_ = false;
}

bool DirectoryReader::refill() {
  if (ended_) return false;
  long count = ::syscall(SYS_getdents64, fd_, buffer_.get(), capacity_);
  if (count < 0) {
    error_ = errno;
    ended_ = true;
    return false;
  }
  if (count == 0) {
    ended_ = true;
    return false;
  }
  filled_ = static_cast<size_t>(count);
  offset_ = 0;
  return true;
}

// The entry's name points into the buffer, so it holds only until a later call refills it.
bool DirectoryReader::next(Entry& entry) {
  for (;;) {
    if (offset_ >= filled_ && !refill()) return false;
    auto* record = reinterpret_cast<LinuxDirent64*>(buffer_.get() + offset_);
    // Moves on before the name is tested, so a skipped record is passed too. The length includes
    // padding: 19 bytes of fields, "abc" and its NUL make 23, rounded up to 24.
    offset_ += record->d_reclen;
    const char* name = record->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    entry.name = std::string_view(name, std::strlen(name));
    entry.type = record->d_type;
    entry.inode = record->d_ino;
    return true;
  }
}
