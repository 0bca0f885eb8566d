/*
 * Turns a list's viewport events into drags. The owner feeds each event to startsDrag, which
 * remembers a left press on a row and answers true once the pointer has moved far enough; exec
 * then runs the drag and marks the collection for its duration.
 */
#include "lists/RowDragging.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "lists/ListsCollection.h"

bool RowDragging::startsDrag(QEvent* event, const QAbstractItemView& view, int& clickedRow) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      clickedRow = rowAt(view, mouse->position().toPoint());
      // Any new press drops the old start, so a right click or a press beside the rows cannot lead
      // to a drag.
      dragStart_.reset();
      if (mouse->button() == Qt::LeftButton && clickedRow >= 0) dragStart_ = mouse->position().toPoint();
      return false;
    }
    case QEvent::MouseButtonRelease:
      dragStart_.reset();
      return false;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // With a drag distance of 10, moving from (5, 5) to (9, 11) gives 4 + 6 = 10 and starts the
      // drag.
      if (dragStart_ && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - *dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared so that further moves of the same press do not start a second drag.
        dragStart_.reset();
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

int RowDragging::rowAt(const QAbstractItemView& view, QPoint viewportPoint) {
  const QModelIndex index = view.indexAt(viewportPoint);
  return index.isValid() ? index.row() : -1;
}

void RowDragging::exec(QWidget* source, std::unique_ptr<QMimeData> data, const QObject* owner,
                       const std::function<std::shared_ptr<ListsCollection>()>& collection) {
  const std::shared_ptr<ListsCollection> atStart = collection();
  if (atStart) atStart->setIsDragging(true);
  QPointer<const QObject> alive(owner);
  auto* drag = new QDrag(source);
  // The drag object takes ownership of the data.
  drag->setMimeData(data.release());
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (auto current = alive ? collection() : atStart) current->setIsDragging(false);
}
