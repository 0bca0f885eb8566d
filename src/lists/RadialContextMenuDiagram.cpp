/*
 * Forwards a list's menu and highlight requests to the radial controller, each method locking the
 * weak pointer for itself. Paths arrive as raw bytes and are decoded for the Finder calls, while a
 * scan request passes them on unchanged. The preview calls given a path look up the item and then
 * go through the overload for items, so both kinds share one null check.
 */
#include "lists/RadialContextMenuDiagram.h"

#include <QFile>
#include <QStringList>

#include "diagram/RadialController.h"

namespace {

// Decodes file names with Qt's file name decoding, keeping their order and number.
QStringList decodedPaths(const QList<QByteArray>& paths) {
  QStringList decoded;
  decoded.reserve(paths.size());
  for (const QByteArray& path : paths) decoded << QFile::decodeName(path);
  return decoded;
}

// The preview's objects for one item of the tree: none without an item.
std::vector<DiagramObject> previewObjects(FileSystemItem* item) {
  // The empty list is what tells the callers to leave the preview alone.
  if (!item) return {};
  return {DiagramObject::forItem(item)};
}

}  // namespace

void RadialContextMenuDiagram::setHiliteOnRadial(FileSystemItem* item) {
  if (const auto radial = radial_.lock()) radial->setHiliteOnRadial(item);
}

void RadialContextMenuDiagram::startDrillInAnumation(FolderSystemItem* folder) {
  if (const auto radial = radial_.lock()) radial->startDrillInAnumation(folder);
}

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
  // Both conditions must hold: a live controller and an item to show. A null item never reaches
  // the controller.
  if (const auto objects = previewObjects(item); radial && !objects.empty()) radial->openQuickLookInFinder(objects);
}

void RadialContextMenuDiagram::openQuickLookInFinder(const QByteArray& path) {
  // The lock is held across the nested call, so the controller that found the item is still there
  // to preview it.
  if (const auto radial = radial_.lock()) openQuickLookInFinder(radial->getItemByFilePath(path));
}

void RadialContextMenuDiagram::openQuickLookInFinderIfVisible(FileSystemItem* item) {
  const auto radial = radial_.lock();
  if (const auto objects = previewObjects(item); radial && !objects.empty()) {
    radial->openQuickLookInFinderIfVisible(objects);
  }
}

void RadialContextMenuDiagram::openQuickLookInFinderIfVisible(const QByteArray& path) {
  if (const auto radial = radial_.lock()) openQuickLookInFinderIfVisible(radial->getItemByFilePath(path));
}
