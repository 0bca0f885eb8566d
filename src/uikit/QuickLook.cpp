#include "uikit/QuickLook.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

namespace {

// Previews are made at twice the requested size, for high-density screens.
constexpr double kScaleFactor = 2.0;

QImage imagePreview(const QString& path, const QSize& bound) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  if (!reader.canRead()) return QImage();
  QSize imageSize = reader.size();
  if (imageSize.isValid() && (imageSize.width() > bound.width() || imageSize.height() > bound.height())) {
    reader.setScaledSize(imageSize.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  return reader.read();
}

QImage iconPreview(const QString& path, const QSize& bound) {
  QIcon icon = QFileIconProvider().icon(QFileInfo(path));
  if (icon.isNull()) return QImage();
  return icon.pixmap(bound).toImage();
}

}  // namespace

namespace QuickLook {

QImage noFileImage(const QSize& size) {
  QIcon icon = QIcon::fromTheme(QStringLiteral("image-missing"));
  if (icon.isNull()) icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
  return icon.pixmap(size).toImage();
}

QImage imageWithPreviewOfFileAtUrl(const QUrl& url, const QSize& size, bool asIcon) {
  QSize bound = size * kScaleFactor;
  QString path = url.isLocalFile() ? url.toLocalFile() : QString();
  if (path.isEmpty() || !QFileInfo::exists(path)) return noFileImage(bound);
  QImage preview = imagePreview(path, bound);
  if (preview.isNull()) preview = iconPreview(path, bound);
  return preview;
}

}  // namespace QuickLook
