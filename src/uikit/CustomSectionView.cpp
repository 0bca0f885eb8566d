/*
 * Paints a rounded, filled box and then strokes its outline over it. The setters store a value and
 * ask for a repaint, and paintEvent() works everything out afresh from the stored values. The
 * border width counts twice: as the inset of the fill and as the width of the pen.
 */
#include "uikit/CustomSectionView.h"

#include <QPainter>
#include <QPainterPath>

void CustomSectionView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void CustomSectionView::setBackgroundColor(const QColor& color) {
  backgroundColor_ = color;
  update();
}

void CustomSectionView::setBorderWidth(double width) {
  borderWidth_ = width;
  update();
}

void CustomSectionView::setBorderColor(const QColor& color) {
  borderColor_ = color;
  update();
}

QRectF CustomSectionView::fillRect() const {
  // With a border of 0.5, a view of 100 by 40 is filled from (0.5, 0.5) over 99 by 39.
  return QRectF(rect()).adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
}

void CustomSectionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath fill;
  fill.addRoundedRect(fillRect(), cornerRadius_, cornerRadius_);
  painter.fillPath(fill, backgroundColor_);
  // A pen of width 0 would be a one-pixel cosmetic line in Qt.
  if (borderWidth_ <= 0) return;
  painter.setPen(QPen(borderColor_, borderWidth_));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
}
