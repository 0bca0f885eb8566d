/*
 * Runs a callback on each resize event of one widget, through an event filter that lets the event
 * continue to the widget.
 */
#include "shell/ViewResizeObserver.h"

#include <QEvent>
#include <QWidget>

ViewResizeObserver::ViewResizeObserver(QWidget& view, std::function<void()> resized)
    : QObject(&view), resized_(std::move(resized)) {
  view.installEventFilter(this);
}

bool ViewResizeObserver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == parent() && resized_) resized_();
  return QObject::eventFilter(watched, event);
}
