#pragma once

#include <cstdint>

// Copies a file's contents from one open descriptor to another, from their
// current offsets to the end of the source.
namespace FileDataCopy {
// `expectedSize` and `allocatedBytes` are what statx reported. An empty
// file is read once to make sure (files of pseudo file systems report no
// size). A larger one goes by copy_file_range, which keeps the data in the
// kernel, falling back to sendfile and then to read and write where the
// file systems do not take it. A file with fewer bytes allocated than its
// size has holes: only its data is copied, found with SEEK_DATA and
// SEEK_HOLE, and its holes stay holes in the copy. 0, or errno.
int copy(int fromFd, int toFd, uint64_t expectedSize, uint64_t allocatedBytes);
}  // namespace FileDataCopy
