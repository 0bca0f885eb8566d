/*
 * Turns requests to show, open or inspect items into calls to the file manager, each with a
 * callback that opens folders through a replaceable opener if the call is not accepted. Folders
 * for that fallback are worked out beforehand and captured by value, since the callback may
 * outlive the caller's list.
 */
#include "operations/FinderReveal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>

#include "platform/FileManagerReveal.h"

namespace FinderReveal {
namespace {

UrlOpener& urlOpener() {
  // Built on first use and returned by reference, so setUrlOpener replaces the very object the
  // fallbacks call.
  static UrlOpener opener = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
  return opener;
}

QUrl parentFolderOf(const QUrl& url) {
  return QUrl::fromLocalFile(QFileInfo(url.toLocalFile()).absolutePath());
}

// The folders holding the items, each once, in the items' order.
QList<QUrl> parentFoldersOf(const QList<QUrl>& items) {
  QList<QUrl> parents;
  for (const QUrl& item : items) {
    const QUrl parent = parentFolderOf(item);
    // Items /a/x, /b/y and /a/z give /a, then /b, so a fallback opens no folder twice.
    if (!parents.contains(parent)) parents.append(parent);
  }
  return parents;
}

void openEachOnRefusal(QList<QUrl> folders, bool accepted) {
  if (accepted) return;
  // The opener is fetched when the answer arrives, so one set in the meantime is used.
  for (const QUrl& folder : folders) urlOpener()(folder);
}

// A folder the file manager can open as a window of its own. There are no
// bundle folders shown as single files here, so only readability counts.
bool isOpenableFolder(const QUrl& url) {
  const QFileInfo info(url.toLocalFile());
  return info.exists() && info.isDir() && info.isReadable();
}

void showFolderWindow(const QUrl& folder) {
  FileManagerReveal::showFolders({folder}, QString(),
                                 [folder](bool accepted) { openEachOnRefusal({folder}, accepted); });
}

void selectItems(const QList<QUrl>& items) {
  const QList<QUrl> parents = parentFoldersOf(items);
  FileManagerReveal::showItems(items, QString(), [parents](bool accepted) { openEachOnRefusal(parents, accepted); });
}

}  // namespace

void setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

void revealInFinderUrl(const QUrl& url, QWidget*) {
  if (url.isEmpty()) return;
  if (isOpenableFolder(url)) {
    showFolderWindow(url);
  } else {
    selectItems({url});
  }
}

void revealInFinderUrls(const QList<QUrl>& urls, QWidget*) {
  if (urls.isEmpty()) return;
  QList<QUrl> toSelect;
  for (const QUrl& url : urls) {
    if (!toSelect.contains(url)) toSelect.append(url);
  }
  QList<QUrl> folders;
  for (const QUrl& url : urls) {
    if (!isOpenableFolder(url)) continue;
    // One removal is enough, as toSelect holds each address once. For a readable folder D and a
    // file f, f stays to be selected and D gets a window.
    toSelect.removeOne(url);
    folders.append(url);
  }
  if (!toSelect.isEmpty()) selectItems(toSelect);
  for (const QUrl& folder : folders) showFolderWindow(folder);
}

void openFileWithFinderAt(const QString& path, QWidget*) {
  if (path.isEmpty()) return;
  const QUrl url = QUrl::fromLocalFile(path);
  // Readability is not asked here, unlike in isOpenableFolder: an unreadable folder still goes to
  // the file manager.
  if (QFileInfo(path).isDir()) {
    showFolderWindow(url);
  } else {
    urlOpener()(url);
  }
}

void showInfoForPaths(const QStringList& paths, QWidget*) {
  QList<QUrl> items;
  for (const QString& path : paths) {
    if (!path.isEmpty()) items.append(QUrl::fromLocalFile(path));
  }
  if (items.isEmpty()) return;
  // The fallback cannot show properties, so it opens the folders holding the items, even for an
  // item that is itself a folder.
  const QList<QUrl> parents = parentFoldersOf(items);
  FileManagerReveal::showItemProperties(items, QString(),
                                        [parents](bool accepted) { openEachOnRefusal(parents, accepted); });
}

}  // namespace FinderReveal
