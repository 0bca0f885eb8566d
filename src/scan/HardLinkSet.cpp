#include "scan/HardLinkSet.h"

HardLinkSet::HardLinkSet(std::pmr::memory_resource* memory)
    : memory_(memory), shards_(makeShards(memory, std::make_index_sequence<kShards>())) {}

bool HardLinkSet::insertFirst(uint64_t device, uint64_t inode) {
  Shard& shard = shards_[(inode ^ device) % kShards];
  std::lock_guard lock(shard.mutex);
  return shard.links.try_emplace(Key{device, inode}, Owner{std::pmr::string(memory_), Holder{}, 0}).second;
}

void HardLinkSet::addLink(uint64_t device, uint64_t inode, std::string_view path, Holder holder, int64_t bytes) {
  Shard& shard = shards_[(inode ^ device) % kShards];
  std::lock_guard lock(shard.mutex);
  const Key key{device, inode};
  const auto at = shard.links.find(key);
  if (at == shard.links.end()) {
    shard.links.emplace(key, Owner{std::pmr::string(path, memory_), holder, bytes});
    return;
  }
  if (path >= std::string_view(at->second.path)) return;
  at->second.path.assign(path);
  at->second.holder = holder;
  at->second.bytes = bytes;
}

void HardLinkSet::forEachHolder(const std::function<void(Holder holder, int64_t bytes)>& give) const {
  for (const Shard& shard : shards_) {
    for (const auto& [key, owner] : shard.links) give(owner.holder, owner.bytes);
  }
}
