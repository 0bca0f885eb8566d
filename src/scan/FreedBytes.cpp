#include "scan/FreedBytes.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "files/FileStatus.h"
#include "scan/FolderSystemItem.h"
#include "scan/HardLinkedFiles.h"
#include "scan/ItemTree.h"

namespace {

using Items = std::unordered_set<const FileSystemItem*>;

// The item `node` lies in (the node itself or a folder above it), null
// when it lies outside them all.
const FileSystemItem* itemHolding(const FileSystemItem* node, const Items& items) {
  for (const FileSystemItem* at = node; at; at = at->getParent()) {
    if (items.contains(at)) return at;
  }
  return nullptr;
}

// Whether the file has more links on disk now than the tree knows of, so
// that one lies outside the scanned folder. The disk is asked at the
// holding link; when another object is there, or none, the tree's links
// are all there is to go by.
bool hasLinksBeyondTheTree(const HardLinkedFiles::HeldFile& file) {
  const std::optional<FileStatus::CountedFile> onDisk = FileStatus::countedFile(file.holder->fullPath());
  return onDisk && onDisk->identity == file.file && onDisk->links > file.links.size();
}

}  // namespace

FreedBytes::FreedBytes(std::span<FileSystemItem* const> items) {
  Items inRun;
  std::unordered_set<ItemTree*> trees;
  for (const FileSystemItem* item : items) {
    if (!item) continue;
    inRun.insert(item);
    if (ItemTree* tree = item->owningTree()) trees.insert(tree);
  }
  for (ItemTree* tree : trees) {
    tree->hardLinkedFiles().forEachHeldFile([&](const HardLinkedFiles::HeldFile& file) {
      const FileSystemItem* holder = itemHolding(file.holder, inRun);
      if (!holder) return;
      HeldFile held{file.bytes, holder, {}, false};
      for (const FileSystemItem* link : file.links) {
        if (const FileSystemItem* in = itemHolding(link, inRun)) {
          held.links.push_back(in);
        } else {
          held.linkElsewhere = true;
        }
      }
      if (!held.linkElsewhere) held.linkElsewhere = hasLinksBeyondTheTree(file);
      files_.push_back(std::move(held));
    });
  }
}

int64_t FreedBytes::ofItems(std::span<FileSystemItem* const> items) {
  int64_t total = 0;
  for (const FileSystemItem* item : items) {
    if (item) total += std::max<int64_t>(0, item->gettotalsize());
  }
  return total - FreedBytes(items).keptBytes([](const FileSystemItem*) { return true; });
}

int64_t FreedBytes::keptBytes(const std::function<bool(const FileSystemItem* item)>& removed) const {
  int64_t kept = 0;
  for (const HeldFile& file : files_) {
    if (!removed(file.holder)) continue;  // not counted in what is removed
    const bool lastLinkGoes =
        !file.linkElsewhere && std::all_of(file.links.begin(), file.links.end(), removed);
    if (!lastLinkGoes) kept += file.bytes;
  }
  return kept;
}

int64_t FreedBytes::keptBytesIn(const FileSystemItem* item) const {
  int64_t kept = 0;
  for (const HeldFile& file : files_) {
    if (file.holder == item && file.linkElsewhere) kept += file.bytes;
  }
  return kept;
}
