#include "transfer/Placeholder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstdint>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "files/FileSystemQuirks.h"
#include "transfer/RecordFile.h"

namespace {

constexpr int64_t kStampSeconds = 4115491200;  // 2100-06-01 00:00 UTC
// A local time's shift, or a file system's coarse clock, keeps a stamp after this.
constexpr int64_t kStampedFromSeconds = 4102444800;  // 2100-01-01 00:00 UTC

// The entry `name` of `folderFd` when it is an empty regular file of this
// process's user.
bool emptyFileOfOurs(int folderFd, const char* name, DirectoryReader::Status& status) {
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID | STATX_SIZE | STATX_MTIME, status) == 0 &&
         S_ISREG(status.stx_mode) && FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid) && status.stx_size == 0;
}

}  // namespace

namespace Placeholder {

int make(int folderFd, const char* name) {
  const struct timespec stamped = {kStampSeconds, 0};
  return RecordFile::make(folderFd, name, QByteArray(), &stamped);
}

int stamp(int folderFd, const char* name) {
  const FileDescriptor file(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return errno;
  const struct timespec times[2] = {{kStampSeconds, 0}, {kStampSeconds, 0}};
  if (::futimens(file.get(), times) != 0 || ::fsync(file.get()) != 0) return errno;
  return 0;
}

bool isStamped(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  return emptyFileOfOurs(folderFd, name, status) && status.stx_mtime.tv_sec >= kStampedFromSeconds;
}

bool isEmptyFile(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  return emptyFileOfOurs(folderFd, name, status);
}

std::optional<int64_t> emptyFileTime(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  if (!emptyFileOfOurs(folderFd, name, status)) return std::nullopt;
  return status.stx_mtime.tv_sec;
}

}  // namespace Placeholder
