/*
 * Turns requests to show, select or inspect files into D-Bus calls to the file manager, falling
 * back on DesktopOpener. The higher-level functions sort local items into folders to open and
 * items to select, then go through showFolders, showItems or showItemProperties, which all end in
 * call(). The completion built by openingOnRefusal carries the fallback: it opens the folders
 * concerned when the call is refused. Nothing here waits for the reply.
 */
#include "platform/FileManagerReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>

#include "platform/DesktopOpener.h"

namespace {

QStringList addressTexts(const QList<QUrl>& urls) {
  QStringList texts;
  for (const QUrl& url : urls) texts.append(url.toString(QUrl::FullyEncoded));
  return texts;
}

void call(const QString& method, const QList<QUrl>& urls, const QString& startupId,
          const FileManagerReveal::Completion& done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    // Without a bus the completion runs at once, before call() returns, not later from the event
    // loop.
    if (done) done(false);
    return;
  }
  QDBusMessage message = QDBusMessage::createMethodCall(
      FileManagerReveal::kService, FileManagerReveal::kPath, FileManagerReveal::kInterface, method);
  message << addressTexts(urls) << startupId;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
  // The watcher has no parent, so this handler must dispose of it; deleteLater is needed because
  // the watcher is still emitting the signal.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [done](QDBusPendingCallWatcher* finished) {
                     bool accepted = !finished->isError();
                     finished->deleteLater();
                     if (done) done(accepted);
                   });
}

// The folder that holds a local item; a trailing slash does not make the
// item its own folder.
QUrl parentFolderOf(const QUrl& item) {
  // For "/srv/docs/" the slash is cut first, which gives "/srv"; with it, QFileInfo would answer
  // "/srv/docs". The root keeps its one slash.
  QString path = item.toLocalFile();
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return QUrl::fromLocalFile(QFileInfo(path).absolutePath());
}

// The folders holding the items, each once, in the items' order.
QList<QUrl> parentFoldersOf(const QList<QUrl>& items) {
  QList<QUrl> parents;
  for (const QUrl& item : items) {
    const QUrl parent = parentFolderOf(item);
    if (!parents.contains(parent)) parents.append(parent);
  }
  return parents;
}

FileManagerReveal::Completion openingOnRefusal(QList<QUrl> folders) {
  // The completion owns its list of folders, because the reply can arrive after the caller has
  // returned.
  return [folders = std::move(folders)](bool accepted) {
    if (accepted) return;
    for (const QUrl& folder : folders) DesktopOpener::open(folder);
  };
}

void showFolderWindow(const QUrl& folder) {
  FileManagerReveal::showFolders({folder}, QString(), openingOnRefusal({folder}));
}

void selectInTheirFolders(const QList<QUrl>& items) {
  FileManagerReveal::showItems(items, QString(), openingOnRefusal(parentFoldersOf(items)));
}

// A folder the file manager can open as a window of its own. There are no
// bundle folders shown as single files here, so only readability counts.
bool isOpenableFolder(const QUrl& url) {
  const QFileInfo info(url.toLocalFile());
  return info.exists() && info.isDir() && info.isReadable();
}

}  // namespace

namespace FileManagerReveal {

void showFolders(const QList<QUrl>& folders, const QString& startupId, Completion done) {
  call(QStringLiteral("ShowFolders"), folders, startupId, done);
}

void showItems(const QList<QUrl>& items, const QString& startupId, Completion done) {
  call(QStringLiteral("ShowItems"), items, startupId, done);
}

void showItemProperties(const QList<QUrl>& items, const QString& startupId, Completion done) {
  call(QStringLiteral("ShowItemProperties"), items, startupId, done);
}

void openInFinderColumnView(const QUrl& url) {
  if (!url.isLocalFile()) return;
  // Rebuilding the address from its path drops any query or fragment.
  const QUrl item = QUrl::fromLocalFile(url.toLocalFile());
  // No folder is presented as a single file here, so every folder is shown
  // with its contents.
  if (QFileInfo(item.toLocalFile()).isDir()) {
    showFolderWindow(item);
  } else {
    selectInTheirFolders({item});
  }
}

void revealItems(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  QList<QUrl> toSelect;
  QList<QUrl> folders;
  for (const QUrl& url : urls) {
    // A folder that cannot be read is selected in its parent, like a file.
    if (isOpenableFolder(url)) {
      folders.append(url);
    } else if (!toSelect.contains(url)) {
      toSelect.append(url);
    }
  }
  // The items to select share one call, while each folder gets its own, so a refusal opens only
  // the folder it concerns.
  if (!toSelect.isEmpty()) selectInTheirFolders(toSelect);
  for (const QUrl& folder : folders) showFolderWindow(folder);
}

void openItem(const QString& path) {
  if (path.isEmpty()) return;
  const QUrl url = QUrl::fromLocalFile(path);
  // isDir follows links, so a link to a folder opens as a folder window.
  if (QFileInfo(path).isDir()) {
    showFolderWindow(url);
  } else {
    DesktopOpener::open(url);
  }
}

void showPropertiesOfPaths(const QStringList& paths) {
  QList<QUrl> items;
  for (const QString& path : paths) {
    if (!path.isEmpty()) items.append(QUrl::fromLocalFile(path));
  }
  if (items.isEmpty()) return;
  showItemProperties(items, QString(), openingOnRefusal(parentFoldersOf(items)));
}

}  // namespace FileManagerReveal
