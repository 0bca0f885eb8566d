#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <vector>

class FileSystemItem;

// What the Selected list's commands read and change of the list itself.
// Main thread only.
class SelectedListAccess {
 public:
  virtual ~SelectedListAccess() = default;
  // The entries, in the order they were added.
  virtual std::vector<FileSystemItem*> items() const = 0;
  virtual int64_t getCollectedCount() const = 0;
  // Whether an entry is at the path or is a folder holding it.
  virtual bool isFilePathInCollection(const QByteArray& path) const = 0;
  virtual bool addItemsToCollection(const std::vector<FileSystemItem*>& items) = 0;
  virtual void removeFromCollectionItems(const std::vector<FileSystemItem*>& items) = 0;
  // Entries at exactly these paths leave the list.
  virtual void cleanRemovedFilesFromCollection(const QList<QByteArray>& paths) = 0;
  // The figures shown for the list follow the items' sizes and the action
  // chosen.
  virtual void updateSizesFromTree() {}
};
