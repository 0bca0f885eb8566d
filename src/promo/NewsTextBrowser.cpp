/*
 * Sends clicked links out of the news view: the constructor turns off the view's own navigation,
 * so a click only emits anchorClicked, and openLink passes the address to the desktop if
 * isOpenableLink accepts it.
 */
#include "promo/NewsTextBrowser.h"

#include "platform/DesktopOpener.h"
#include "platform/NetworkAccessFactory.h"

#include <QtDebug>

NewsTextBrowser::NewsTextBrowser(QWidget* parent) : QTextBrowser(parent) {
  setReadOnly(true);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(this, &QTextBrowser::anchorClicked, this, &NewsTextBrowser::openLink);
}

QVariant NewsTextBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() != QLatin1String("qrc")) return {};
  return QTextBrowser::loadResource(type, name);
}

bool NewsTextBrowser::isOpenableLink(const QUrl& link) { return NetworkAccessFactory::isAllowedAddress(link); }

void NewsTextBrowser::openLink(const QUrl& link) {
  if (!isOpenableLink(link)) return;
  // The outcome arrives in a callback, and a failure is only logged.
  DesktopOpener::open(link, [](bool opened) {
    if (!opened) qWarning("News: the browser did not open the link");
  });
}
