#include "uikit/FinderReveal.h"

#include "platform/FileManagerReveal.h"

namespace FinderReveal {

void revealInFinderUrl(const QUrl& url, QWidget*) {
  if (url.isEmpty()) return;
  FileManagerReveal::revealItems({url});
}

void revealInFinderUrls(const QList<QUrl>& urls, QWidget*) { FileManagerReveal::revealItems(urls); }

void openFileWithFinderAt(const QString& path, QWidget*) { FileManagerReveal::openItem(path); }

void showInfoForPaths(const QStringList& paths, QWidget*) { FileManagerReveal::showPropertiesOfPaths(paths); }

}  // namespace FinderReveal
