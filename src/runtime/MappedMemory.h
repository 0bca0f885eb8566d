#pragma once

#include <cstddef>

// Memory straight from the system rather than from the C heap: given back
// whole when unmapped, whichever thread took it.
class MappedMemory {
 public:
  static std::size_t pageSize();
  // `bytes` rounded up to whole pages.
  static std::size_t wholePages(std::size_t bytes);
  // `size` bytes (whole pages) of zeroed, writable memory starting at a
  // multiple of `alignment` (a power of two; a page when smaller); throws
  // std::bad_alloc when the system has none.
  static void* map(std::size_t size, std::size_t alignment = 0);
  static void unmap(void* start, std::size_t size);
};
