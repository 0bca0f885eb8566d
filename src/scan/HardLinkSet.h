#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>
#include <mutex>
#include <unordered_set>
#include <utility>

// The (device, inode) pairs of the multiply linked files a walk has counted,
// shared by its walkers; split into shards so they rarely wait for each other.
class HardLinkSet {
 public:
  explicit HardLinkSet(std::pmr::memory_resource* memory = std::pmr::get_default_resource());

  // True the first time a pair is seen.
  bool insertFirst(uint64_t device, uint64_t inode);

 private:
  struct Key {
    uint64_t device;
    uint64_t inode;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const { return std::hash<uint64_t>()(key.inode * 1000003u ^ key.device); }
  };
  struct Shard {
    explicit Shard(std::pmr::memory_resource* memory) : keys(memory) {}
    std::mutex mutex;
    std::pmr::unordered_set<Key, KeyHash> keys;
  };
  static constexpr size_t kShards = 16;
  template <size_t... Index>
  static std::array<Shard, sizeof...(Index)> makeShards(std::pmr::memory_resource* memory,
                                                        std::index_sequence<Index...>) {
    return {{Shard((static_cast<void>(Index), memory))...}};
  }

  std::array<Shard, kShards> shards_;
};
