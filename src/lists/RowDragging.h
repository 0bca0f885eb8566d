#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class ListsCollection;
class QAbstractItemView;
class QEvent;
class QMimeData;
class QObject;
class QWidget;

// How a list's controller drags rows out: it follows the presses and moves
// in the list's viewport, and a move far enough from a left-button press on
// a row starts the drag. Main thread only.
class RowDragging {
 public:
  // Follows a viewport event of `view`. A press sets `clickedRow` to the row
  // under it (-1 for none); true for the move that starts a drag.
  bool startsDrag(QEvent* event, const QAbstractItemView& view, int& clickedRow);

  // The row at a point of the viewport of `view`, -1 for none.
  static int rowAt(const QAbstractItemView& view, QPoint viewportPoint);

  // Drags `data` out of `source` until it ends, the collection told that a
  // drag is under way meanwhile. `collection` answers the owner's current
  // collection; should `owner` go away during the drag, the one asked at
  // the start is told the end.
  static void exec(QWidget* source, std::unique_ptr<QMimeData> data, const QObject* owner,
                   const std::function<std::shared_ptr<ListsCollection>()>& collection);

 private:
  std::optional<QPoint> dragStart_;
};
