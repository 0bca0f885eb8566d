/*
 * Renders the icon once at its natural size, then draws it as three vertical slices, each
 * stretched to the full height of the target.
 */
#include "uikit/ThreeSliceImage.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace ThreeSliceImage {

void paint(QPainter& painter, const QIcon& image, QSizeF naturalSize, const QRect& target, double capWidth) {
  if (image.isNull() || target.isEmpty() || naturalSize.isEmpty()) return;
  // The device's ratio gives a sharp picture on high-density screens.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QSize natural(static_cast<int>(std::ceil(naturalSize.width())), static_cast<int>(std::ceil(naturalSize.height())));
  const QPixmap picture = image.pixmap(natural, ratio);
  if (picture.isNull()) return;
  // In the picture's own pixels, which may be more than its points.
  const double scale = picture.width() / naturalSize.width();
  // Halving the smaller width keeps the two ends from overlapping. For a 20 point picture rendered
  // 40 pixels wide, capWidth 8 and a 100 point target, cap is 8 and sourceCap 16, so the middle 8
  // pixels cover 84 points.
  const double cap = std::min(capWidth, std::min(naturalSize.width(), double(target.width())) / 2);
  const double sourceCap = cap * scale;
  const double height = picture.height();
  const QRectF full(target);
  painter.drawPixmap(QRectF(full.left(), full.top(), cap, full.height()), picture, QRectF(0, 0, sourceCap, height));
  painter.drawPixmap(QRectF(full.left() + cap, full.top(), full.width() - 2 * cap, full.height()), picture,
                     QRectF(sourceCap, 0, picture.width() - 2 * sourceCap, height));
  painter.drawPixmap(QRectF(full.right() - cap, full.top(), cap, full.height()), picture,
                     QRectF(picture.width() - sourceCap, 0, sourceCap, height));
}

}  // namespace ThreeSliceImage
