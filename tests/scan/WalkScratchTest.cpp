#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scan/HardLinkSet.h"
#include "scan/WalkScratch.h"

namespace {

// True while any page of [start, start + length) is mapped in this process.
bool isMapped(const void* start, size_t length) {
  const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t end = reinterpret_cast<uintptr_t>(start) + length;
  // mincore fails with ENOMEM where a page is not mapped.
  unsigned char resident = 0;
  for (uintptr_t page = reinterpret_cast<uintptr_t>(start) & ~(pageSize - 1); page < end; page += pageSize) {
    if (mincore(reinterpret_cast<void*>(page), pageSize, &resident) == 0) return true;
  }
  return false;
}

struct Request {
  size_t bytes;
  size_t alignment;
};

}  // namespace

TEST(WalkScratch, BlocksOfEverySizeAreAlignedAndHoldWhatIsWritten) {
  // Pooled and unpooled sizes, and alignments up to beyond a page, which
  // the pool itself asks of the pages under it.
  const Request requests[] = {{1, 1}, {24, 8}, {40, 8}, {4000, 16}, {64 << 10, 64}, {(64 << 10) + 1, 8}, {1 << 20, 4096}, {3 << 20, 1 << 20}, {100, 1 << 16}};
  WalkScratch scratch;
  std::pmr::memory_resource* memory = scratch.resource();
  std::vector<std::pair<void*, Request>> taken;
  for (const Request& request : requests) {
    void* block = memory->allocate(request.bytes, request.alignment);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % request.alignment, 0u) << request.bytes << " " << request.alignment;
    std::memset(block, 0x5a, request.bytes);
    taken.emplace_back(block, request);
  }
  for (const auto& [block, request] : taken) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    EXPECT_EQ(bytes[0], 0x5a);
    EXPECT_EQ(bytes[request.bytes - 1], 0x5a);
    memory->deallocate(block, request.bytes, request.alignment);
  }
}

TEST(WalkScratch, ABlockTakenOnOneThreadIsFreedOnAnother) {
  // Walkers fill batches that the main thread frees after attaching them.
  WalkScratch scratch;
  std::pmr::vector<std::pmr::vector<int>> batches(scratch.resource());
  std::thread walker([&] {
    for (int batch = 0; batch < 200; ++batch) {
      std::pmr::vector<int> values(scratch.resource());
      for (int value = 0; value < 1000; ++value) values.push_back(value);
      batches.push_back(std::move(values));
    }
  });
  walker.join();
  ASSERT_EQ(batches.size(), 200u);
  EXPECT_EQ(batches.back()[999], 999);
  batches.clear();
  batches.shrink_to_fit();
}

TEST(WalkScratch, WhatAWalkTookIsGivenBackWhenItEnds) {
  void* pooled = nullptr;
  void* large = nullptr;
  constexpr size_t kLarge = 4 << 20;
  {
    WalkScratch scratch;
    pooled = scratch.resource()->allocate(48, 8);
    large = scratch.resource()->allocate(kLarge, 8);
    std::memset(large, 1, kLarge);
    ASSERT_TRUE(isMapped(pooled, 48));
    ASSERT_TRUE(isMapped(large, kLarge));
    scratch.resource()->deallocate(large, kLarge, 8);
    EXPECT_FALSE(isMapped(large, kLarge)) << "a block past the pools is unmapped as soon as it is freed";
    // `pooled` is left for the scratch's end, as a cancelled walk may leave
    // records behind.
  }
  EXPECT_FALSE(isMapped(pooled, 48));
}

TEST(WalkScratch, HardLinksCountOnceAcrossThreads) {
  WalkScratch scratch;
  HardLinkSet links(scratch.resource());
  std::atomic<int> firsts{0};
  std::vector<std::thread> walkers;
  for (int walker = 0; walker < 4; ++walker) {
    walkers.emplace_back([&] {
      for (uint64_t inode = 0; inode < 5000; ++inode) {
        if (links.insertFirst(inode % 3, inode)) ++firsts;
      }
    });
  }
  for (std::thread& walker : walkers) walker.join();
  EXPECT_EQ(firsts.load(), 5000);
}

// Four walkers each meet a link of each of 5000 files at the same time:
// each file is given once, to the link whose path sorts first, with all
// four links.
TEST(WalkScratch, HardLinksCountOnceAcrossThreadsAtTheirFirstSortingLink) {
  WalkScratch scratch;
  HardLinkSet links(scratch.resource());
  // Stand-ins for the walkers' nodes, told apart by their addresses only.
  std::array<char, 4> nodes{};
  const auto holderOf = [&nodes](int walker) {
    return HardLinkSet::Holder{reinterpret_cast<FileSystemItem*>(&nodes[static_cast<size_t>(walker)]), false};
  };
  std::vector<std::thread> walkers;
  for (int walker = 0; walker < 4; ++walker) {
    walkers.emplace_back([&, walker] {
      for (uint64_t inode = 0; inode < 5000; ++inode) {
        const std::string path = "/walk/folder-" + std::to_string(3 - walker) + "/file-" + std::to_string(inode);
        links.addLink(inode % 3, inode, path, holderOf(walker), 512 * walker);
      }
    });
  }
  for (std::thread& walker : walkers) walker.join();
  int given = 0;
  int toOthers = 0;
  int linksMissing = 0;
  links.forEachHolder([&](const HardLinkSet::LinkedFile& file) {
    ++given;
    if (file.holder.node != holderOf(3).node || file.holder.package || file.bytes != 512 * 3) ++toOthers;
    for (int walker = 0; walker < 4; ++walker) {
      if (std::count(file.nodes.begin(), file.nodes.end(), holderOf(walker).node) != 1) ++linksMissing;
    }
  });
  EXPECT_EQ(given, 5000);
  EXPECT_EQ(toOthers, 0);
  EXPECT_EQ(linksMissing, 0);
}
