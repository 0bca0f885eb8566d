/*
 * Lets a folder shrink in its parent's eyes while its contents keep their sizes. The base class
 * computes and stores the full total, and the overrides scale only what they return: with
 * coefficient 0.25 and contents of 1000, the parent adds 250.
 */
#include "scan/FolderSystemCutItem.h"

#include "scan/ItemArena.h"

FolderSystemCutItem::FolderSystemCutItem(std::string_view name, FolderSystemItem* parent, int64_t size, bool package,
                                         uint8_t timeCode, bool hidden)
    : FolderSystemItem(name, parent, size, package, timeCode, hidden, false) {}

FolderSystemCutItem* FolderSystemCutItem::make(ItemArena& arena, std::string_view name, FolderSystemItem* parent,
                                               int64_t size, bool package, uint8_t timeCode, bool hidden) {
  return arena.make<FolderSystemCutItem>(name, parent, size, package, timeCode, hidden);
}

int64_t FolderSystemCutItem::gettotalsize() const { return scaled(storedSize()); }

int64_t FolderSystemCutItem::leafTotal() { return scaled(FolderSystemItem::leafTotal()); }

int64_t FolderSystemCutItem::folderTotal(int64_t childrenSum) { return scaled(FolderSystemItem::folderTotal(childrenSum)); }

// The exact comparison works because the coefficient starts as 1.0; with another value the folder
// and its contents stay out of the list.
bool FolderSystemCutItem::insert2BiggestFilesArray(std::vector<FileSystemItem*>& list) {
  return mddrawkoef_ == 1.0 && FolderSystemItem::insert2BiggestFilesArray(list);
}

void FolderSystemCutItem::fillBiggestFilesArray(std::vector<FileSystemItem*>& list) {
  if (mddrawkoef_ == 1.0) FolderSystemItem::fillBiggestFilesArray(list);
}
