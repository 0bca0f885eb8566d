#include "files/FolderTreeWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/DirectoryReader.h"

namespace {

constexpr unsigned kFullMask = STATX_BASIC_STATS;
constexpr unsigned kFolderMask = STATX_TYPE | STATX_INO;

// 0 when the folder open as `fd` is the object `status` describes (its
// inode was asked for), ESTALE when another was put in its place.
int isExamined(int fd, const FolderTreeWalk::Status& status) {
  FolderTreeWalk::Status opened{};
  if (int error = DirectoryReader::statOpen(fd, STATX_INO, opened)) return error;
  const bool same = opened.stx_ino == status.stx_ino && opened.stx_dev_major == status.stx_dev_major &&
                    opened.stx_dev_minor == status.stx_dev_minor;
  return same ? 0 : ESTALE;
}

}  // namespace

FolderTreeWalk::FolderTreeWalk(Detail detail) : detail_(detail) {}

FolderTreeWalk::~FolderTreeWalk() = default;

bool FolderTreeWalk::isOtherMount(const Status& status, const Status& root) {
  // An entry that was not examined (only its type is known) tells nothing.
  if (status.stx_mask == 0) return false;
  if (status.stx_dev_major != root.stx_dev_major || status.stx_dev_minor != root.stx_dev_minor) return true;
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

int FolderTreeWalk::walk(int parentFd, const char* name, Visitor& visitor) {
  path_ = name;
  if (int error = DirectoryReader::statEntry(parentFd, name, kFullMask, root_)) return error;
  return walkEntry(parentFd, name, root_, 0, visitor);
}

int FolderTreeWalk::walkEntry(int parentFd, const char* name, const Status& status, size_t depth, Visitor& visitor) {
  const Visit visit{parentFd, name, status, path_};
  // A file can be mounted on as well as a folder.
  if (depth > 0 && isOtherMount(status, root_)) return visitor.otherMount(visit);
  if (!S_ISDIR(status.stx_mode)) return visitor.entry(visit);
  const int fd = DirectoryReader::openFolderAt(parentFd, name);
  if (fd < 0) return -fd;
  int error = isExamined(fd, status);
  if (!error) error = visitor.enterFolder(visit, fd);
  if (!error) error = walkFolder(fd, depth + 1, visitor);
  // Walking the folder may have moved the path's bytes elsewhere: the
  // visit after it views them anew.
  if (!error) error = visitor.leaveFolder(Visit{parentFd, name, status, path_}, fd);
  ::close(fd);
  return error;
}

int FolderTreeWalk::walkFolder(int fd, size_t depth, Visitor& visitor) {
  DirectoryReader& reader = readerAt(depth);
  reader.begin(fd);
  const size_t pathLength = path_.size();
  DirectoryReader::Entry entry;
  Status status{};
  while (reader.next(entry)) {
    path_.append(1, '/').append(entry.name);
    const char* name = entry.name.data();
    const bool examine = detail_ == Detail::everything || entry.type == DT_DIR || entry.type == DT_UNKNOWN;
    if (examine) {
      if (int error = DirectoryReader::statEntry(fd, name, detail_ == Detail::everything ? kFullMask : kFolderMask,
                                                 status))
        return error;
    } else {
      status = Status{};
      status.stx_mode = DTTOIF(entry.type);
    }
    if (int error = walkEntry(fd, name, status, depth, visitor)) return error;
    path_.resize(pathLength);
  }
  return reader.error();
}

DirectoryReader& FolderTreeWalk::readerAt(size_t depth) {
  if (readers_.size() <= depth) readers_.resize(depth + 1);
  if (!readers_[depth]) readers_[depth] = std::make_unique<DirectoryReader>(64 * 1024);
  return *readers_[depth];
}
