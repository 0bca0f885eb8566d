/*
 * Takes anonymous private mappings from the system, mapping too much and trimming both ends when
 * the alignment exceeds a page.
 */
#include "runtime/MappedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

std::size_t MappedMemory::pageSize() {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// With 4096-byte pages, 1 gives 4096, 4097 gives 8192 and 0 stays 0.
std::size_t MappedMemory::wholePages(std::size_t bytes) { return (bytes + pageSize() - 1) / pageSize() * pageSize(); }

void* MappedMemory::map(std::size_t size, std::size_t alignment) {
  // Beyond a page, mapped with room to spare and trimmed to an aligned start.
  const std::size_t spare = alignment > pageSize() ? alignment : 0;
  void* mapped = mmap(nullptr, size + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  if (spare == 0) return mapped;
  char* first = static_cast<char*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(first);
  // The outer modulo leaves an aligned address alone: with alignment 0x4000, 0x7000 moves on by
  // 0x1000 and 0x8000 by 0.
  char* start = first + (alignment - address % alignment) % alignment;
  if (start > first) munmap(first, static_cast<std::size_t>(start - first));
  char* end = first + size + spare;
  // Needs `size` in whole pages, as munmap refuses a start off a page boundary.
  if (end > start + size) munmap(start + size, static_cast<std::size_t>(end - (start + size)));
  return start;
}

void MappedMemory::unmap(void* start, std::size_t size) { munmap(start, size); }
