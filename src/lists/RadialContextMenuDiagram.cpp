#include "lists/RadialContextMenuDiagram.h"

#include <QFile>
#include <QStringList>

#include "diagram/RadialController.h"

namespace {

QStringList decodedPaths(const QList<QByteArray>& paths) {
  QStringList decoded;
  decoded.reserve(paths.size());
  for (const QByteArray& path : paths) decoded << QFile::decodeName(path);
  return decoded;
}

}  // namespace

void RadialContextMenuDiagram::startScanFolder(const QByteArray& path) {
  if (const auto radial = radial_.lock()) radial->startScanFolder(path);
}

void RadialContextMenuDiagram::openFileItemsInFinder(const QList<QByteArray>& paths) {
  if (const auto radial = radial_.lock()) radial->openFileItemsInFinder(decodedPaths(paths));
}

void RadialContextMenuDiagram::openItemInfoInFinder(const QList<QByteArray>& paths) {
  if (const auto radial = radial_.lock()) radial->openItemInfoInFinder(decodedPaths(paths));
}

void RadialContextMenuDiagram::openQuickLookInFinder(FileSystemItem* item) {
  const auto radial = radial_.lock();
  if (radial && item) radial->openQuickLookInFinder({DiagramObject::forItem(item)});
}

void RadialContextMenuDiagram::openQuickLookInFinder(const QByteArray& path) {
  const auto radial = radial_.lock();
  if (!radial) return;
  if (FileSystemItem* item = radial->getItemByFilePath(path)) radial->openQuickLookInFinder({DiagramObject::forItem(item)});
}
