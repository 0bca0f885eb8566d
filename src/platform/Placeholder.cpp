#include "platform/Placeholder.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdint>

#include "platform/DirectoryReader.h"
#include "platform/RecordFile.h"

namespace {

constexpr int64_t kStampSeconds = 4115491200;  // 2100-06-01 00:00 UTC
// A local time's shift, or a file system's coarse clock, keeps a stamp after this.
constexpr int64_t kStampedFromSeconds = 4102444800;  // 2100-01-01 00:00 UTC

// The entry `name` of `folderFd` when it is an empty regular file of this
// process's user.
bool emptyFileOfOurs(int folderFd, const char* name, DirectoryReader::Status& status) {
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID | STATX_SIZE | STATX_MTIME, status) == 0 &&
         S_ISREG(status.stx_mode) && status.stx_uid == ::geteuid() && status.stx_size == 0;
}

}  // namespace

namespace Placeholder {

int make(int folderFd, const char* name) {
  const struct timespec stamp = {kStampSeconds, 0};
  return RecordFile::make(folderFd, name, QByteArray(), &stamp);
}

bool isStamped(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  return emptyFileOfOurs(folderFd, name, status) && status.stx_mtime.tv_sec >= kStampedFromSeconds;
}

bool isEmptyFile(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  return emptyFileOfOurs(folderFd, name, status);
}

}  // namespace Placeholder
