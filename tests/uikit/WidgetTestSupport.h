#pragma once

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>

#include "EventLoop.h"

// A top-level window shown on the offscreen screen.
class ShownWindow {
 public:
  explicit ShownWindow(QSize size = QSize(400, 300)) : window_(std::make_unique<QWidget>()) {
    window_->resize(size);
    window_->show();
  }
  QWidget& operator*() { return *window_; }
  QWidget* operator->() { return window_.get(); }
  QWidget* get() { return window_.get(); }

  // Makes the window the active (key) one and waits until it is.
  void activate() {
    window_->activateWindow();
    processEventsUntil([&] { return window_->isActiveWindow(); }, 2000);
  }

 private:
  std::unique_ptr<QWidget> window_;
};

// Moves the pointer to `point` of `widget`, as the user would: Qt sends the
// leave and enter events of the widgets crossed.
inline void movePointer(QWidget& widget, QPoint point) {
  QTest::mouseMove(&widget, point);
  QCoreApplication::processEvents();
}

// Moves the pointer to `global` screen coordinates without any event.
inline void placePointer(QPoint global) {
  QCursor::setPos(global);
}

// What `widget` and its children draw, on a transparent background.
inline QImage rendered(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Makes another window active, so that `window` loses its active state.
inline std::unique_ptr<QWidget> activateOtherWindow() {
  auto other = std::make_unique<QWidget>();
  other->resize(50, 50);
  other->move(900, 900);
  other->show();
  other->activateWindow();
  processEventsUntil([&] { return other->isActiveWindow(); }, 2000);
  return other;
}
