/*
 * Takes an flock in the constructor and records the descriptor only once the lock is granted, so a
 * failure leaves the member at -1 with the error text filled in.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {
QString describeFailure(const char* what, const QString& path) {
  return QStringLiteral("cannot %1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}
}  // namespace

FileLock::FileLock(const QString& lockFilePath) {
  const int descriptor = ::open(QFile::encodeName(lockFilePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    error_ = describeFailure("open the lock file", lockFilePath);
    return;
  }
  int result;
  // A signal can interrupt the wait, which is then started again.
  do {
    result = ::flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // The text is built before close, which may overwrite errno.
    error_ = describeFailure("lock", lockFilePath);
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

FileLock::~FileLock() {
  // Closing the only descriptor of this open file lets go of the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}
