/*
 * Answers and changes favorites for a tree item by turning it into its full path and handing that
 * to the controller's path-based methods. The reference overloads go through the pointer ones, so
 * both kinds of caller share one route.
 */
#include "shell/CSTreeController.h"

#include "scan/FolderSystemItem.h"

namespace {

// A null item gives an empty path, so the path-based methods can be called with one.
QByteArray fullPathOf(const FileSystemItem* item) { return item ? item->getFullPath() : QByteArray(""); }

}  // namespace

bool CSTreeController::isFolderItemFavorite(const FileSystemItem* item) const {
  return isFolderAtPathInFavorite(fullPathOf(item));
}

void CSTreeController::addFolderToFavorites(const FileSystemItem* item) { addToFavoriteFolderWithPath(fullPathOf(item)); }

void CSTreeController::removeFolderFromFavorites(const FileSystemItem* item) {
  removeFolderFromFavoriteWithPath(fullPathOf(item));
}

bool CSTreeController::isFolderItemFavorite(const FolderSystemItem& folder) const {
  return isFolderItemFavorite(static_cast<const FileSystemItem*>(&folder));
}

void CSTreeController::addFolderToFavorites(const FolderSystemItem& folder) {
  addFolderToFavorites(static_cast<const FileSystemItem*>(&folder));
}

void CSTreeController::removeFolderFromFavorites(const FolderSystemItem& folder) {
  removeFolderFromFavorites(static_cast<const FileSystemItem*>(&folder));
}
