#pragma once

#include <QByteArray>
#include <QList>

class FileSystemItem;
class FolderSystemItem;

// What the file lists and their context menus ask of the diagram: the
// hovered sector, drilling in, scanning a folder, and the file-manager and
// preview services. Where a row stands for no tree item the list hands over
// its path instead.
class FileContextMenuDiagram {
 public:
  virtual ~FileContextMenuDiagram() = default;

  // Highlights the item's sector; null clears the highlight.
  virtual void setHiliteOnRadial(FileSystemItem* item) = 0;
  virtual void startDrillInAnumation(FolderSystemItem* folder) = 0;
  virtual void startScanFolder(const QByteArray& path) = 0;
  virtual void openFileItemsInFinder(const QList<QByteArray>& paths) = 0;
  virtual void openItemInfoInFinder(const QList<QByteArray>& paths) = 0;
  // Shows the item (or the path) in the preview panel, or closes the panel
  // when it shows it already.
  virtual void openQuickLookInFinder(FileSystemItem* item) = 0;
  virtual void openQuickLookInFinder(const QByteArray& path) = 0;
  // The same without closing, and only while the panel is on screen.
  virtual void openQuickLookInFinderIfVisible(FileSystemItem* item) = 0;
  virtual void openQuickLookInFinderIfVisible(const QByteArray& path) = 0;
};
