#include "lists/FolderContentStructureImpl.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "lists/OutlineListSubItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/NameOrder.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/SpecialSystemItem.h"

namespace {

// Pseudo entries and cut-animation copies live among a folder's children
// but are not rows.
// The exact type is compared: a failed dynamic_cast per child was a good
// part of refreshing a large folder, and no class derives from it.
bool isRow(const FileSystemItem* child) {
  return typeid(*child) != typeid(SpecialSystemItem) && !child->isCutItem();
}

// The tree folder a protocol object shows, when it shows one.
FolderSystemItem* shownFolder(const VolumeFolderProtocol* folder) {
  const auto* scanned = dynamic_cast<const ScannedFolderRoot*>(folder);
  return scanned ? scanned->folder() : nullptr;
}

// Two holders of the same tree folder show the same folder.
bool sameFolder(const VolumeFolderProtocol* a, const VolumeFolderProtocol* b) {
  if (a == b) return true;
  FolderSystemItem* folder = shownFolder(a);
  return folder && folder == shownFolder(b);
}

std::string_view sortName(const OutlineListItem& row) {
  const FileSystemItem* item = row.systemItem();
  return item ? item->relativePathBytes() : std::string_view();
}

}  // namespace

void FolderContentStructureImpl::updateWith(const std::shared_ptr<VolumeFolderProtocol>& folder) {
  // The rows shown so far, while they are still this folder's: a refresh
  // finds most children at the same place again and so skips the cache.
  const bool same = sameFolder(folder.get(), item_.get());
  std::vector<std::shared_ptr<OutlineListItem>> previous;
  previous.swap(childrens_);
  if (!same) {
    previous.clear();
    displayItemsCache_.clear();
  }
  item_ = folder;
  countOfUnscannedFiles_ = 0;
  countOfUnscannedFolders_ = 0;
  FolderSystemItem* shown = shownFolder(folder.get());
  if (!shown) return;

  const ChildList& children = shown->childrenArray();
  // The rows that still stand where they stood stay in place: a large
  // folder that kept its rows, or only gained some at its end, is
  // refreshed without building its row list again.
  auto child = children.begin();
  size_t kept = 0;
  for (; child != children.end(); ++child) {
    if (!*child || !isRow(*child)) continue;
    if (kept == previous.size() || previous[kept]->systemItem() != *child) break;
    previous[kept++]->updateSize();
  }
  std::vector<std::shared_ptr<OutlineListItem>> rest(std::make_move_iterator(previous.begin() + kept),
                                                     std::make_move_iterator(previous.end()));
  previous.resize(kept);
  childrens_.swap(previous);
  childrens_.reserve(children.size());
  size_t next = 0;  // where the next child probably stands in `rest`
  for (; child != children.end(); ++child) {
    FileSystemItem* item = *child;
    if (!item || !isRow(item)) continue;
    // One row inserted or removed since moves the cursor by one.
    for (size_t step = 0; step < 2 && next + step < rest.size(); ++step) {
      if (rest[next + step]->systemItem() != item) continue;
      next += step + 1;
      childrens_.push_back(std::move(rest[next - 1]));
      childrens_.back()->updateSize();
      item = nullptr;
      break;
    }
    if (item) childrens_.push_back(displayItem(item));
  }
  if (!shown->isSorted() && childrens_.size() <= kMaxSortedRows) {
    std::stable_sort(childrens_.begin(), childrens_.end(),
                     [](const auto& a, const auto& b) { return comesBefore(*a, *b); });
  }
}

int FolderContentStructureImpl::numberOfChildren(const OutlineListItem* item) const {
  return item ? 0 : static_cast<int>(childrens_.size());
}

const std::shared_ptr<OutlineListItem>& FolderContentStructureImpl::child(const OutlineListItem*, int index) const {
  return childrens_[static_cast<size_t>(index)];
}

std::vector<std::shared_ptr<OutlineListItem>> FolderContentStructureImpl::displayItems(
    const std::vector<FileSystemItem*>& items) const {
  std::vector<std::shared_ptr<OutlineListItem>> rows;
  for (FileSystemItem* item : items) {
    auto found = displayItemsCache_.find(item);
    if (found != displayItemsCache_.end()) rows.push_back(found->second);
  }
  return rows;
}

std::shared_ptr<OutlineListItem> FolderContentStructureImpl::displayItem(FileSystemItem* item) {
  auto [found, inserted] = displayItemsCache_.try_emplace(item);
  if (inserted) {
    found->second = std::make_shared<OutlineListSubItem>(item);
  } else {
    found->second->updateSize();
  }
  return found->second;
}

// Largest first; equal sizes by name, case folded, numbers by value. The
// names compared are the file names themselves, which is what a row shows.
bool FolderContentStructureImpl::comesBefore(const OutlineListItem& a, const OutlineListItem& b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return NameOrder::compareCaseFolded(sortName(a), sortName(b)) < 0;
}
