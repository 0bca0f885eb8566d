/*
 * Compares the view's current window with the last one reported whenever an event may have changed
 * it.
 */
#include "uikit/WindowMoveObserver.h"

#include "uikit/ViewWindow.h"

#include <QEvent>
#include <QWidget>

WindowMoveObserver::WindowMoveObserver(QWidget& view, std::function<void()> didMoveToWindow)
    : QObject(&view), view_(view), didMoveToWindow_(std::move(didMoveToWindow)) {
  view.installEventFilter(this);
}

void WindowMoveObserver::check() {
  QWidget* now = ViewWindow::window(view_);
  if (now == window_) return;
  // Set before the call, so the callback reads the new window and a nested check stops.
  window_ = now;
  didMoveToWindow_();
}

bool WindowMoveObserver::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) check();
  return false;
}
