/*
 * Measures, tints and filters icons by going through their bitmaps one at a time and collecting
 * the results in a new icon.
 */
#include "uikit/ImageExtensions.h"

#include <QPainter>
#include <QPixmap>

namespace ImageExtensions {
namespace {

// The bitmap of `pixelSize` pixels, drawn at the natural size.
QPixmap bitmapOf(const QIcon& image, const QSize& pixelSize) {
  const QSizeF natural = size(image);
  // A 32-pixel bitmap of an image 16 wide gives a ratio of 2. An image without width uses 1, which
  // avoids dividing by zero.
  const qreal ratio = natural.width() > 0 ? pixelSize.width() / natural.width() : 1.0;
  return image.pixmap(natural.toSize(), ratio);
}

}  // namespace

QSizeF size(const QIcon& image) {
  if (image.isNull()) return QSizeF();
  // The box of 16384 a side is meant to exceed the image, so that it is not shrunk to fit.
  return QSizeF(image.actualSize(QSize(1 << 14, 1 << 14)));
}

QIcon tinted(const QIcon& image, const QColor& color) {
  if (!image.isMask()) return image;
  QIcon result;
  for (const QSize& pixelSize : image.availableSizes()) {
    QPixmap bitmap = bitmapOf(image, pixelSize);
    QPainter painter(&bitmap);
    // SourceIn keeps the bitmap's alpha and replaces only its colour, so soft edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(bitmap.deviceIndependentSize())), color);
    painter.end();
    result.addPixmap(bitmap);
  }
  result.setIsMask(false);
  return result;
}

QIcon withRepresentations(const QIcon& image, int pixelWidth, int pixelHeight) {
  QIcon result;
  for (const QSize& pixelSize : image.availableSizes()) {
    if (pixelSize == QSize(pixelWidth, pixelHeight)) result.addPixmap(bitmapOf(image, pixelSize));
  }
  if (result.isNull()) return image;
  // The new icon does not take over the mask flag from its bitmaps, so it is copied.
  result.setIsMask(image.isMask());
  return result;
}

}  // namespace ImageExtensions
