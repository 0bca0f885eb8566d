/*
 * Builds sparse files for tests and measures whether they stay sparse. make sets the length with
 * ftruncate and then writes only the given ranges, so the parts between them are left as holes.
 * sameBytes compares two files chunk by chunk through readAll, where holes read as zeros, so it
 * ignores how either file is stored. holesKeptIn joins make and allocatedBytes to probe a folder.
 */
#include "SparseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kChunk = 1 << 20;

bool writeAll(int fd, const char* bytes, size_t length, off_t offset) {
  while (length > 0) {
    const ssize_t written = ::pwrite(fd, bytes, length, offset);
    if (written <= 0) return false;
    bytes += written;
    length -= size_t(written);
    offset += written;
  }
  return true;
}

bool readAll(int fd, char* bytes, size_t length, off_t offset, size_t& got) {
  got = 0;
  while (got < length) {
    const ssize_t count = ::pread(fd, bytes + got, length - got, offset + off_t(got));
    if (count < 0) return false;
    // End of file: got stays below length, which is how sameBytes learns that the file is over.
    if (count == 0) break;
    got += size_t(count);
  }
  return true;
}

}  // namespace

namespace SparseFile {

bool make(const std::string& path, off_t size, const std::vector<Range>& data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool made = ::ftruncate(fd, size) == 0;
  std::string chunk(kChunk, '\0');
  for (size_t index = 0; made && index < data.size(); ++index) {
    // Range 0 starts at 'A', range 1 at 'B', and each further chunk of a range starts again at
    // that letter.
    for (size_t at = 0; at < chunk.size(); ++at) chunk[at] = char('A' + (at + index) % 26);
    for (off_t done = 0; made && done < data[index].length; done += off_t(kChunk)) {
      const size_t length = size_t(std::min<off_t>(off_t(kChunk), data[index].length - done));
      made = writeAll(fd, chunk.data(), length, data[index].offset + done);
    }
  }
  // Closed even after a failed write, and a failing close counts as a failure too.
  made = ::close(fd) == 0 && made;
  return made;
}

uint64_t allocatedBytes(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? uint64_t(status.st_blocks) * 512 : 0;
}

bool sameBytes(const std::string& a, const std::string& b) {
  const int first = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
  const int second = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
  bool same = first >= 0 && second >= 0;
  std::string left(kChunk, '\0'), right(kChunk, '\0');
  for (off_t offset = 0; same; offset += off_t(kChunk)) {
    size_t leftGot = 0, rightGot = 0;
    same = readAll(first, left.data(), kChunk, offset, leftGot) && readAll(second, right.data(), kChunk, offset, rightGot) &&
           leftGot == rightGot && std::memcmp(left.data(), right.data(), leftGot) == 0;
    // While same holds, both counts are equal, so one short chunk ends both files; files of
    // exactly 1 MiB take a second round that reads 0 bytes from each.
    if (leftGot < kChunk) break;
  }
  if (first >= 0) ::close(first);
  if (second >= 0) ::close(second);
  return same;
}

bool holesKeptIn(const std::string& folder) {
  const std::string probe = folder + "/.sparse-probe";
  const bool made = make(probe, off_t(16) << 20, {{0, 4096}});
  const bool kept = made && allocatedBytes(probe) < (uint64_t(16) << 20);
  ::unlink(probe.c_str());
  return kept;
}

}  // namespace SparseFile
