#pragma once

#include <QByteArray>
#include <QList>

class FileSystemItem;

// The diagram's services the file context menu carries its commands out
// through: scanning a folder, the file manager and Quick Look.
class FileContextMenuDiagram {
 public:
  virtual ~FileContextMenuDiagram() = default;

  virtual void startScanFolder(const QByteArray& path) = 0;
  virtual void openFileItemsInFinder(const QList<QByteArray>& paths) = 0;
  virtual void openItemInfoInFinder(const QList<QByteArray>& paths) = 0;
  virtual void openQuickLookInFinder(FileSystemItem* item) = 0;
  virtual void openQuickLookInFinder(const QByteArray& path) = 0;
};
