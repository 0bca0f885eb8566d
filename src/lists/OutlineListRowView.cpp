/*
 * Paints a row's backdrop in layers, each over the one before: faint band, selection, separator
 * line. The painter's state is saved and restored around them, so the pen and antialiasing set
 * here don't reach the cells. The disabled opacity is not applied here; the caller reads it from
 * alpha().
 */
#include "lists/OutlineListRowView.h"

#include <QPainter>
#include <QPainterPath>

#include "appstyle/FigmaColor.h"

void OutlineListRowView::draw(QPainter& painter, const QRect& bounds, bool selected, bool emphasized) const {
  const QRectF rect(bounds);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  drawBackground(painter, rect);
  if (selected) drawSelection(painter, rect, emphasized);
  painter.fillRect(QRectF(rect.x(), rect.y() + rect.height() - 1, rect.width(), 1), nsColor(FigmaColor::dark_3_24percents));
  painter.restore();
}

void OutlineListRowView::drawBackground(QPainter& painter, const QRectF& rect) const {
  if (mode_ == Mode::focused || !shouldDrawBackground_) return;
  painter.fillRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height() - 1), QColor::fromRgbF(1, 1, 1, 0.04));
}

void OutlineListRowView::drawSelection(QPainter& painter, const QRectF& rect, bool emphasized) const {
  QPainterPath path;
  painter.setPen(Qt::NoPen);
  if (mode_ == Mode::focused) {
    // The half-pixel inset keeps the thin outline inside the row: at height 24 the frame ends at
    // 21.5, clear of the separator at 23. `emphasized` plays no part in this mode.
    path.addRect(QRectF(rect.x() + 0.5, rect.y() + 0.5, rect.width() - 1, rect.height() - 3));
    painter.fillPath(path, nsColor(FigmaColor::row_fill_select));
    painter.strokePath(path, QPen(nsColor(FigmaColor::blue_link), 0.5));
    return;
  }
  path.addRoundedRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height() - 1), 4, 4);
  painter.fillPath(path, nsColor(emphasized ? FigmaColor::row_fill_select : FigmaColor::row_fill_deselect));
}
