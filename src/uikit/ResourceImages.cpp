#include "uikit/ResourceImages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerCompiledResources() {
  Q_INIT_RESOURCE(uikit);
  Q_INIT_RESOURCE(images);
}

namespace ResourceImages {
namespace {

const QString kApplicationImages = QStringLiteral(":/images/");
const QString kPackageImages = QStringLiteral(":/ZVCocoaPackage/");

void ensureRegistered() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerCompiledResources();
    // The toolkit cannot work without its own images.
    if (!QDir(kPackageImages).exists()) qFatal("unable to find bundle named ZVCocoaPackage_ZVCocoaPackage");
  });
}

// The file of an image, or an empty string.
QString fileOf(const QString& folder, const QString& name) {
  for (const char* extension : {".svg", ".png"}) {
    const QString path = folder + name + QLatin1String(extension);
    if (QFile::exists(path)) return path;
  }
  return QString();
}

QPixmap renderedSvg(QSvgRenderer& renderer, qreal ratio) {
  QPixmap pixmap(renderer.defaultSize() * ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// Whether a screen shows more than one device pixel per point, so that a
// drawing's 2x bitmap is worth its (fourfold) rendering.
bool screensNeedDoubleBitmaps() { return qGuiApp && qGuiApp->devicePixelRatio() > 1.0; }

QIcon load(const QString& path, const QString& name) {
  QIcon icon;
  if (path.endsWith(QLatin1String(".svg"))) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return QIcon();
    // A painter of ratio 1 takes the 1x bitmap whatever else the image holds.
    icon.addPixmap(renderedSvg(renderer, 1.0));
    if (screensNeedDoubleBitmaps()) icon.addPixmap(renderedSvg(renderer, 2.0));
  } else {
    const QPixmap pixmap(path);
    if (pixmap.isNull()) return QIcon();
    icon.addPixmap(pixmap);
  }
  icon.setIsMask(name.endsWith(QLatin1String("Template")));
  return icon;
}

QIcon cachedImage(const QString& folder, const QString& name) {
  ensureRegistered();
  static QHash<QString, QIcon> cache;
  // A drawing kept before a high-density screen came is drawn again for it.
  const QString key = folder + name + (screensNeedDoubleBitmaps() ? QStringLiteral("@2x") : QString());
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const QString path = fileOf(folder, name);
  const QIcon icon = path.isEmpty() ? QIcon() : load(path, name);
  if (!icon.isNull()) cache.insert(key, icon);
  return icon;
}

}  // namespace

QIcon imageNamed(const QString& name) {
  return cachedImage(kApplicationImages, name);
}

QIcon packageImage(const QString& name) {
  return cachedImage(kPackageImages, name);
}

QIcon imageInFolder(const QString& folder, const QString& name) {
  return cachedImage(folder, name);
}

bool drawImageNamed(QPainter& painter, const QString& name, const QRectF& rect) {
  ensureRegistered();
  const QString path = fileOf(kApplicationImages, name);
  if (path.isEmpty()) return false;
  if (path.endsWith(QLatin1String(".svg"))) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return false;
    renderer.render(&painter, rect);
    return true;
  }
  painter.drawPixmap(rect, QPixmap(path), QRectF());
  return true;
}

QImage renderedImageNamed(const QString& name, const QSize& size) {
  ensureRegistered();
  const QString path = fileOf(kApplicationImages, name);
  if (path.isEmpty() || size.isEmpty()) return QImage();
  QImageReader reader(path);
  const QSize natural = reader.size();
  if (natural.isValid()) reader.setScaledSize(natural.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  return reader.read();
}

}  // namespace ResourceImages
