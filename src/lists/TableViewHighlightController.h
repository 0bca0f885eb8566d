#pragma once

#include <QPointF>
#include <QPointer>

class HoverableTableRowView;
class QAbstractItemView;
class QPainter;
class TableViewHighlightControllerDelegate;

// The hover tracker of a table whose owner hands it the pointer events of
// the table's viewport: it keeps the row under the pointer, repaints the
// rows concerned, tells its delegate of each change once and draws a thin
// outline around the hover row on top of the rows. The owning table keeps
// the tracker and outlives it.
class TableViewHighlightController {
 public:
  TableViewHighlightController(QAbstractItemView& tableView, TableViewHighlightControllerDelegate& delegate);
  ~TableViewHighlightController();
  TableViewHighlightController(const TableViewHighlightController&) = delete;
  TableViewHighlightController& operator=(const TableViewHighlightController&) = delete;

  // Makes the viewport report pointer moves without a pressed button.
  void updateTrackingArea();

  int higlightedRow() const { return higlightedRow_; }
  // A different row repaints the rows concerned and tells the delegate.
  void setHiglightedRow(int row);

  // Pointer events at viewport points; each answers whether it handled the
  // event. A move outside the visible rows clears the row.
  bool mouseEntered(const QPointF& viewportPoint);
  bool mouseExited();
  bool mouseMoved(const QPointF& viewportPoint);

  // The outline around the hover row, drawn on the viewport after the rows.
  void draw(QPainter& painter) const;
  void resetHighlight() { setHiglightedRow(-1); }

 private:
  QAbstractItemView& tableView_;
  TableViewHighlightControllerDelegate& delegate_;
  QPointer<HoverableTableRowView> rows_;
  int higlightedRow_ = -1;
};
