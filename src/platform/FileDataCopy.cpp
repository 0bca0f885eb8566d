#include "platform/FileDataCopy.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

constexpr size_t kChunk = size_t{1} << 30;
constexpr size_t kBufferSize = 256 * 1024;

// Errors that mean "this call cannot do this pair of files", not "the copy
// failed".
bool unsupported(int error) {
  return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF;
}

// 1 when the data went, 0 when the call cannot do it (nothing copied by
// it), or minus errno.
template <typename Transfer>
int transferAll(Transfer transfer, uint64_t& copied) {
  for (;;) {
    const ssize_t count = transfer();
    if (count > 0) {
      copied += static_cast<uint64_t>(count);
      continue;
    }
    if (count == 0) return 1;
    if (errno == EINTR) continue;
    if (copied == 0 && unsupported(errno)) return 0;
    return -errno;
  }
}

int readAndWrite(int fromFd, int toFd) {
  thread_local std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  for (;;) {
    ssize_t count = ::read(fromFd, buffer.get(), kBufferSize);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = ::write(toFd, buffer.get() + done, static_cast<size_t>(count - done));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errno;
      done += written;
    }
  }
}

}  // namespace

namespace FileDataCopy {

int copy(int fromFd, int toFd, uint64_t expectedSize) {
  if (expectedSize == 0) return readAndWrite(fromFd, toFd);
  uint64_t copied = 0;
  int outcome = transferAll([&] { return ::copy_file_range(fromFd, nullptr, toFd, nullptr, kChunk, 0); }, copied);
  if (outcome == 0) outcome = transferAll([&] { return ::sendfile(toFd, fromFd, nullptr, kChunk); }, copied);
  if (outcome < 0) return -outcome;
  // Calls that stopped short of the size statx gave (a file system that
  // does not take them for this file) are finished by plain reads; a file
  // that shrank meanwhile answers end of file at once.
  if (outcome == 0 || copied < expectedSize) return readAndWrite(fromFd, toFd);
  return 0;
}

}  // namespace FileDataCopy
