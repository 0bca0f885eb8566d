#include "scan/WalkScratch.h"

#include "runtime/MappedMemory.h"

namespace {

// Blocks up to this size are pooled; larger ones (the listing of a very
// large folder, say) are mapped on their own and unmapped as soon as freed.
constexpr std::size_t kLargestPooledBlock = 64 << 10;

}  // namespace

WalkScratch::WalkScratch() : pool_(std::pmr::pool_options{0, kLargestPooledBlock}, &pages_) {}

void* WalkScratch::MappedPages::do_allocate(std::size_t bytes, std::size_t alignment) {
  // The pool asks for some blocks aligned beyond a page.
  return MappedMemory::map(MappedMemory::wholePages(bytes), alignment);
}

void WalkScratch::MappedPages::do_deallocate(void* pointer, std::size_t bytes, std::size_t) {
  MappedMemory::unmap(pointer, MappedMemory::wholePages(bytes));
}
