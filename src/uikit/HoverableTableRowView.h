#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QAbstractItemView;

// Which row of a table the pointer is over. The table's rows are painted
// by its delegate and drawRow, not by widgets of their own, so one tracker
// watches the table's viewport for all of them: moves over a row count
// while the window is active, leaving counts always, and a row only counts
// while the pointer is also inside the visible viewport. Every assignment
// repaints the rows concerned, also when the row does not change; a change
// is reported once through hoveredRowChanged. A tracker made not to follow
// the pointer leaves the events to its owner, which sets the row itself.
class HoverableTableRowView : public QObject {
  Q_OBJECT

 public:
  explicit HoverableTableRowView(QAbstractItemView& table, bool followsPointer = true);
  ~HoverableTableRowView() override;

  // The row under the pointer, -1 for none.
  int hoveredRow() const { return hoveredRow_; }
  bool isHovered(int row) const { return row >= 0 && row == hoveredRow_; }
  void setHoveredRow(int row);

  // Looks again where the pointer is, after a layout pass or a scroll. The
  // window's active state is not consulted here.
  void updateTrackingAreas();

  // The whole width of `row` in the viewport; empty when it is not laid out.
  QRect rowRect(int row) const;
  // The row at a viewport point, -1 outside the viewport or below the rows.
  int rowAt(const QPoint& viewportPoint) const;

 signals:
  void hoveredRowChanged(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QAbstractItemView> table_;
  int hoveredRow_ = -1;
};
