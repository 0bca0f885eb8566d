/*
 * Tracks the table row under the pointer and repaints rows as it changes. Viewport events are
 * turned into a row by rowAt() and stored through setHoveredRow(), which updates the affected
 * areas and then emits the signal. The table is held by a guarded pointer, so calls made after it
 * is gone find no row.
 */
#include "uikit/HoverableTableRowView.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>

HoverableTableRowView::HoverableTableRowView(QAbstractItemView& table, bool followsPointer)
    : QObject(&table), table_(&table) {
  // Without mouse tracking, Qt sends moves only while a button is pressed. It is switched on even
  // when no filter is installed.
  table.viewport()->setMouseTracking(true);
  if (followsPointer) table.viewport()->installEventFilter(this);
}

HoverableTableRowView::~HoverableTableRowView() {
  // The tracker is a child of the table, so it may be destroyed during the table's own
  // destruction, when the pointer is already null.
  if (table_) table_->viewport()->removeEventFilter(this);
}

QRect HoverableTableRowView::rowRect(int row) const {
  if (!table_ || row < 0 || !table_->model()) return QRect();
  const QModelIndex index = table_->model()->index(row, 0, table_->rootIndex());
  QRect rect = table_->visualRect(index);
  if (rect.isEmpty()) return QRect();
  rect.setLeft(0);
  // QRect's right edge is inclusive, so a viewport 300 wide ends at 299.
  rect.setRight(table_->viewport()->width() - 1);
  return rect;
}

void HoverableTableRowView::setHoveredRow(int row) {
  const int previous = hoveredRow_;
  // Any negative row is stored as -1, so different negative values do not count as a change.
  hoveredRow_ = row < 0 ? -1 : row;
  if (table_) {
    if (previous >= 0) table_->viewport()->update(rowRect(previous));
    if (hoveredRow_ >= 0) table_->viewport()->update(rowRect(hoveredRow_));
  }
  if (previous != hoveredRow_) emit hoveredRowChanged(hoveredRow_);
}

void HoverableTableRowView::updateTrackingAreas() {
  if (!table_ || !table_->isVisible()) {
    setHoveredRow(-1);
    return;
  }
  setHoveredRow(rowAt(table_->viewport()->mapFromGlobal(QCursor::pos())));
}

int HoverableTableRowView::rowAt(const QPoint& point) const {
  if (!table_ || !table_->viewport()->rect().contains(point)) return -1;
  const QModelIndex index = table_->indexAt(point);
  return index.isValid() ? index.row() : -1;
}

bool HoverableTableRowView::eventFilter(QObject* watched, QEvent* event) {
  if (!table_ || watched != table_->viewport()) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter: {
      // Like a tracking area active only in the key window.
      if (!table_->isActiveWindow()) break;
      const QPoint point = event->type() == QEvent::MouseMove
                               ? static_cast<QMouseEvent*>(event)->position().toPoint()
                               : static_cast<QEnterEvent*>(event)->position().toPoint();
      const int row = rowAt(point);
      // setHoveredRow() repaints even for the same row, so moves within one row are filtered out
      // here.
      if (row != hoveredRow_) setHoveredRow(row);
      break;
    }
    case QEvent::Leave:
      setHoveredRow(-1);
      break;
    default:
      break;
  }
  // Returning false lets the viewport handle the event as usual.
  return false;
}
