#include "desktop/FileManagerReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <memory>

#include "desktop/DesktopOpener.h"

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
    if (done) done(false);
    return;
  }
  QDBusMessage message = QDBusMessage::createMethodCall(
      FileManagerReveal::kService, FileManagerReveal::kPath, FileManagerReveal::kInterface, method);
  message << addressTexts(urls) << startupId;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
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

// A completion for a request made of `parts` parts: `done` runs once, after
// the last part, with whether every part succeeded.
FileManagerReveal::Completion joined(qsizetype parts, FileManagerReveal::Completion done) {
  struct Tally {
    qsizetype left;
    bool all = true;
    FileManagerReveal::Completion done;
  };
  auto tally = std::make_shared<Tally>(Tally{parts, true, std::move(done)});
  return [tally](bool succeeded) {
    tally->all = tally->all && succeeded;
    if (--tally->left == 0 && tally->done) tally->done(tally->all);
  };
}

// Refused by the file manager, the folders open through the desktop; `done`
// learns whether the file manager accepted or every folder opened.
FileManagerReveal::Completion openingOnRefusal(QList<QUrl> folders, FileManagerReveal::Completion done) {
  return [folders = std::move(folders), done = std::move(done)](bool accepted) {
    if (accepted || folders.isEmpty()) {
      if (done) done(accepted);
      return;
    }
    const FileManagerReveal::Completion opened = joined(folders.size(), done);
    for (const QUrl& folder : folders) DesktopOpener::open(folder, opened);
  };
}

void showFolderWindow(const QUrl& folder, FileManagerReveal::Completion done) {
  FileManagerReveal::showFolders({folder}, QString(), openingOnRefusal({folder}, std::move(done)));
}

void selectInTheirFolders(const QList<QUrl>& items, FileManagerReveal::Completion done) {
  FileManagerReveal::showItems(items, QString(), openingOnRefusal(parentFoldersOf(items), std::move(done)));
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
  const QUrl item = QUrl::fromLocalFile(url.toLocalFile());
  // No folder is presented as a single file here, so every folder is shown
  // with its contents.
  if (QFileInfo(item.toLocalFile()).isDir()) {
    showFolderWindow(item, {});
  } else {
    selectInTheirFolders({item}, {});
  }
}

void revealItems(const QList<QUrl>& urls, Completion shown) {
  if (urls.isEmpty()) return;
  QList<QUrl> toSelect;
  QList<QUrl> folders;
  for (const QUrl& url : urls) {
    if (isOpenableFolder(url)) {
      folders.append(url);
    } else if (!toSelect.contains(url)) {
      toSelect.append(url);
    }
  }
  const Completion part = joined(folders.size() + (toSelect.isEmpty() ? 0 : 1), std::move(shown));
  if (!toSelect.isEmpty()) selectInTheirFolders(toSelect, part);
  for (const QUrl& folder : folders) showFolderWindow(folder, part);
}

void openItem(const QString& path) {
  if (path.isEmpty()) return;
  const QUrl url = QUrl::fromLocalFile(path);
  if (QFileInfo(path).isDir()) {
    showFolderWindow(url, {});
  } else {
    DesktopOpener::open(url);
  }
}

void showPropertiesOfPaths(const QStringList& paths, Completion shown) {
  QList<QUrl> items;
  for (const QString& path : paths) {
    if (!path.isEmpty()) items.append(QUrl::fromLocalFile(path));
  }
  if (items.isEmpty()) return;
  // Opening the folders shows no properties: only the file manager's
  // answer counts.
  showItemProperties(items, QString(), [folders = parentFoldersOf(items), shown = std::move(shown)](bool accepted) {
    openingOnRefusal(folders, {})(accepted);
    if (shown) shown(accepted);
  });
}

}  // namespace FileManagerReveal
