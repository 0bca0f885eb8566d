#include "promo/ConfinedTextBrowser.h"

#include "desktop/DesktopOpener.h"
#include "network/NetworkAccessFactory.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTextDocument>

namespace {

// Resources are small images and style sheets; nothing bigger is read.
constexpr qint64 kMaxResourceBytes = 4 * 1024 * 1024;

}  // namespace

ConfinedTextBrowser::ConfinedTextBrowser(QWidget* parent) : QTextBrowser(parent) {
  setReadOnly(true);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(this, &QTextBrowser::anchorClicked, this, &ConfinedTextBrowser::openLink);
}

QVariant ConfinedTextBrowser::loadResource(int type, const QUrl& name) {
  // A refusal is never a null answer: on one the document goes on to read
  // local files itself. An image refused with empty bytes is not enough
  // either, since the image loader then opens the name as a path, so a
  // refused image is a transparent pixel.
  const QVariant refused = type == QTextDocument::ImageResource ? QVariant(refusedImage()) : QVariant(QByteArray());
  if (name.scheme() != QLatin1String("qrc") || !name.host().isEmpty()) return refused;
  QFile resource(QLatin1Char(':') + name.path());
  if (!resource.open(QIODevice::ReadOnly) || resource.size() > kMaxResourceBytes) return refused;
  return resource.readAll();
}

QImage ConfinedTextBrowser::refusedImage() {
  QImage pixel(1, 1, QImage::Format_ARGB32);
  pixel.fill(Qt::transparent);
  return pixel;
}

bool ConfinedTextBrowser::isOpenableLink(const QUrl& link) { return NetworkAccessFactory::isAllowedAddress(link); }

void ConfinedTextBrowser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void ConfinedTextBrowser::openLink(const QUrl& link) {
  if (!isOpenableLink(link)) return;
  DesktopOpener::open(link, [](bool opened) {
    if (!opened) qWarning("The browser did not open the link.");
  });
}
