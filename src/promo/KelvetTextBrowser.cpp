#include "promo/KelvetTextBrowser.h"

#include "platform/DesktopOpener.h"
#include "platform/NetworkAccessFactory.h"

#include <QFile>
#include <QKeyEvent>

namespace {

// Resources are small images and style sheets; nothing bigger is read.
constexpr qint64 kMaxResourceBytes = 4 * 1024 * 1024;

}  // namespace

KelvetTextBrowser::KelvetTextBrowser(QWidget* parent) : QTextBrowser(parent) {
  setReadOnly(true);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  connect(this, &QTextBrowser::anchorClicked, this, &KelvetTextBrowser::openLink);
}

QVariant KelvetTextBrowser::loadResource(int, const QUrl& name) {
  // A refusal is an empty answer, never a null one: on a null answer the
  // document goes on to read local files itself.
  const QVariant refused = QByteArray();
  if (name.scheme() != QLatin1String("qrc") || !name.host().isEmpty()) return refused;
  QFile resource(QLatin1Char(':') + name.path());
  if (!resource.open(QIODevice::ReadOnly) || resource.size() > kMaxResourceBytes) return refused;
  return resource.readAll();
}

bool KelvetTextBrowser::isOpenableLink(const QUrl& link) { return NetworkAccessFactory::isAllowedAddress(link); }

void KelvetTextBrowser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void KelvetTextBrowser::openLink(const QUrl& link) {
  if (isOpenableLink(link)) DesktopOpener::open(link);
}
