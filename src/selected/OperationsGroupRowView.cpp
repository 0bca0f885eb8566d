/*
 * Fills the card behind a section header. The plain and the selected look share one shape and
 * differ only in colour.
 */
#include "selected/OperationsGroupRowView.h"

#include <QMarginsF>
#include <QPainter>

#include "appstyle/FigmaColor.h"
#include "appstyle/VSLDrawer.h"

namespace {
constexpr double kGroupCardRadius = 8;

// The antialiasing hint is set between save and restore, so it does not carry over to what is
// painted next.
void drawGroupCard(QPainter& painter, const QRect& bounds, FigmaColor color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  VSLDrawer::fillRoundedPath(painter, QRectF(bounds), nsColor(color), QMarginsF(24, 2, 24, 2), kGroupCardRadius);
  painter.restore();
}
}  // namespace

void OperationsGroupRowView::drawBackgroundInRect(QPainter& painter, const QRect& bounds) {
  drawGroupCard(painter, bounds, FigmaColor::dark_3_24percents);
}

void OperationsGroupRowView::drawSelectionInRect(QPainter& painter, const QRect& bounds) {
  drawGroupCard(painter, bounds, FigmaColor::dark_select);
}
