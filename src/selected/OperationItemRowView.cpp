/*
 * Paints the rounded card of an item row in its plain and its selected look. Both looks fill and
 * stroke one path, built from cardRect, so a row keeps its outline when the selection changes.
 */
#include "selected/OperationItemRowView.h"

#include <QPainter>
#include <QPainterPath>

#include "appstyle/FigmaColor.h"

namespace {
constexpr double kItemCardRadius = 12;
constexpr double kItemCardLineWidth = 0.5;

QPainterPath itemCardPath(const QRect& bounds) {
  QPainterPath path;
  path.addRoundedRect(OperationItemRowView::cardRect(bounds), kItemCardRadius, kItemCardRadius);
  return path;
}
}  // namespace

// The quarter beyond 24 and 2 is half the 0.5 hairline: the stroke lies astride the path, so its
// outer edge falls on 24 and 2. A row of 400 by 68 gives a card of 351.5 by 63.5.
QRectF OperationItemRowView::cardRect(const QRect& bounds) {
  return QRectF(bounds).adjusted(24.25, 2.25, -24.25, -2.25);
}

void OperationItemRowView::drawSelectionInRect(QPainter& painter, const QRect& bounds) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = itemCardPath(bounds);
  painter.fillPath(path, nsColor(FigmaColor::dark_select));
  painter.strokePath(path, QPen(nsColor(FigmaColor::light_2_32percents), kItemCardLineWidth));
  painter.restore();
}

void OperationItemRowView::drawBackgroundInRect(QPainter& painter, const QRect& bounds) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = itemCardPath(bounds);
  painter.fillPath(path, nsColor(FigmaColor::dark_row_state));
  painter.strokePath(path, QPen(nsColor(FigmaColor::stroke_3_20percents_layer0), kItemCardLineWidth));
  // A second, dark hairline over the light one gives the border its depth.
  painter.strokePath(path, QPen(nsColor(FigmaColor::stroke_3_20percents_layer1), kItemCardLineWidth));
  painter.restore();
}
