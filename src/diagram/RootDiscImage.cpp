/*
 * Renders the disc into one static image and copies that image on later paints, calling the paint
 * callback again when a key no longer matches. draw builds the key from radius, margin, pixel
 * ratio, subpixel offset and look. There is a single slot, so two discs drawn in turn with
 * different keys replace each other's image.
 */
#include "diagram/RootDiscImage.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

struct Key {
  // Negative, so the initial key cannot match: draw leaves early for r0 <= 0.
  double r0 = -1.0;
  double margin = 0.0;
  qreal ratio = 0.0;
  QPointF subpixel;
  RootDiscImage::Look look;
  bool operator==(const Key&) const = default;
};

struct Cache {
  Key key;
  QImage image;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

}  // namespace

void RootDiscImage::draw(QPainter& painter, QPointF center, double r0, double margin, const Look& look,
                         const PaintDisc& paint) {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  if (!painter.transform().isIdentity() || r0 <= 0.0) {
    paint(painter, center);
    return;
  }
  const double half = r0 + margin;
  // The disc's top left corner in device pixels, split into a whole-pixel
  // origin and the fraction the disc is painted at inside the image.
  const QPointF corner = (center - QPointF(half, half)) * ratio;
  const QPointF origin(std::floor(corner.x()), std::floor(corner.y()));
  const Key key{r0, margin, ratio, corner - origin, look};
  Cache& cached = cache();
  if (!(cached.key == key) || cached.image.isNull()) {
    // With half 109 and ratio 2 this is 436 + 2; the spare pixels take the subpixel shift of under
    // one pixel.
    const int side = static_cast<int>(std::ceil(2.0 * half * ratio)) + 2;
    cached.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    cached.image.setDevicePixelRatio(ratio);
    cached.image.fill(Qt::transparent);
    QPainter imagePainter(&cached.image);
    imagePainter.setRenderHints(painter.renderHints());
    // The callback is not in the key, so its output must depend on the key's fields alone.
    paint(imagePainter, (key.subpixel) / ratio + QPointF(half, half));
    cached.key = key;
  }
  painter.save();
  painter.resetTransform();
  painter.drawImage(QPointF(origin / ratio), cached.image);
  painter.restore();
}
