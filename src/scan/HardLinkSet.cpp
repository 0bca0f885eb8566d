#include "scan/HardLinkSet.h"

HardLinkSet::HardLinkSet(std::pmr::memory_resource* memory)
    : shards_(makeShards(memory, std::make_index_sequence<kShards>())) {}

bool HardLinkSet::insertFirst(uint64_t device, uint64_t inode) {
  Shard& shard = shards_[(inode ^ device) % kShards];
  std::lock_guard lock(shard.mutex);
  return shard.keys.insert(Key{device, inode}).second;
}
