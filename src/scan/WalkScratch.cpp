#include "scan/WalkScratch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace {

std::size_t wholePages(std::size_t bytes) {
  static const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + pageSize - 1) / pageSize * pageSize;
}

// Blocks up to this size are pooled; larger ones (the listing of a very
// large folder, say) are mapped on their own and unmapped as soon as freed.
constexpr std::size_t kLargestPooledBlock = 64 << 10;

}  // namespace

WalkScratch::WalkScratch() : pool_(std::pmr::pool_options{0, kLargestPooledBlock}, &pages_) {}

void* WalkScratch::MappedPages::do_allocate(std::size_t bytes, std::size_t alignment) {
  // The pool asks for some blocks aligned beyond a page: mapped with room
  // to spare, then trimmed to an aligned start.
  const std::size_t size = wholePages(bytes);
  const std::size_t spare = alignment > wholePages(1) ? alignment : 0;
  void* mapped = mmap(nullptr, size + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* first = static_cast<char*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(first);
  char* start = spare ? first + (alignment - address % alignment) % alignment : first;
  if (start > first) munmap(first, static_cast<std::size_t>(start - first));
  if (first + size + spare > start + size) munmap(start + size, static_cast<std::size_t>(first + spare - start));
  return start;
}

void WalkScratch::MappedPages::do_deallocate(void* pointer, std::size_t bytes, std::size_t) {
  munmap(pointer, wholePages(bytes));
}
