#pragma once

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "runtime/NotificationCenter.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/TabsSheets.h"

#include <QWidget>
#include <memory>

// A shown top-level window for guidance windows to appear over.
class GuideParentWindow {
 public:
  GuideParentWindow() {
    window_ = std::make_unique<QWidget>();
    window_->setGeometry(100, 80, 900, 700);
    window_->show();
  }
  QWidget& operator*() const { return *window_; }
  QWidget* get() const { return window_.get(); }

 private:
  std::unique_ptr<QWidget> window_;
};

inline std::shared_ptr<const AttributedStringGenerator> guideTextStyle() {
  return TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style25);
}

// The application's activation, as the application posts it.
inline void postDidBecomeActive() {
  NotificationCenter::defaultCenter().post(QStringLiteral("NSApplicationDidBecomeActiveNotification"));
}

// Counts the requests that ask the owner of `window` to close it.
class CloseRequests {
 public:
  explicit CloseRequests(QWidget* window) {
    scope_.observe(
        Tabs::zv_shouldBeClosedNotification, [this](const Notification&) { ++count; },
        KeyWindowNotifications::object(window));
  }
  int count = 0;

 private:
  NotificationObserverScope scope_;
};
