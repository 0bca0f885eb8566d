/*
 * Adds a size change to a folder and its ancestors, raising the volume's largest size per level
 * when the root is a volume.
 */
#include "scan/ScanTotals.h"

#include <algorithm>

#include "scan/VolumeSystemItem.h"

ScanTotals::ScanTotals(FolderSystemItem* root)
    : volume_(root && root->isVol() ? static_cast<VolumeSystemItem*>(root) : nullptr) {}

void ScanTotals::addFiles(FolderSystemItem* parent, int64_t bytes, int64_t largest) {
  propagate(parent, std::max<int64_t>(bytes, 0), largest);
}

void ScanTotals::addOwnSize(FolderSystemItem* folder, int64_t bytes) { propagate(folder, bytes, -1); }

void ScanTotals::propagate(FolderSystemItem* from, int64_t delta, int64_t largestLeaf) {
  chain_.clear();
  for (FolderSystemItem* node = from; node; node = node->getParent()) chain_.push_back(node);
  // Levels count from the top: in a chain of three, the starting folder is at level 2, the top at
  // 0, and files joining the folder at level 3.
  const int depth = static_cast<int>(chain_.size()) - 1;
  for (size_t index = 0; index < chain_.size(); ++index) {
    FolderSystemItem* node = chain_[index];
    node->growTotal(delta);
    if (volume_) volume_->raiseMaxSizeAtLevel(depth - static_cast<int>(index), node->storedSize());
  }
  if (volume_ && largestLeaf >= 0) volume_->raiseMaxSizeAtLevel(depth + 1, largestLeaf);
}
