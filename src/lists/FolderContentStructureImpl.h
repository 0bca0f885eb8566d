#pragma once

#include <unordered_map>

#include "lists/FolderContentStructure.h"

class OutlineListSubItem;

// The rows of one folder column. Rows are kept per tree item while the same
// folder is shown, so the refreshes of a scan reuse them with their icons
// and names and only read the sizes again. Pseudo entries and the copies
// made for the cut animation are no rows. While the tree has not sorted the
// folder (during a scan), folders of up to kMaxSortedRows rows are sorted
// here, largest first, then by name; larger ones keep the tree's order.
class FolderContentStructureImpl : public FolderContentStructure {
 public:
  static constexpr size_t kMaxSortedRows = 2999;

  void updateWith(const std::shared_ptr<VolumeFolderProtocol>& folder) override;
  int numberOfChildren(const OutlineListItem* item) const override;
  const std::shared_ptr<OutlineListItem>& child(const OutlineListItem* item, int index) const override;
  // Nothing counts the unscanned items of the folder shown: both stay 0.
  int countOfUnscannedFolders() const override { return countOfUnscannedFolders_; }
  int countOfUnscannedFiles() const override { return countOfUnscannedFiles_; }
  std::vector<std::shared_ptr<OutlineListItem>> displayItems(const std::vector<FileSystemItem*>& items) const override;

  // The cached row of `item`, its size read again, or a new one.
  std::shared_ptr<OutlineListItem> displayItem(FileSystemItem* item);
  const std::shared_ptr<VolumeFolderProtocol>& item() const { return item_; }
  // Whether row a comes before row b in the size ordering.
  static bool comesBefore(const OutlineListItem& a, const OutlineListItem& b);

 private:
  std::vector<std::shared_ptr<OutlineListItem>> childrens_;
  int countOfUnscannedFiles_ = 0;
  int countOfUnscannedFolders_ = 0;
  // Keyed by the tree item's address: rows never reach into the tree
  // through the key.
  std::unordered_map<const FileSystemItem*, std::shared_ptr<OutlineListItem>> displayItemsCache_;
  std::shared_ptr<VolumeFolderProtocol> item_;
};
