#pragma once

#include <memory>
#include <vector>

#include "lists/OutlineListItem.h"

class FileSystemItem;
class VolumeFolderProtocol;

// What a folder column asks of the model behind it: the rows of the folder
// it shows, flat, in display order.
class FolderContentStructure {
 public:
  virtual ~FolderContentStructure() = default;

  // Rebuilds the rows for `folder` (none: no rows).
  virtual void updateWith(const std::shared_ptr<VolumeFolderProtocol>& folder) = 0;
  // For the top level (null) the number of rows; 0 below any row.
  virtual int numberOfChildren(const OutlineListItem* item) const = 0;
  // The row at `index`, which lies below numberOfChildren(nullptr).
  virtual const std::shared_ptr<OutlineListItem>& child(const OutlineListItem* item, int index) const = 0;
  virtual int countOfUnscannedFolders() const = 0;
  virtual int countOfUnscannedFiles() const = 0;
  // The existing rows of these tree items, in the order given; items
  // without a row are left out and no row is made.
  virtual std::vector<std::shared_ptr<OutlineListItem>> displayItems(
      const std::vector<FileSystemItem*>& items) const = 0;
};
