/*
 * Scales a file's size by the draw coefficient while the stored size stays untouched, so totals
 * computed during the animation follow the coefficient.
 */
#include "scan/FileSystemCutItem.h"

#include "scan/ItemArena.h"

FileSystemCutItem::FileSystemCutItem(std::string_view name, FolderSystemItem* parent, int64_t size, uint8_t timeCode,
                                     bool hidden, bool cloud)
    : FileSystemItem(name, parent, size, timeCode, hidden, cloud) {}

FileSystemCutItem* FileSystemCutItem::make(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                           int64_t size, uint8_t timeCode, bool hidden, bool cloud) {
  return arena.make<FileSystemCutItem>(name, parent, size, timeCode, hidden, cloud);
}

int64_t FileSystemCutItem::gettotalsize() const {
  // The cast cuts toward zero: 1001 bytes at 0.5 count as 500.
  return static_cast<int64_t>(mddrawkoef_ * static_cast<double>(storedSize()));
}

int64_t FileSystemCutItem::leafTotal() { return gettotalsize(); }

bool FileSystemCutItem::insert2BiggestFilesArray(std::vector<FileSystemItem*>& list) {
  // The comparison is exact: at 0.999 the item is refused and the list stays unchanged.
  return mddrawkoef_ == 1.0 && FileSystemItem::insert2BiggestFilesArray(list);
}
