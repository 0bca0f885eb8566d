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
#include "mounts/FileSystemQuirks.h"
#include "transfer/RecordFile.h"

namespace {

constexpr int64_t kStampSeconds = 4115491200;  // 2100-06-01 00:00 UTC
// A local time's shift, or a file system's coarse clock, keeps a stamp after this.
constexpr int64_t kStampedFromSeconds = 4102444800;  // 2100-01-01 00:00 UTC
// The stamp as a placeholder holds it where its drive refuses to date it:
// no file of a user's holds these bytes alone.
constexpr char kStampText[] = "trevant placeholder, stamped 2100-06-01\n";
constexpr qsizetype kStampTextSize = sizeof kStampText - 1;

// Whether the file `name` of `folderFd`, `size` bytes long, holds the stamp
// as its text.
bool holdsStampText(int folderFd, const char* name, uint64_t size) {
  if (size != uint64_t(kStampTextSize)) return false;
  const FileDescriptor file(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  char text[kStampTextSize] = {};
  return file.valid() && ::pread(file.get(), text, sizeof text, 0) == ssize_t(sizeof text) &&
         QByteArray(text, sizeof text) == QByteArray(kStampText, kStampTextSize);
}

// The entry `name` of `folderFd` when it is a regular file of this
// process's user that is empty or holds the stamp as its text (`textual`).
bool placeholderFileOfOurs(int folderFd, const char* name, DirectoryReader::Status& status, bool& textual) {
  if (DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID | STATX_SIZE | STATX_MTIME, status) != 0 ||
      !S_ISREG(status.stx_mode) || !FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid))
    return false;
  textual = status.stx_size != 0;
  return !textual || holdsStampText(folderFd, name, status.stx_size);
}

// Whether `error`, the refusal to date a file this process may write, says
// that only its owner may date it (EPERM).
bool datingRefused(int error) { return error == EPERM; }

}  // namespace

namespace Placeholder {

int make(int folderFd, const char* name) {
  const struct timespec stamped = {kStampSeconds, 0};
  const int error = RecordFile::make(folderFd, name, QByteArray(), &stamped);
  if (!datingRefused(error)) return error;
  // Made and dated by no one but its owner, and removed again: a kill in
  // between leaves it empty, as one killed before its stamp.
  return RecordFile::make(folderFd, name, QByteArray(kStampText, kStampTextSize));
}

int stamp(int folderFd, const char* name) {
  const FileDescriptor file(::openat(folderFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return errno;
  const struct timespec times[2] = {{kStampSeconds, 0}, {kStampSeconds, 0}};
  if (::futimens(file.get(), times) != 0) {
    if (!datingRefused(errno)) return errno;
    const ssize_t written = ::pwrite(file.get(), kStampText, size_t(kStampTextSize), 0);
    if (written < 0) return FileSystemQuirks::lackOfRoomAsSuch(file.get(), errno);
    if (written != kStampTextSize) return ENOSPC;
  }
  return ::fsync(file.get()) == 0 ? 0 : errno;
}

bool isStamped(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  bool textual = false;
  return placeholderFileOfOurs(folderFd, name, status, textual) &&
         (textual || status.stx_mtime.tv_sec >= kStampedFromSeconds);
}

bool isEmptyFile(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  bool textual = false;
  return placeholderFileOfOurs(folderFd, name, status, textual);
}

std::optional<int64_t> emptyFileTime(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  bool textual = false;
  if (!placeholderFileOfOurs(folderFd, name, status, textual)) return std::nullopt;
  return status.stx_mtime.tv_sec;
}

}  // namespace Placeholder
