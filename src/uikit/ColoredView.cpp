/*
 * Paints a background and border along one shared path. Setters store their value and call
 * update(), which only schedules a repaint, so several changes in a row can end in one paint. The
 * path is built anew from the current size and settings at each paint.
 */
#include "uikit/ColoredView.h"

#include "uikit/BorderGeometry.h"
#include "uikit/RoundedRectPath.h"

#include <QPainter>

ColoredView::ColoredView(QWidget* parent) : QWidget(parent) {}

void ColoredView::setBackgroundColor(std::optional<QColor> color) {
  backgroundColor_ = std::move(color);
  update();
}

void ColoredView::setBorderColor(std::optional<QColor> color) {
  borderColor_ = std::move(color);
  update();
}

void ColoredView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void ColoredView::setMaskedCorners(unsigned corners) {
  maskedCorners_ = corners;
  update();
}

void ColoredView::setBorderWidth(double width) {
  borderWidth_ = width;
  update();
}

QPainterPath ColoredView::drawingPath() const {
  const auto rect = BorderGeometry::strokeRect(size(), borderWidth_);
  if (maskedCorners_ == 15) return BorderGeometry::roundedPath(rect, cornerRadius_);
  // A corner whose bit is missing gets radius 0: a mask of 5 (1 + 4) rounds the two left corners
  // only.
  const auto radius = [this](unsigned corner) { return (maskedCorners_ & corner) ? cornerRadius_ : 0.0; };
  QPainterPath path = makeRoundedRectPath(rect, radius(4), radius(8), radius(2), radius(1));
  // Closing the path joins the border's end to its start.
  path.closeSubpath();
  return path;
}

void ColoredView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!borderColor_ && !backgroundColor_) return;
  const QPainterPath path = drawingPath();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The fill goes first, because the border straddles the path and its inner half must lie over
  // the fill.
  if (backgroundColor_) painter.fillPath(path, *backgroundColor_);
  if (borderColor_) painter.strokePath(path, BorderGeometry::strokePen(*borderColor_, borderWidth_));
}
