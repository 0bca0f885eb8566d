/*
 * Keeps one hover row in step between the row view, the delegate and the painted outline. The
 * pointer methods work out a row and hand it to setHiglightedRow, the single place where it
 * changes; draw only reads it.
 */
#include "lists/TableViewHighlightController.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include "lists/TableViewHighlightControllerDelegate.h"
#include "uikit/HoverableTableRowView.h"

TableViewHighlightController::TableViewHighlightController(QAbstractItemView& tableView,
                                                           TableViewHighlightControllerDelegate& delegate)
    : tableView_(tableView), delegate_(delegate), rows_(new HoverableTableRowView(tableView, false)) {}

// The guarded pointer is null if the row view was destroyed earlier, and deleting null does
// nothing.
TableViewHighlightController::~TableViewHighlightController() { delete rows_.data(); }

void TableViewHighlightController::updateTrackingArea() { tableView_.viewport()->setMouseTracking(true); }

void TableViewHighlightController::setHiglightedRow(int row) {
  // Every negative row becomes -1, so going from -1 to -5 counts as no change.
  row = row < 0 ? -1 : row;
  if (row == higlightedRow_) return;
  // Stored before the delegate is told, so a delegate that asks for the row gets the new one, and
  // setting the same row again from there returns at once.
  higlightedRow_ = row;
  if (rows_) rows_->setHoveredRow(row);
  delegate_.tableViewHighlightController(*this, row);
}

bool TableViewHighlightController::mouseEntered(const QPointF& viewportPoint) {
  setHiglightedRow(rows_ ? rows_->rowAt(viewportPoint.toPoint()) : -1);
  return true;
}

bool TableViewHighlightController::mouseExited() {
  setHiglightedRow(-1);
  return true;
}

bool TableViewHighlightController::mouseMoved(const QPointF& viewportPoint) {
  // While a button is held, moves can arrive from outside the viewport.
  const bool inside = tableView_.viewport()->rect().contains(viewportPoint.toPoint());
  setHiglightedRow(inside && rows_ ? rows_->rowAt(viewportPoint.toPoint()) : -1);
  return inside;
}

void TableViewHighlightController::draw(QPainter& painter) const {
  if (higlightedRow_ < 0 || !rows_) return;
  const QRect row = rows_->rowRect(higlightedRow_);
  if (row.isEmpty()) return;
  QPainterPath outline;
  // A row at y 40, 200 wide and 20 high, gets an outline from (0.5, 40.5) to (199.5, 58.5).
  outline.addRoundedRect(QRectF(0.5, row.y() + 0.5, row.width() - 1, row.height() - 2), 2, 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 0.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
  painter.restore();
}
