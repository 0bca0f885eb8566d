#include "files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {
// How often a held lock is tried again while it is waited for.
constexpr std::chrono::milliseconds kRetryInterval{20};

QString describeFailure(const char* what, const QString& path) {
  return QStringLiteral("cannot %1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Takes the lock on `descriptor` by `deadline`: 0, or the error (EWOULDBLOCK
// when another still holds it then).
int lockBy(int descriptor, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
  }
}
}  // namespace

FileLock::FileLock(const QString& lockFilePath, std::chrono::milliseconds wait) {
  const int descriptor = ::open(QFile::encodeName(lockFilePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    error_ = describeFailure("open the lock file", lockFilePath);
    return;
  }
  const int error = lockBy(descriptor, std::chrono::steady_clock::now() + wait);
  if (error == EWOULDBLOCK) {
    heldElsewhere_ = true;
    error_ = QStringLiteral("the lock file %1 was held by another process for more than %2 s")
                 .arg(lockFilePath)
                 .arg(double(wait.count()) / 1000.0);
  } else if (error != 0) {
    errno = error;
    error_ = describeFailure("lock", lockFilePath);
  }
  if (error != 0) {
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

FileLock::~FileLock() {
  // Closing the only descriptor of this open file lets go of the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}
