#include "transfer/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileDescriptor.h"
#include "mounts/FileSystemQuirks.h"

namespace RecordFile {

bool refusesLinks(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

int make(int folderFd, const char* name, const QByteArray& text, const struct timespec* modified) {
  FileDescriptor file(
      ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!file.valid()) return errno;
  int error = 0;
  const ssize_t written = text.isEmpty() ? 0 : ::write(file.get(), text.constData(), size_t(text.size()));
  if (written < 0) {
    // fusefat refuses a write to a full FAT with EPERM.
    error = FileSystemQuirks::lackOfRoomAsSuch(folderFd, errno);
  } else if (written != text.size())
    error = ENOSPC;  // a short write sets no errno
  if (!error && modified) {
    const struct timespec times[2] = {*modified, *modified};
    if (::futimens(file.get(), times) != 0) error = errno;
  }
  if (!error && ::fsync(file.get()) != 0) error = errno;
  if (!error && ::fsync(folderFd) != 0 && errno != EINVAL) error = errno;
  if (error) {
    // Closed first: exfat-fuse refuses to remove a file whose write it
    // refused for lack of room while that file is open.
    ::close(file.release());
    ::unlinkat(folderFd, name, 0);
  }
  return error;
}

std::optional<QByteArray> read(int folderFd, const char* name, qsizetype limit) {
  const FileDescriptor file(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || ::fstat(file.get(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode) || !FileSystemQuirks::mayBeOwn(folderFd, status.st_uid) || status.st_size >= limit)
    return std::nullopt;
  QByteArray text(qsizetype(status.st_size), Qt::Uninitialized);
  if (::pread(file.get(), text.data(), size_t(text.size()), 0) != ssize_t(text.size())) return std::nullopt;
  return text;
}

}  // namespace RecordFile
