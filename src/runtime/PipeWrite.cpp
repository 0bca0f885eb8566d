/*
 * Writes in a loop until no byte is left, with SIGPIPE blocked so that a vanished reader shows up
 * as a failed write.
 */
#include "runtime/PipeWrite.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

bool PipeWrite::all(int fd, const char* data, size_t size) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool written = true;
  while (size > 0) {
    const ssize_t count = ::write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
      break;
    }
    // A pipe may take only part of the data; the next round goes on behind it.
    data += count;
    size -= size_t(count);
  }
  // Emptied before the old mask returns, as unblocking would deliver a pending signal.
  const timespec noWait{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &noWait) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return written;
}
