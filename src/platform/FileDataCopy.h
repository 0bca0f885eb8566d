#pragma once

#include <cstdint>

// Copies a file's contents from one open descriptor to another, from their
// current offsets to the end of the source.
namespace FileDataCopy {
// `expectedSize` is what statx reported: an empty file is read once to make
// sure (files of pseudo file systems report no size), a larger one goes by
// copy_file_range, which keeps the data in the kernel, falling back to
// sendfile and then to read and write where the file systems do not take it.
// 0, or errno.
int copy(int fromFd, int toFd, uint64_t expectedSize);
}  // namespace FileDataCopy
