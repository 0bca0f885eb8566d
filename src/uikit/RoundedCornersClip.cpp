/*
 * Builds a widget mask from a rounded rectangle and builds it again at each resize, which it sees
 * as an event filter on the view. The clip is a child object of the view, so the view deletes it.
 * install() also applies the mask at once, since a view that already has its size may get no
 * resize event.
 */
#include "uikit/RoundedCornersClip.h"

#include "uikit/CompositingManager.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <utility>

RoundedCornersClip::RoundedCornersClip(QWidget& view, double radius, int corners)
    : QObject(&view), radius_(radius), corners_(corners) {}

void RoundedCornersClip::install(QWidget& view, double radius, int corners) {
  auto* clip = new RoundedCornersClip(view, radius, corners);
  view.installEventFilter(clip);
  clip->apply(view);
}

void RoundedCornersClip::installOnWindowWithoutCompositing(QWidget& window, double radius) {
  if (CompositingManager::shared()->isRunning()) return;
  install(window, radius);
}

bool RoundedCornersClip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) apply(*static_cast<QWidget*>(watched));
  return false;
}

void RoundedCornersClip::apply(QWidget& view) const {
  const QRectF bounds = view.rect();
  if (bounds.isEmpty()) {
    view.clearMask();
    return;
  }
  // A rounded rectangle, with the square corners added back where the
  // corner is not rounded.
  const double radius = std::min({radius_, bounds.width() / 2, bounds.height() / 2});
  QPainterPath shape;
  shape.addRoundedRect(bounds, radius, radius);
  const QSizeF corner(radius, radius);
  const std::pair<int, QPointF> squares[] = {
      {topLeft, bounds.topLeft()},
      {topRight, QPointF(bounds.right() - radius, bounds.top())},
      {bottomLeft, QPointF(bounds.left(), bounds.bottom() - radius)},
      {bottomRight, QPointF(bounds.right() - radius, bounds.bottom() - radius)},
  };
  for (const auto& [which, origin] : squares) {
    // With corners 3 (both top ones) the two bottom squares are united with the shape, which
    // leaves the bottom corners square.
    if (!(corners_ & which)) {
      QPainterPath square;
      square.addRect(QRectF(origin, corner));
      shape = shape.united(square);
    }
  }
  view.setMask(QRegion(shape.toFillPolygon().toPolygon()));
}
