/*
 * Gathers the links of multiply linked files from several walkers at once. A pair's shard follows
 * from its device and inode, so insertFirst and addLink reach the same entry under the same mutex.
 * forEachHolder takes no lock and hands out spans into the stored vectors, so no addLink may run
 * beside it.
 */
#include "scan/HardLinkSet.h"

HardLinkSet::HardLinkSet(std::pmr::memory_resource* memory)
    : memory_(memory), shards_(makeShards(memory, std::make_index_sequence<kShards>())) {}

bool HardLinkSet::insertFirst(uint64_t device, uint64_t inode) {
  Shard& shard = shards_[(inode ^ device) % kShards];
  std::lock_guard lock(shard.mutex);
  return shard.links
      .try_emplace(Key{device, inode},
                   Owner{std::pmr::string(memory_), Holder{}, 0, std::pmr::vector<FileSystemItem*>(memory_)})
      .second;
}

void HardLinkSet::addLink(uint64_t device, uint64_t inode, std::string_view path, Holder holder, int64_t bytes) {
  Shard& shard = shards_[(inode ^ device) % kShards];
  std::lock_guard lock(shard.mutex);
  const Key key{device, inode};
  auto at = shard.links.find(key);
  if (at == shard.links.end()) {
    at = shard.links
             .emplace(key, Owner{std::pmr::string(path, memory_), holder, bytes,
                                 std::pmr::vector<FileSystemItem*>(memory_)})
             .first;
  } else if (path < std::string_view(at->second.path)) {
    at->second.path.assign(path);
    at->second.holder = holder;
    at->second.bytes = bytes;
  }
  // A link inside a package can still become the holder above, but its node is the package, which
  // is no link itself.
  if (!holder.package) at->second.nodes.push_back(holder.node);
}

void HardLinkSet::forEachHolder(const std::function<void(const LinkedFile& file)>& give) const {
  for (const Shard& shard : shards_) {
    for (const auto& [key, owner] : shard.links) {
      give(LinkedFile{key.device, key.inode, owner.holder, owner.bytes, owner.nodes});
    }
  }
}
