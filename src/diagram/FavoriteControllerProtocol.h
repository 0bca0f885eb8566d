#pragma once

class FolderSystemItem;

// The owner of the favourite folders, as the diagram's context menu asks it.
class FavoriteControllerProtocol {
 public:
  virtual ~FavoriteControllerProtocol() = default;
  virtual bool isFolderItemFavorite(const FolderSystemItem& folder) const = 0;
  virtual void addFolderToFavorites(const FolderSystemItem& folder) = 0;
  virtual void removeFolderFromFavorites(const FolderSystemItem& folder) = 0;
};
