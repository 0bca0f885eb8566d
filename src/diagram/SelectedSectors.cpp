/*
 * Keeps the selected sectors as plain item pointers and, beside them, shared ownership of the
 * trees those items live in, so that the pointers stay valid. Each add passes through hold before
 * the sector is stored.
 */
#include "diagram/SelectedSectors.h"

#include <algorithm>

#include "diagram/SectorItem.h"
#include "scan/FileSystemItem.h"
#include "scan/ItemTree.h"

void SelectedSectors::clear() {
  sectors_.clear();
  trees_.clear();
  // Must be reset with the trees, or the next item of that tree would take the shortcut in hold
  // and leave its tree unheld.
  lastTree_ = nullptr;
}

void SelectedSectors::removeIf(const std::function<bool(const FileSystemItem*)>& drop) {
  // The trees stay held until clear, even if their last sector goes.
  std::erase_if(sectors_, [&drop](const Sector& sector) { return drop(sector.item); });
}

void SelectedSectors::add(FileSystemItem* item, double angle, int ring) {
  if (!item) return;
  hold(*item);
  sectors_.push_back({item, angle, ring});
}

void SelectedSectors::add(const SectorItem& record) {
  add(record.m_pItem().item(), record.m_dSkAngle(), record.m_nSubLevel());
}

// Selected items mostly share one tree: only a change of tree is looked at.
void SelectedSectors::hold(const FileSystemItem& item) {
  ItemTree* tree = item.owningTree();
  if (!tree || tree == lastTree_) return;
  lastTree_ = tree;
  const auto held = std::find_if(trees_.begin(), trees_.end(), [tree](const auto& kept) { return kept.get() == tree; });
  if (held != trees_.end()) return;
  if (std::shared_ptr<ItemTree> shared = tree->weak_from_this().lock()) trees_.push_back(std::move(shared));
}
