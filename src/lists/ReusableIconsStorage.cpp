/*
 * Looks icons up by full path and calls the maker only on a miss, storing whatever it returns.
 */
#include "lists/ReusableIconsStorage.h"

#include "lists/ZVPreviewItem.h"
#include "scan/FileSystemItem.h"

ReusableIconsStorage& ReusableIconsStorage::shared() {
  static ReusableIconsStorage storage(&ZVPreviewItem::getFileIconAccordingToStorageType);
  return storage;
}

ReusableIconsStorage::ReusableIconsStorage(IconMaker makeIcon) : makeIcon_(std::move(makeIcon)) {}

QIcon ReusableIconsStorage::icon(const FileSystemItem& item) {
  const QByteArray path = item.fullPath();
  // Items without a path would all share one empty key, so they bypass the cache.
  if (path.isEmpty()) return QIcon();
  if (!icons_.isEmpty()) {
    const auto cached = icons_.constFind(path);
    if (cached != icons_.constEnd()) return *cached;
    // At 201 entries a new path clears them, leaving one after the insert.
    if (icons_.size() >= kCapacity) icons_.clear();
  }
  const QIcon icon = makeIcon_(item);
  icons_.insert(path, icon);
  return icon;
}
