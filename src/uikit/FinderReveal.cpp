#include "uikit/FinderReveal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "desktop/FileManagerReveal.h"
#include "uikit/BusyCursor.h"
#include "uikit/ZVAlert.h"

namespace {

QString revealText(const char* english) { return QCoreApplication::translate("FinderReveal", english); }

constexpr const char* kNoFileManager = "No file manager answered";
constexpr const char* kNothingShown =
    "Nothing could be shown in a file manager, and no application opened the folder instead.";
constexpr const char* kNoProperties = "The properties could not be shown: no file manager on this desktop offers them.";

// A request that came to nothing says so over the window it came from,
// rather than leaving the user waiting for a window that never opens. Until
// it has answered (a file manager that is started first, or the fallbacks,
// take seconds) the cursor shows that the application waits.
FileManagerReveal::Completion sayingWhenNotShown(QWidget* window, QString informative) {
  return [window = QPointer<QWidget>(window), informative = std::move(informative),
          busy = BusyCursor::show()](bool shown) {
    busy->end();
    if (shown || !window) return;
    const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
    alert->setMessageText(revealText(kNoFileManager));
    alert->setInformativeText(informative);
    alert->beginSheet(*window->window());
  };
}

}  // namespace

namespace FinderReveal {

void revealInFinderUrl(const QUrl& url, QWidget* window) {
  if (url.isEmpty()) return;
  revealInFinderUrls({url}, window);
}

void revealInFinderUrls(const QList<QUrl>& urls, QWidget* window) {
  if (urls.isEmpty()) return;
  FileManagerReveal::revealItems(urls, sayingWhenNotShown(window, revealText(kNothingShown)));
}

void openFileWithFinderAt(const QString& path, QWidget*) { FileManagerReveal::openItem(path); }

void showInfoForPaths(const QStringList& paths, QWidget* window) {
  FileManagerReveal::showPropertiesOfPaths(paths,
                                           sayingWhenNotShown(window, revealText(kNoProperties)));
}

}  // namespace FinderReveal
