#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class CollectionOperationListener;
class FolderSystemItem;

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
  // A drag out of the diagram started or ended.
  virtual void setIsDragging(bool dragging) { (void)dragging; }
  // Drops every listed item inside the folder: its tree is being replaced by
  // a new scan.
  virtual void removeChildrenOfFolderItem(FolderSystemItem* folder) { (void)folder; }
};
