/*
 * Turns diagram objects into file paths and passes them on to the file manager, or passes the
 * objects themselves to a preview callback. The overloads that take objects settle on paths first
 * and then call the overloads that take paths, which do nothing for an empty list.
 */
#include "diagram/FileManagerActions.h"

#include <QFile>
#include <QPointer>
#include <QUrl>

#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "runtime/MainThread.h"
#include "scan/FileSystemItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/TopLevelItem.h"
#include "uikit/FinderReveal.h"

namespace {

QWidget* windowOf(const RadialView* view) { return view ? view->window() : nullptr; }

}  // namespace

// A marker is answered with the path of the diagram's root object. Hidden, unscanned, inaccessible
// and purgeable items yield their parent's path, so such an item under /data gives /data; without
// a parent they fall back to their own.
std::optional<QByteArray> FileManagerActions::getFullPathForObject(const DiagramObject& object) const {
  const DiagramObject target = object.isMarker() ? diagram_.getRootObject() : object;
  if (const FileSystemItem* item = target.item()) {
    const bool standsForItsFolder =
        item->isHidden() || item->isUnscanned() || item->isInaccessible() || item->isPurgeable();
    if (standsForItsFolder && item->getParent()) return item->getParent()->getFullPath();
    return item->getFullPath();
  }
  if (const TopLevelItem* entry = target.entry()) return entry->getPathBytes();
  return std::nullopt;
}

// Given objects win over the pointed one, and that over the first selected. An empty vector still
// counts as given, so it yields no paths instead of falling back.
QStringList FileManagerActions::pathsForFinder(const Objects& objects) const {
  std::vector<DiagramObject> chosen;
  const DiagramObject& pointed = diagram_.m_pCurPointedSector()->m_pItem();
  const SelectedSectors& selected = diagram_.selectedSectors();
  if (objects) {
    chosen = *objects;
  } else if (pointed) {
    chosen.push_back(pointed);
  } else if (!selected.empty()) {
    chosen.push_back(DiagramObject::forItem(selected.front().item));
  }
  QStringList paths;
  for (const DiagramObject& object : chosen) {
    if (const std::optional<QByteArray> path = getFullPathForObject(object)) paths << QFile::decodeName(*path);
  }
  return paths;
}

void FileManagerActions::openFileItemsInFinder(const Objects& objects) {
  openFileItemsInFinder(pathsForFinder(objects));
}

void FileManagerActions::openFileItemsInFinder(const QStringList& paths) {
  if (paths.isEmpty()) return;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  // The reveal runs later, when the window may already be gone; QPointer then gives null instead
  // of a dangling pointer.
  QPointer<QWidget> window = windowOf(diagram_.view());
  // After the current event.
  MainThread::dispatchAsync([urls, window] { FinderReveal::revealInFinderUrls(urls, window.data()); });
}

void FileManagerActions::openItemInfoInFinder(const Objects& objects) { openItemInfoInFinder(pathsForFinder(objects)); }

void FileManagerActions::openItemInfoInFinder(const QStringList& paths) {
  if (paths.isEmpty()) return;
  FinderReveal::showInfoForPaths(paths, windowOf(diagram_.view()));
}

void FileManagerActions::openQuickLookInFinder(const std::vector<DiagramObject>& objects) {
  if (quickLookOpener_) quickLookOpener_(objects);
}

// With no visibility callback set, nothing is opened.
void FileManagerActions::openQuickLookInFinderIfVisible(const std::vector<DiagramObject>& objects) {
  if (quickLookVisible_ && quickLookVisible_()) openQuickLookInFinder(objects);
}
