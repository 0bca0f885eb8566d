#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_set>

// The (device, inode) pairs of the multiply linked files a walk has counted,
// shared by its walkers; split into shards so they rarely wait for each other.
class HardLinkSet {
 public:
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
    std::mutex mutex;
    std::unordered_set<Key, KeyHash> keys;
  };
  static constexpr size_t kShards = 16;
  Shard shards_[kShards];
};
