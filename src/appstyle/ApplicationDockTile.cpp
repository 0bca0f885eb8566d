/*
 * Connects the tile to the running application: the icon is read from and written to Qt's window
 * icon, and progress goes to the shared launcher entry.
 */
#include "appstyle/ApplicationDockTile.h"

#include "desktop/LauncherEntry.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

QImage ApplicationDockTile::applicationIconImage() const {
  const QIcon icon = QGuiApplication::windowIcon();
  QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before it can be returned for a missing
  // icon.
  image.fill(Qt::transparent);
  if (icon.isNull()) return image;
  return icon.pixmap(QSize(kIconSide, kIconSide)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ApplicationDockTile::setApplicationIconImage(const QImage& image) {
  QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void ApplicationDockTile::setLauncherProgress(double progress, bool visible) {
  LauncherEntry::shared().update(progress, visible);
}
