#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <functional>

class FileSystemItem;

// One cache of item icons by full path, shared by the rows of the folder
// columns and of the biggest-files list. An item that has no icon is
// remembered as having none. Instead of tracking use, the cache is emptied
// whole when a new path arrives while it holds kCapacity entries or more.
// Main thread only.
class ReusableIconsStorage {
 public:
  static constexpr int kCapacity = 201;
  using IconMaker = std::function<QIcon(const FileSystemItem&)>;

  // Icons made by getFileIconAccordingToStorageType.
  static ReusableIconsStorage& shared();

  explicit ReusableIconsStorage(IconMaker makeIcon);

  // The item's icon; a null icon for an item without a full path or icon.
  QIcon icon(const FileSystemItem& item);
  int count() const { return static_cast<int>(icons_.size()); }

 private:
  IconMaker makeIcon_;
  QHash<QByteArray, QIcon> icons_;
};
