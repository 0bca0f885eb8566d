#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class FileSystemItem;

// The (device, inode) pairs of the multiply linked files a walk meets,
// shared by its walkers and split into shards so they rarely wait for each
// other, and for each the links that are nodes and the one link that holds
// its blocks: the link whose path sorts first. Which walker meets which link first changes from walk
// to walk; the path does not, so the same folder holds a file's blocks in
// every scan of an unchanged tree.
class HardLinkSet {
 public:
  // What a link's blocks go to: the file's own node, or, for a file inside
  // a package, the package.
  struct Holder {
    FileSystemItem* node = nullptr;
    bool package = false;
  };

  explicit HardLinkSet(std::pmr::memory_resource* memory = std::pmr::get_default_resource());

  // True the first time a pair is seen (the bare walker of the benchmarks
  // counts a file at whichever link it meets first).
  bool insertFirst(uint64_t device, uint64_t inode);
  // Records the link at `path` of the file (device, inode), which holds
  // `bytes`; from any walker.
  void addLink(uint64_t device, uint64_t inode, std::string_view path, Holder holder, int64_t bytes);
  // One file, as the walk leaves it: its holder is its first-sorting link.
  struct LinkedFile {
    uint64_t device;
    uint64_t inode;
    Holder holder;
    int64_t bytes;  // what the holder found
    std::span<FileSystemItem* const> nodes;  // every link that is a node (none inside a package)
  };
  // Calls `give` once per file; once the walkers have ended.
  void forEachHolder(const std::function<void(const LinkedFile& file)>& give) const;

 private:
  struct Key {
    uint64_t device;
    uint64_t inode;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const { return std::hash<uint64_t>()(key.inode * 1000003u ^ key.device); }
  };
  struct Owner {
    std::pmr::string path;
    Holder holder;
    int64_t bytes;
    std::pmr::vector<FileSystemItem*> nodes;
  };
  struct Shard {
    explicit Shard(std::pmr::memory_resource* memory) : links(memory) {}
    std::mutex mutex;
    std::pmr::unordered_map<Key, Owner, KeyHash> links;
  };
  static constexpr size_t kShards = 16;
  template <size_t... Index>
  static std::array<Shard, sizeof...(Index)> makeShards(std::pmr::memory_resource* memory,
                                                        std::index_sequence<Index...>) {
    return {{Shard((static_cast<void>(Index), memory))...}};
  }

  std::pmr::memory_resource* memory_;
  std::array<Shard, kShards> shards_;
};
