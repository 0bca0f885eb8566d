#include "shell/CSTreeController.h"

#include "scan/FileSystemItem.h"

namespace {

QByteArray fullPathOf(const FileSystemItem* item) { return item ? item->getFullPath() : QByteArray(""); }

}  // namespace

bool CSTreeController::isFolderItemFavorite(const FileSystemItem* item) const {
  return isFolderAtPathInFavorite(fullPathOf(item));
}

void CSTreeController::addFolderToFavorites(const FileSystemItem* item) { addToFavoriteFolderWithPath(fullPathOf(item)); }

void CSTreeController::removeFolderFromFavorites(const FileSystemItem* item) {
  removeFolderFromFavoriteWithPath(fullPathOf(item));
}
