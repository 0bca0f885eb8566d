/*
 * Turns mouse events on a checkable button into either a click or a drag. A press checks the
 * button and clears the drag flag; the first move with the left button down runs the drag
 * callback, if one is set, and then sets the flag. A release counts as a click only while the flag
 * is still clear.
 */
#include "selected/DragButton.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

DragButton::DragButton(QWidget* parent) : QPushButton(parent) { setCheckable(true); }

Qt::DropActions DragButton::draggingSourceOperationMask(bool local) {
  return local ? Qt::DropActions(Qt::IgnoreAction) : Qt::DropActions(Qt::MoveAction);
}

// Blocks in exec() until the drag ends; setMimeData() hands `data` over to the drag.
void DragButton::runDrag(QMimeData* data) {
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const Qt::DropAction operation = drag->exec(draggingSourceOperationMask(false));
  // The target is set only when it is a widget of this application.
  draggedImageEnded(QCursor::pos(), operation, drag->target() != nullptr);
}

void DragButton::draggedImageEnded(QPoint endedAt, Qt::DropAction operation, bool insideApplication) {
  // Nothing inside the application may take a drag from the button.
  if (insideApplication) operation = Qt::IgnoreAction;
  if (operation == Qt::IgnoreAction) {
    const QWidget* superview = parentWidget();
    // The visible region is in the parent's coordinates, so the global release point is mapped
    // into them first.
    const bool outside =
        superview && !superview->visibleRegion().boundingRect().contains(superview->mapFromGlobal(endedAt));
    if (outside && m_selOnDraggedNone_) m_selOnDraggedNone_(*this);
  } else if (operation == Qt::MoveAction) {
    if (m_selOnDelete_) m_selOnDelete_(*this);
  }
}

void DragButton::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  event->accept();
  m_bWasDragging_ = false;
  setChecked(true);
  repaint();
}

void DragButton::mouseMoveEvent(QMouseEvent* event) {
  if (!isEnabled() || !(event->buttons() & Qt::LeftButton)) return;
  event->accept();
  setChecked(false);
  // The flag keeps later moves of the same press from starting another drag.
  if (m_selOnDrag_ && !m_bWasDragging_) {
    m_selOnDrag_(*event);
    m_bWasDragging_ = true;
  }
}

void DragButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!isEnabled() || m_bWasDragging_) return;
  event->accept();
  setChecked(false);
  repaint();
  if (m_selOnClick_) m_selOnClick_(*this);
}
