/*
 * Paints a layer tree recursively, parents before their sublayers, with all values taken at one
 * given time. Position and opacity build up in the painter's state, which each call saves and
 * restores.
 */
#include "uikit/LayerPainter.h"

#include "uikit/AnimationLayer.h"

#include <QPainter>
#include <QPixmap>

namespace LayerPainter {
namespace {

// The contents scaled to fit the frame, aspect kept, centred.
void drawContents(QPainter& painter, const QIcon& contents, const QRectF& frame) {
  if (contents.isNull() || frame.isEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QSize natural = contents.actualSize(QSize(4096, 4096));
  if (natural.isEmpty()) return;
  // Contents of 200 by 100 in a 50 by 50 frame become 50 by 25, placed 12.5 below the frame's top.
  const QSizeF fitted = QSizeF(natural).scaled(frame.size(), Qt::KeepAspectRatio);
  const QRectF target(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  // A very thin fit can round to 0 pixels, so each side is kept at 1 or more.
  const QPixmap pixmap = contents.pixmap(fitted.toSize().expandedTo(QSize(1, 1)), ratio);
  painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

}  // namespace

void paint(QPainter& painter, const AnimationLayer& layer, double time) {
  const double opacity = layer.presentedValue(QStringLiteral("opacity"), time);
  // A fully transparent layer hides its sublayers too.
  if (opacity <= 0) return;
  const QRectF frame = layer.presentedFrame(time);
  painter.save();
  painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
  drawContents(painter, layer.contents(), frame);
  // The frame is in the parent's coordinates, so the shift comes after the layer's own contents
  // and before its sublayers.
  painter.translate(frame.topLeft());
  for (const auto& sublayer : layer.sublayers()) paint(painter, *sublayer, time);
  painter.restore();
}

}  // namespace LayerPainter
