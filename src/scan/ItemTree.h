#pragma once

#include <sys/types.h>
#include <memory>

#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "scan/FileSystemItemAttributes.h"
#include "scan/HardLinkedFiles.h"
#include "scan/ItemArena.h"

class FileSystemItem;
class FolderSystemItem;

// Owns every node and name of one scanned tree. Nodes point at each other
// with plain pointers; whoever keeps an item outside the tree keeps the tree
// alive through a shared pointer to it (see ItemRef).
class ItemTree : public std::enable_shared_from_this<ItemTree> {
 public:
  static std::shared_ptr<ItemTree> create();
  ~ItemTree();
  ItemTree(const ItemTree&) = delete;
  ItemTree& operator=(const ItemTree&) = delete;

  // The arena of the main thread, where every node made after a scan lives.
  ItemArena& mainArena() { return *arenas_.front(); }
  // A fresh arena for one creating thread; it stays with the tree.
  ItemArena& newArena();

  FolderSystemItem* root() const { return root_; }
  void setRoot(FolderSystemItem* root) { root_ = root; }

  // The device of the volume the tree's scan read (every node it made lies
  // on it); none before a scan starts.
  std::optional<dev_t> scannedDevice() const { return scannedDevice_; }
  void setScannedDevice(dev_t device) { scannedDevice_ = device; }
  // When the tree's scan began, on the clock file times come from: an
  // object made at or after it is not one the scan read, whatever its inode.
  // None before a scan starts; a second scan of the tree keeps the first
  // moment, which holds for every node.
  std::optional<FileMoment> scanBegan() const { return scanBegan_; }
  void setScanBegan(FileMoment moment) {
    if (!scanBegan_ || moment < *scanBegan_) scanBegan_ = moment;
  }

  // The files with several links and which of their links holds their
  // blocks.
  HardLinkedFiles& hardLinkedFiles() { return hardLinkedFiles_; }

  // The cut item that took over the contents of a removed folder, for a
  // copy of the folder made after its removal (a move within the tree);
  // null when the folder was not cut.
  void setCutFolder(const FolderSystemItem* folder, FolderSystemItem* cut) { cutFolders_[folder] = cut; }
  FolderSystemItem* cutFolderOf(const FolderSystemItem* folder) const {
    const auto cut = cutFolders_.find(folder);
    return cut == cutFolders_.end() ? nullptr : cut->second;
  }

  // The object an operation put where it added `node` (a node no scan
  // read), as the disk showed it then, with its birth where the file system
  // keeps one: an inode number is handed out again as soon as its object is
  // gone, so the number alone does not tell that object from a newer one.
  struct Arrival {
    FileIdentity object;
    std::optional<FileMoment> born;
  };
  void setArrivedObject(const FileSystemItem* node, const Arrival& arrival) { arrivedObjects_[node] = arrival; }
  std::optional<Arrival> arrivedObject(const FileSystemItem* node) const {
    const auto found = arrivedObjects_.find(node);
    return found == arrivedObjects_.end() ? std::nullopt : std::optional<Arrival>(found->second);
  }

  // The entries a scan read in `folder` that are no nodes of the tree
  // (links, fifos, sockets, devices), by their inode numbers: what the scan
  // read there besides its nodes.
  void addUnlistedEntry(const FolderSystemItem* folder, uint64_t inode) { unlistedEntries_[folder].push_back(inode); }
  const std::vector<uint64_t>* unlistedEntriesOf(const FolderSystemItem* folder) const {
    const auto found = unlistedEntries_.find(folder);
    return found == unlistedEntries_.end() ? nullptr : &found->second;
  }

  // Folders the scan found changed after it began (moved, or anything moved
  // into or out of them): what they hold may have come in after that
  // moment, so none of it counts as what the scan read (ScannedInodes).
  void markChangedDuringScan(const FolderSystemItem* folder) { changedDuringScan_.insert(folder); }
  bool changedDuringScan(const FolderSystemItem* folder) const { return changedDuringScan_.contains(folder); }

  // Dates of a folder, read from the disk when first asked for.
  const FileSystemItemAttributes& attributesOf(const FolderSystemItem* folder);

  size_t bytesReserved() const;

  // The names of renamed nodes: a node's first name stays where it was
  // written, unchanged, for whoever still reads it.
  void setRenamedName(const FileSystemItem* node, std::string_view name) { renamedNames_[node] = name; }
  std::string_view renamedName(const FileSystemItem* node) const { return renamedNames_.at(node); }
  // Gives back what the creating threads' arenas reserved and did not use,
  // once they make no more nodes.
  void releaseUnusedThreadRoom();

 private:
  ItemTree();

  mutable std::mutex arenasMutex_;
  std::vector<std::unique_ptr<ItemArena>> arenas_;
  FolderSystemItem* root_ = nullptr;
  std::optional<dev_t> scannedDevice_;
  std::optional<FileMoment> scanBegan_;
  std::unordered_map<const FolderSystemItem*, FileSystemItemAttributes> attributes_;
  std::unordered_map<const FileSystemItem*, std::string_view> renamedNames_;
  HardLinkedFiles hardLinkedFiles_;
  std::unordered_map<const FolderSystemItem*, FolderSystemItem*> cutFolders_;
  std::unordered_map<const FileSystemItem*, Arrival> arrivedObjects_;
  std::unordered_map<const FolderSystemItem*, std::vector<uint64_t>> unlistedEntries_;
  std::unordered_set<const FolderSystemItem*> changedDuringScan_;
};
