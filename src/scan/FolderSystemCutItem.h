#pragma once

#include "scan/FolderSystemItem.h"

// A folder or package during the cut animation: its total, as seen by its
// parent, is the draw coefficient times the sum of its contents.
class FolderSystemCutItem : public FolderSystemItem {
 public:
  FolderSystemCutItem(std::string_view name, FolderSystemItem* parent, int64_t size, bool package, uint8_t timeCode,
                      bool hidden);
  // A new cut folder in `arena`, not attached to `parent`; never cloud-stored.
  static FolderSystemCutItem* make(ItemArena& arena, std::string_view name, FolderSystemItem* parent, int64_t size,
                                   bool package, uint8_t timeCode, bool hidden);

  bool isCutItem() const override { return true; }
  double getdrawkoef() const override { return mddrawkoef_; }
  void setdrawkoef(double koef) override { mddrawkoef_ = koef; }

  int64_t gettotalsize() const override;
  int64_t leafTotal() override;
  int64_t folderTotal(int64_t childrenSum) override;
  bool insert2BiggestFilesArray(std::vector<FileSystemItem*>& list) override;
  void fillBiggestFilesArray(std::vector<FileSystemItem*>& list) override;

 private:
  int64_t scaled(int64_t size) const { return static_cast<int64_t>(mddrawkoef_ * static_cast<double>(size)); }

  double mddrawkoef_ = 1.0;
};
