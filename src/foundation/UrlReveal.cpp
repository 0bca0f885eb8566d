#include "foundation/UrlReveal.h"

#include "foundation/StringPaths.h"
#include "platform/FileManagerReveal.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

void openThroughDesktopUnlessAccepted(bool accepted, const QUrl& folder) {
  if (!accepted) QDesktopServices::openUrl(folder);
}

}  // namespace

namespace UrlReveal {

void openInFinderColumnView(const QUrl& url) {
  if (!url.isLocalFile()) return;
  QString path = url.toLocalFile();
  QUrl item = QUrl::fromLocalFile(path);
  // No folder is presented as a single file here, so every folder is shown
  // with its contents.
  if (QFileInfo(path).isDir()) {
    FileManagerReveal::showFolders({item}, QString(), [item](bool accepted) {
      openThroughDesktopUnlessAccepted(accepted, item);
    });
    return;
  }
  QUrl parent = QUrl::fromLocalFile(StringPaths::deletingLastPathComponent(path));
  FileManagerReveal::showItems({item}, QString(), [parent](bool accepted) {
    openThroughDesktopUnlessAccepted(accepted, parent);
  });
}

}  // namespace UrlReveal
