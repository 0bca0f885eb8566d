#pragma once

#include <memory>

#include "lists/FileContextMenuDiagram.h"

class RadialController;

// The lists' requests carried out by the radial diagram, held weakly: with
// the diagram gone they do nothing. A path goes to the preview as the item
// of the diagram's tree at that path; a path outside the tree shows nothing.
class RadialContextMenuDiagram : public virtual FileContextMenuDiagram {
 public:
  explicit RadialContextMenuDiagram(std::weak_ptr<RadialController> radial) : radial_(std::move(radial)) {}

  void setHiliteOnRadial(FileSystemItem* item) override;
  void startDrillInAnumation(FolderSystemItem* folder) override;
  void startScanFolder(const QByteArray& path) override;
  void openFileItemsInFinder(const QList<QByteArray>& paths) override;
  void openItemInfoInFinder(const QList<QByteArray>& paths) override;
  void openQuickLookInFinder(FileSystemItem* item) override;
  void openQuickLookInFinder(const QByteArray& path) override;
  void openQuickLookInFinderIfVisible(FileSystemItem* item) override;
  void openQuickLookInFinderIfVisible(const QByteArray& path) override;

 private:
  std::weak_ptr<RadialController> radial_;
};
