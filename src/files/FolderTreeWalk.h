#pragma once

#include <sys/stat.h>

#include <cerrno>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DirectoryReader;

// Walks an entry and, when it is a folder, everything below it, depth first,
// relative to folder descriptors: folders are opened with O_NOFOLLOW, entries
// examined with statx without following links or triggering automounts, and
// names kept as the file system's bytes. A folder opened must be the object
// examined (a swap between the look and the opening ends the walk with
// ESTALE). The walk never leaves the start's file system: a folder below the
// start that is on another device or is a mount point, or a file mounted on
// (seen only where entries are examined, Detail::everything), is handed to
// the visitor's otherMount, which by default ends the walk with EXDEV.
class FolderTreeWalk {
 public:
  using Status = struct statx;

  // What statx is asked for each entry: everything, or only enough for
  // folders (other entries then carry only the type that reading the folder
  // gave, which keeps a check of a large tree cheap).
  enum class Detail {
    everything,
    foldersOnly
  };

  struct Visit {
    int parentFd;  // the folder holding the entry
    const char* name;  // the entry's name in it
    const Status& status;
    std::string_view path;  // from the start's own name down to this entry
  };

  // What the walk calls; each call answers 0 to go on or an errno that ends
  // the walk.
  class Visitor {
   public:
    virtual ~Visitor() = default;
    // An entry that is not a folder.
    virtual int entry(const Visit&) { return 0; }
    // A folder, opened as `fd`, before and after its entries.
    virtual int enterFolder(const Visit&, int) { return 0; }
    virtual int leaveFolder(const Visit&, int) { return 0; }
    // An entry below the start on another file system (a folder, or a
    // file mounted on): never entered nor visited. 0 passes it over; the
    // default ends the walk.
    virtual int otherMount(const Visit&) { return EXDEV; }
  };

  explicit FolderTreeWalk(Detail detail = Detail::everything);
  ~FolderTreeWalk();
  FolderTreeWalk(const FolderTreeWalk&) = delete;
  FolderTreeWalk& operator=(const FolderTreeWalk&) = delete;

  // Walks the entry `name` of the folder `parentFd`: 0, or the errno that
  // ended the walk (failedPath() then tells where).
  int walk(int parentFd, const char* name, Visitor& visitor);
  // The path (from the start's own name) of the entry the walk ended at.
  const std::string& failedPath() const { return path_; }

  // Whether `status` is that of an examined entry on a device other than
  // `root`'s, or of a mount point.
  static bool isOtherMount(const Status& status, const Status& root);

 private:
  int walkEntry(int parentFd, const char* name, const Status& status, size_t depth, Visitor& visitor);
  int walkFolder(int fd, size_t depth, Visitor& visitor);
  DirectoryReader& readerAt(size_t depth);

  Detail detail_;
  Status root_{};
  std::string path_;
  // One reader per depth, kept for the next folder at that depth.
  std::vector<std::unique_ptr<DirectoryReader>> readers_;
};
