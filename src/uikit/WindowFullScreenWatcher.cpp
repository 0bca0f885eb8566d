/*
 * Filters the window's state events against the last known full-screen state and reports just the
 * differences.
 */
#include "uikit/WindowFullScreenWatcher.h"

#include <QEvent>
#include <QTimer>

WindowFullScreenWatcher::WindowFullScreenWatcher(QWidget& window, Handler willChange, Handler didChange)
    : QObject(&window),
      window_(&window),
      willChange_(std::move(willChange)),
      didChange_(std::move(didChange)),
      fullScreen_(window.isFullScreen()) {
  window.installEventFilter(this);
}

bool WindowFullScreenWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::WindowStateChange) return false;
  const bool fullScreen = window_->isFullScreen();
  if (fullScreen == fullScreen_) return false;
  // Stored before the handlers run, so a repeated state event reports nothing.
  fullScreen_ = fullScreen;
  if (willChange_) willChange_(fullScreen);
  // The timer belongs to this object, so no call comes after its destruction.
  QTimer::singleShot(0, this, [this, fullScreen] {
    if (didChange_) didChange_(fullScreen);
  });
  return false;
}
