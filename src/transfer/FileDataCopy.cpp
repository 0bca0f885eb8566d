#include "transfer/FileDataCopy.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "mounts/FileSystemQuirks.h"

namespace {

using Outcome = FileDataCopy::Outcome;

constexpr size_t kChunk = size_t{1} << 30;
constexpr size_t kBufferSize = 256 * 1024;

Outcome readFailed(int error) { return {error, false}; }
Outcome writeFailed(int error) { return {error, true}; }

// Errors that mean "this call cannot do this pair of files", not "the copy
// failed".
bool unsupported(int error) {
  return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF;
}

// Whether a refusal to give the copy its length is its drive failing (full,
// over quota, unable to hold a file that large, or failing to write) rather
// than its way of saying that it cannot be given a length without its data.
bool failsWriting(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO; }

// Moves data by `transfer` (copy_file_range or sendfile at the descriptors'
// offsets) until the end of the source: false when a call failed first,
// having moved nothing, so that the offsets stand where the data stopped.
template <typename Transfer>
bool transferAll(Transfer transfer, uint64_t& copied) {
  for (;;) {
    const ssize_t count = transfer();
    if (count > 0) {
      copied += static_cast<uint64_t>(count);
      continue;
    }
    if (count == 0) return true;
    if (errno != EINTR) return false;
  }
}

char* copyBuffer() {
  thread_local std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  return buffer.get();
}

// Writes `count` bytes of `buffer` at `offset` of the copy, or at its
// offset when `offset` is negative: 0, or errno.
int writeAll(int toFd, const char* buffer, ssize_t count, off_t offset) {
  for (ssize_t done = 0; done < count;) {
    const auto rest = static_cast<size_t>(count - done);
    const ssize_t written =
        offset < 0 ? ::write(toFd, buffer + done, rest) : ::pwrite(toFd, buffer + done, rest, offset + done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    done += written;
  }
  return 0;
}

Outcome readAndWrite(int fromFd, int toFd) {
  char* const buffer = copyBuffer();
  for (;;) {
    const ssize_t count = ::read(fromFd, buffer, kBufferSize);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return readFailed(errno);
    if (count == 0) return {};
    if (int error = writeAll(toFd, buffer, count, -1)) return writeFailed(error);
  }
}

// Copies `length` bytes at `offset` of the source to the same offset of the
// copy, by copy_file_range while `inKernel` holds (it is cleared for good
// once the call cannot do this pair of files), else, and after a failed
// call, by reads and writes. A source that ends early ends the range.
Outcome copyRange(int fromFd, int toFd, off_t offset, off_t length, bool& inKernel) {
  off_t from = offset;
  off_t to = offset;
  const off_t end = offset + length;
  while (inKernel && from < end) {
    const auto wanted = static_cast<size_t>(std::min<off_t>(end - from, off_t(kChunk)));
    const ssize_t count = ::copy_file_range(fromFd, &from, toFd, &to, wanted, 0);
    if (count == 0) return {};
    if (count > 0) continue;
    if (errno == EINTR) continue;
    if (from == offset && unsupported(errno)) inKernel = false;
    break;
  }
  char* const buffer = copyBuffer();
  while (from < end) {
    const auto wanted = static_cast<size_t>(std::min<off_t>(end - from, off_t(kBufferSize)));
    const ssize_t count = ::pread(fromFd, buffer, wanted, from);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return readFailed(errno);
    if (count == 0) return {};
    if (int error = writeAll(toFd, buffer, count, to)) return writeFailed(error);
    from += count;
    to += count;
  }
  return {};
}

// Copies the data of a file with holes, range by range as SEEK_DATA and
// SEEK_HOLE find it, into a copy given the source's length `size` first,
// so that its holes stay holes. A drive that refuses the length (fusefat)
// gets every byte instead, once it has room for them. None when the source's
// file system cannot tell where the data is (nothing was copied then).
std::optional<Outcome> copyFollowingHoles(int fromFd, int toFd, uint64_t size) {
  if (::ftruncate(toFd, off_t(size)) != 0) {
    const int error = errno;
    if (failsWriting(error)) return writeFailed(error);
    if (!FileSystemQuirks::mayHold(toFd, size)) return writeFailed(ENOSPC);
    return readAndWrite(fromFd, toFd);
  }
  bool inKernel = true;
  for (off_t offset = ::lseek(fromFd, 0, SEEK_CUR);;) {
    const off_t data = ::lseek(fromFd, offset, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole, if anything, up to the end
    if (data < 0 && offset == 0 && (errno == EINVAL || errno == EOPNOTSUPP)) return std::nullopt;
    if (data < 0) return readFailed(errno);
    const off_t hole = ::lseek(fromFd, data, SEEK_HOLE);
    if (hole < 0) return readFailed(errno);
    if (const Outcome copied = copyRange(fromFd, toFd, data, hole - data, inKernel); copied.error) return copied;
    offset = hole;
  }
  // A source whose length changed meanwhile gives the copy its new length,
  // for the check of the copy against it to see.
  const off_t end = ::lseek(fromFd, 0, SEEK_END);
  if (end < 0) return readFailed(errno);
  if (uint64_t(end) != size && ::ftruncate(toFd, end) != 0) return writeFailed(errno);
  return Outcome{};
}

}  // namespace

namespace FileDataCopy {

Outcome copy(int fromFd, int toFd, uint64_t expectedSize, uint64_t allocatedBytes) {
  if (expectedSize == 0) return readAndWrite(fromFd, toFd);
  // Fewer bytes allocated than the size holds: the file has holes. Any
  // other file is copied whole, which costs no look for holes.
  if (allocatedBytes < expectedSize) {
    if (const std::optional<Outcome> outcome = copyFollowingHoles(fromFd, toFd, expectedSize)) return *outcome;
  }
  uint64_t copied = 0;
  const bool toEnd = transferAll([&] { return ::copy_file_range(fromFd, nullptr, toFd, nullptr, kChunk, 0); }, copied) ||
                     transferAll([&] { return ::sendfile(toFd, fromFd, nullptr, kChunk); }, copied);
  // Calls that stopped short of the size statx gave (a file system that
  // does not take them for this file), or failed, are finished by plain
  // reads and writes, which tell which side fails; a file that shrank
  // meanwhile answers end of file at once.
  if (!toEnd || copied < expectedSize) return readAndWrite(fromFd, toFd);
  return {};
}

}  // namespace FileDataCopy
