#pragma once

#include <cstdint>

// Copies a file's contents from one open descriptor to another, from their
// current offsets to the end of the source.
namespace FileDataCopy {
// What a copy came to: 0, or the errno of the call that failed and whether
// it wrote the copy (or set its length) rather than read the source.
struct Outcome {
  int error = 0;
  bool writing = false;
};

// `expectedSize` and `allocatedBytes` are what statx reported. An empty
// file is read once to make sure (files of pseudo file systems report no
// size). A larger one goes by copy_file_range, which keeps the data in the
// kernel, falling back to sendfile and then to read and write where the
// file systems do not take it, or where either call fails (which side
// failed, plain reads and writes tell). A file with fewer bytes allocated
// than its size has holes: the copy is given the source's length first,
// then only its data is copied, found with SEEK_DATA and SEEK_HOLE, and its
// holes stay holes in the copy. A drive that cannot be given a length
// without its data (fusefat, which would leave the old contents of its
// free blocks in the gaps) gets every byte, holes written as zeros, once
// it has room for the source's whole length as far as the drive tells
// (ENOSPC otherwise, before anything is written; a drive that reports no
// size, fusefat on FAT32, is written to until a write is refused).
Outcome copy(int fromFd, int toFd, uint64_t expectedSize, uint64_t allocatedBytes);
}  // namespace FileDataCopy
