#pragma once

#include <QByteArray>
#include <QList>

// What a file operation made on disk beside the items it moved: the Trash's
// info files, and the folders that may have been made on the way to them or
// for the application's own use. Absolute paths, raw bytes.
struct MadeOnDisk {
  QList<QByteArray> folders;
  QList<QByteArray> files;

  bool isEmpty() const { return folders.isEmpty() && files.isEmpty(); }
};
