#pragma once

#include <memory>

#include "lists/FileContextMenuDiagram.h"

class RadialController;

// The file context menu's commands carried out by the radial diagram, held
// weakly: with the diagram gone they do nothing.
class RadialContextMenuDiagram : public FileContextMenuDiagram {
 public:
  explicit RadialContextMenuDiagram(std::weak_ptr<RadialController> radial) : radial_(std::move(radial)) {}

  void startScanFolder(const QByteArray& path) override;
  void openFileItemsInFinder(const QList<QByteArray>& paths) override;
  void openItemInfoInFinder(const QList<QByteArray>& paths) override;
  void openQuickLookInFinder(FileSystemItem* item) override;
  // Shows the item of the diagram's tree at that path; nothing for a path
  // outside it.
  void openQuickLookInFinder(const QByteArray& path) override;

 private:
  std::weak_ptr<RadialController> radial_;
};
