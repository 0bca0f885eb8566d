#pragma once

#include <cstddef>
#include <memory_resource>

// Memory for what a walk keeps only while it runs: the walkers' folder
// stacks and listings, the batches they hand over and the hard links they
// counted. It is mapped apart from the C heap and given back whole when the
// walk ends. Taken from the heap, it would stay with the process after the
// walk: each walker thread allocates in an arena of its own, and the heap
// keeps the room such an arena once reached, whatever malloc_trim is asked.
class WalkScratch {
 public:
  WalkScratch();
  WalkScratch(const WalkScratch&) = delete;
  WalkScratch& operator=(const WalkScratch&) = delete;

  // For any thread of the walk; a block may be freed by another thread than
  // the one that took it.
  std::pmr::memory_resource* resource() { return &pool_; }

 private:
  // Whole pages straight from the system, unmapped when freed.
  class MappedPages : public std::pmr::memory_resource {
   private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  };

  MappedPages pages_;
  std::pmr::synchronized_pool_resource pool_;
};
