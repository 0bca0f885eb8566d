#pragma once

#include <vector>

class FileSystemItem;

// The Selected list as the diagram's context menu uses it: put items in or
// take them out, and run an operation on exactly the given items at once.
class CollectionActionsProtocol {
 public:
  virtual ~CollectionActionsProtocol() = default;
  virtual bool addToCollection(const std::vector<FileSystemItem*>& items) = 0;
  virtual void removeFromCollection(const std::vector<FileSystemItem*>& items) = 0;
  virtual void perfromRemoveWithItems(const std::vector<FileSystemItem*>& items) = 0;
  virtual void performMoveToFolderWithItems(const std::vector<FileSystemItem*>& items) = 0;
  virtual void performCopyToFolderWithItems(const std::vector<FileSystemItem*>& items) = 0;
};
