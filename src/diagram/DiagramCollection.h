#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class CollectionOperationListener;
class FileSystemItem;
class FolderSystemItem;
class PurgeableSpaceCleaner;

// The Selected list as the diagram uses it.
class DiagramCollection {
 public:
  virtual ~DiagramCollection() = default;
  // True while the review sheet is on screen.
  virtual bool isReviewWindowVisible() const = 0;
  // Refreshes the list's controls for the current diagram root and scan.
  virtual void updateState() = 0;
  // Kept weakly; told of every change of the list's operation state.
  virtual void setCurrentOperationListener(std::weak_ptr<CollectionOperationListener> listener) = 0;
  // Fills `paths` with the paths of the listed items; false when it holds
  // none.
  virtual bool getPathsArray(QList<QByteArray>& paths) const {
    (void)paths;
    return false;
  }
  // The listed items' sizes may have changed in the tree (a scan grows it
  // and ends it): the list's totals follow.
  virtual void updateSizesFromTree() {}
  // A drag out of the diagram started or ended.
  virtual void setIsDragging(bool dragging) { (void)dragging; }
  // Drops every listed item inside the folder: its tree is being replaced by
  // a new scan.
  virtual void removeChildrenOfFolderItem(FolderSystemItem* folder) { (void)folder; }

  // The diagram's commands on the list.
  virtual bool addItemsToCollection(const std::vector<FileSystemItem*>& items) {
    (void)items;
    return false;
  }
  virtual void removeFromCollectionItems(const std::vector<FileSystemItem*>& items) { (void)items; }
  // True when a listed folder contains the item; it goes to `resParent`.
  virtual bool isParentOfItemInCollection(const FileSystemItem& item, FileSystemItem** resParent = nullptr) const {
    (void)item;
    (void)resParent;
    return false;
  }
  // The items selected in the file list on screen, in list order.
  virtual std::vector<FileSystemItem*> listSelectedItems() const { return {}; }
  // Run at once on exactly the items, without the review sheet; move and
  // copy ask for the destination first.
  virtual void doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) { (void)items; }
  virtual void doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) { (void)items; }
  virtual void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) { (void)items; }
  // Drops the entries at the paths: they are gone from the disk.
  virtual void cleanRemovedFilesFromCollection(const QList<QByteArray>& paths) { (void)paths; }

  // The diagram's purgeable-space cleaner, kept weakly.
  virtual void setPsCleaner(std::weak_ptr<PurgeableSpaceCleaner> cleaner) { (void)cleaner; }
  // The title of an action's button (0 remove, 1 move, 2 copy), as the
  // purgeable-space refusal names it.
  virtual QString actionButtonTitle(int action) const {
    (void)action;
    return {};
  }
};
