#include "scan/ScannedInodes.h"

#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"

std::vector<uint64_t> ScannedInodes::below(const FileSystemItem& item) {
  std::vector<uint64_t> inodes;
  const ItemTree* tree = item.owningTree();
  std::vector<const FileSystemItem*> waiting{&item};
  while (!waiting.empty()) {
    const FileSystemItem* node = waiting.back();
    waiting.pop_back();
    const auto* folder = node->isDir() ? static_cast<const FolderSystemItem*>(node) : nullptr;
    // What came in with a folder moved in meanwhile is not what was there
    // when the scan began, and neither is the folder. The item itself is
    // the one chosen, whatever came into it: that comes with a change time
    // of its own.
    if (folder && node != &item && tree && tree->changedDuringScan(folder)) continue;
    if (const std::optional<FileIdentity> identity = node->scannedIdentity()) inodes.push_back(identity->inode);
    if (!folder) continue;
    if (tree) {
      if (const std::vector<uint64_t>* unlisted = tree->unlistedEntriesOf(folder))
        inodes.insert(inodes.end(), unlisted->begin(), unlisted->end());
    }
    for (int index = 0; index < folder->numberOfChildren(); ++index) waiting.push_back(folder->childAtIndex(index));
  }
  return inodes;
}
