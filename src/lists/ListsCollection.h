#pragma once

#include <vector>

class FileSystemItem;

// The Selected list as the lists use it: ticking and unticking rows, the
// drag towards it, and the three operations a context menu starts on exactly
// the given items without the review sheet. The lists hold it weakly and
// never read what adding answers. Main thread only.
class ListsCollection {
 public:
  virtual ~ListsCollection() = default;

  // Adds the items under the list's own de-duplication rules and alerts.
  virtual bool addItemsToCollection(const std::vector<FileSystemItem*>& items) = 0;
  virtual void removeFromCollectionItem(FileSystemItem* item) = 0;
  virtual void removeFromCollectionItems(const std::vector<FileSystemItem*>& items) = 0;
  // A drag from a list towards the Selected list started (true) or ended.
  virtual void setIsDragging(bool dragging) = 0;

  virtual void doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) = 0;
  virtual void doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) = 0;
  virtual void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) = 0;
};
