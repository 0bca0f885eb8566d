#pragma once

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "EventLoop.h"
#include "uikit/ChildWindows.h"
#include "uikit/CustomPresentableSheet.h"
#include "uikit/NotEventTransparentView.h"
#include "uikit/ZVBluredView.h"

// A parent window with one button of its own, shown and active.
struct ParentWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPushButton* button = new QPushButton(QStringLiteral("Parent action"), window.get());
  int buttonClicks = 0;

  explicit ParentWindow(QSize size = QSize(800, 600)) {
    window->resize(size);
    button->setGeometry(10, 10, 120, 30);
    QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
    window->show();
    window->activateWindow();
    processEventsUntil([&] { return window->isActiveWindow(); }, 2000);
  }
  QWidget& operator*() { return *window; }
  QWidget* operator->() { return window.get(); }
  QWidget* get() { return window.get(); }
};

// A window to show as a sheet.
inline std::unique_ptr<QWidget> makeSheetWindow(QSize size = QSize(300, 200)) {
  auto sheet = std::make_unique<QWidget>();
  sheet->resize(size);
  return sheet;
}

// Whether `sheet` is on screen as a sheet of `parent`.
inline bool isShownOver(const QWidget& sheet, const QWidget& parent) {
  return sheet.isVisible() && sheet.window() == &parent;
}

// The input-blocking and blur views over `parent`'s content.
inline int overlayViewCount(const QWidget& parent) {
  return parent.findChildren<NotEventTransparentView*>(Qt::FindDirectChildrenOnly).size() +
         parent.findChildren<ZVBluredView*>(Qt::FindDirectChildrenOnly).size();
}

// Plain sheets leave their host window at once and are torn down on the
// next turn of the event loop.
struct InstantHostTearDown {
  InstantHostTearDown() { CustomPresentableSheet::setTearDownDelay(std::chrono::milliseconds(0)); }
  ~InstantHostTearDown() { CustomPresentableSheet::setTearDownDelay(std::chrono::milliseconds(100)); }
};
