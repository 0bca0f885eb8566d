#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Files with holes, as disk images and databases are: a size, and a few
// ranges of data written into it, the rest never written.
namespace SparseFile {

struct Range {
  off_t offset;
  off_t length;
};

// Makes the new file `path` of `size` bytes holding data (a pattern that
// differs from range to range and from zeros) only in `data`. False when it
// could not be made whole.
bool make(const std::string& path, off_t size, const std::vector<Range>& data);
// The bytes the file system allocated to the entry at `path` (st_blocks ×
// 512); 0 when it cannot be examined.
uint64_t allocatedBytes(const std::string& path);
// Whether the files at `a` and `b` hold the same bytes and have the same size.
bool sameBytes(const std::string& a, const std::string& b);
// Whether the file system of `folder` keeps holes: a file made there with
// one left allocates less than its size.
bool holesKeptIn(const std::string& folder);

}  // namespace SparseFile
