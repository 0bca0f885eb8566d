#include "uikit/QuickLook.h"

#include "uikit/ResourceImages.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>

namespace {

// Previews are made at twice the requested size, for high-density screens.
constexpr double kScaleFactor = 2.0;
// How much of a text file a preview reads.
constexpr qint64 kTextPreviewBytes = 16 * 1024;

bool isTextFile(const QString& path) {
  return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"));
}

QString textPreview(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.read(kTextPreviewBytes));
}

QString localPath(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : QString(); }

// Whether anything lies at the path, a dangling link included.
bool itemExists(const QString& path) { return !path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink()); }

// Only what is an image by its content and name goes to the image reader:
// its SVG reader claims every gzip stream (a compressed log, a package's
// change log) and complains about each one it cannot read.
bool isImageFile(const QString& path) {
  return QMimeDatabase().mimeTypeForFile(path).name().startsWith(QLatin1String("image/"));
}

QImage imagePreview(const QString& path, const QSize& bound) {
  if (!isImageFile(path)) return QImage();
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

std::optional<QImage> thumbnailOfFileAtUrl(const QUrl& url, const QSize& pixelSize) {
  const QString path = localPath(url);
  if (!itemExists(path)) return ResourceImages::renderedImageNamed(QString::fromLatin1(kNoFileImageName), pixelSize);
  QImage image = imagePreview(path, pixelSize);
  if (image.isNull()) return std::nullopt;
  return image;
}

Preview previewOfFileAtUrl(const QUrl& url, const QSize& pixelSize) {
  const QString path = localPath(url);
  if (itemExists(path) && isTextFile(path)) return {QImage(), textPreview(path)};
  return {thumbnailOfFileAtUrl(url, pixelSize).value_or(QImage()), QString()};
}

}  // namespace QuickLook
