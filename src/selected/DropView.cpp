/*
 * Passes drag events to a shared controller and turns its answers into Qt's accept or ignore.
 * Events come from the view itself or, through the event filter, from an area given to
 * extendOver(), and both ways end in the same four handlers. Without a controller, entering drags
 * and drops are ignored.
 */
#include "selected/DropView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QVBoxLayout>

#include "selected/CollectionProtocol.h"

DropView::DropView(QWidget* parent) : QWidget(parent) {
  setAcceptDrops(true);
  setAutoFillBackground(false);
}

// Returns a copy made under the lock, so a handler's controller stays alive even if setMcontr()
// replaces it meanwhile, and the lock is not held while the controller runs.
std::shared_ptr<CollectionProtocol> DropView::mcontr() const {
  std::lock_guard<std::mutex> guard(lock_);
  return mcontr_;
}

void DropView::setMcontr(std::shared_ptr<CollectionProtocol> controller) {
  std::lock_guard<std::mutex> guard(lock_);
  mcontr_ = std::move(controller);
}

// Call it once: Qt does not install a second layout on a widget that already has one.
void DropView::setContent(QWidget* content) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
}

void DropView::extendOver(QWidget* area) {
  area->setAcceptDrops(true);
  area->installEventFilter(this);
}

bool DropView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
      dragEnterEvent(static_cast<QDragEnterEvent*>(event));
      // True keeps the area's own handlers from seeing the event; whether the drag was accepted is
      // still carried by the event itself.
      return true;
    case QEvent::DragMove:
      dragMoveEvent(static_cast<QDragMoveEvent*>(event));
      return true;
    case QEvent::DragLeave:
      dragLeaveEvent(static_cast<QDragLeaveEvent*>(event));
      return true;
    case QEvent::Drop:
      dropEvent(static_cast<QDropEvent*>(event));
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void DropView::dragEnterEvent(QDragEnterEvent* event) {
  const std::shared_ptr<CollectionProtocol> controller = mcontr();
  const Qt::DropAction answer = controller ? controller->draggingEntered(*event->mimeData()) : Qt::IgnoreAction;
  if (answer == Qt::IgnoreAction) {
    event->ignore();
  } else {
    event->setDropAction(answer);
    event->accept();
  }
  update();
}

// Every point of the area answers alike.
void DropView::dragMoveEvent(QDragMoveEvent* event) {
  const std::shared_ptr<CollectionProtocol> controller = mcontr();
  event->setDropAction(controller ? controller->dragOperation(*event->mimeData()) : Qt::IgnoreAction);
  event->accept();
}

void DropView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (const std::shared_ptr<CollectionProtocol> controller = mcontr()) controller->draggingExited();
  event->accept();
  update();
}

void DropView::dropEvent(QDropEvent* event) {
  const std::shared_ptr<CollectionProtocol> controller = mcontr();
  if (controller && controller->performDragOperation(*event->mimeData())) {
    event->setDropAction(controller->dragOperation(*event->mimeData()));
    event->accept();
  } else {
    event->ignore();
  }
  update();
}
