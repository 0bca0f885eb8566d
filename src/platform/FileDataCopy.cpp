#include "platform/FileDataCopy.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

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

char* copyBuffer() {
  thread_local std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  return buffer.get();
}

int readAndWrite(int fromFd, int toFd) {
  char* const buffer = copyBuffer();
  for (;;) {
    ssize_t count = ::read(fromFd, buffer, kBufferSize);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = ::write(toFd, buffer + done, static_cast<size_t>(count - done));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errno;
      done += written;
    }
  }
}

// Copies `length` bytes at `offset` of the source to the same offset of the
// copy, by copy_file_range while `inKernel` holds (it is cleared for good
// once the call cannot do this pair of files), else by reads and writes. A
// source that ends early ends the range. 0, or errno.
int copyRange(int fromFd, int toFd, off_t offset, off_t length, bool& inKernel) {
  off_t from = offset;
  off_t to = offset;
  const off_t end = offset + length;
  while (inKernel && from < end) {
    const auto wanted = static_cast<size_t>(std::min<off_t>(end - from, off_t(kChunk)));
    const ssize_t count = ::copy_file_range(fromFd, &from, toFd, &to, wanted, 0);
    if (count == 0) return 0;
    if (count > 0) continue;
    if (errno == EINTR) continue;
    if (from != offset || !unsupported(errno)) return errno;
    inKernel = false;
  }
  char* const buffer = copyBuffer();
  while (from < end) {
    const auto wanted = static_cast<size_t>(std::min<off_t>(end - from, off_t(kBufferSize)));
    const ssize_t count = ::pread(fromFd, buffer, wanted, from);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = ::pwrite(toFd, buffer + done, static_cast<size_t>(count - done), to + done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errno;
      done += written;
    }
    from += count;
    to += count;
  }
  return 0;
}

// Copies the data of a file with holes, range by range as SEEK_DATA and
// SEEK_HOLE find it, and gives the copy the source's length, so that its
// holes stay holes. None when the file system cannot tell where the data is
// (nothing was copied then); else 0 or errno.
std::optional<int> copyFollowingHoles(int fromFd, int toFd) {
  bool inKernel = true;
  for (off_t offset = ::lseek(fromFd, 0, SEEK_CUR);;) {
    const off_t data = ::lseek(fromFd, offset, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole, if anything, up to the end
    if (data < 0 && offset == 0 && (errno == EINVAL || errno == EOPNOTSUPP)) return std::nullopt;
    if (data < 0) return errno;
    const off_t hole = ::lseek(fromFd, data, SEEK_HOLE);
    if (hole < 0) return errno;
    if (int error = copyRange(fromFd, toFd, data, hole - data, inKernel)) return error;
    offset = hole;
  }
  const off_t end = ::lseek(fromFd, 0, SEEK_END);
  if (end < 0) return errno;
  return ::ftruncate(toFd, end) == 0 ? 0 : errno;
}

}  // namespace

namespace FileDataCopy {

int copy(int fromFd, int toFd, uint64_t expectedSize, uint64_t allocatedBytes) {
  if (expectedSize == 0) return readAndWrite(fromFd, toFd);
  // Fewer bytes allocated than the size holds: the file has holes. Any
  // other file is copied whole, which costs no look for holes.
  if (allocatedBytes < expectedSize) {
    if (const std::optional<int> outcome = copyFollowingHoles(fromFd, toFd)) return *outcome;
  }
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
