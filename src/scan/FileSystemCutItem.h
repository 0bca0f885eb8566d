#pragma once

#include "scan/FileSystemItem.h"

// A file during the cut animation: it shows the draw coefficient times its
// stored size, so that the diagram can shrink a removed file to nothing
// (1.0 to 0.0) or grow a copied one (0.0 to 1.0).
class FileSystemCutItem : public FileSystemItem {
 public:
  FileSystemCutItem(std::string_view name, FolderSystemItem* parent, int64_t size, uint8_t timeCode, bool hidden,
                    bool cloud);
  // A new cut item in `arena`, not attached to `parent`.
  static FileSystemCutItem* make(ItemArena& arena, std::string_view name, FolderSystemItem* parent, int64_t size,
                                 uint8_t timeCode, bool hidden, bool cloud);

  bool isCutItem() const override { return true; }
  double getdrawkoef() const override { return mddrawkoef_; }
  void setdrawkoef(double koef) override { mddrawkoef_ = koef; }

  int64_t gettotalsize() const override;
  int64_t leafTotal() override;
  // Only a cut item at its full size takes part in the biggest-files list.
  bool insert2BiggestFilesArray(std::vector<FileSystemItem*>& list) override;

 private:
  double mddrawkoef_ = 1.0;
};
