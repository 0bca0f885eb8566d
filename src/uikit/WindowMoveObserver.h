#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Tells a view when it has moved into another window or out of every window
// (see ViewWindow::window). Qt has no single event for it, so the view's
// parent changes and show events are watched.
class WindowMoveObserver : public QObject {
 public:
  WindowMoveObserver(QWidget& view, std::function<void()> didMoveToWindow);

  // The window the view was in when last told.
  QWidget* window() const { return window_; }

  // Looks again and tells when the window changed.
  void check();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& view_;
  std::function<void()> didMoveToWindow_;
  QPointer<QWidget> window_;
};
