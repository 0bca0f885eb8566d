#include "promo/NewsDialogWC.h"

#include <QWidget>

// Stand-in until the news window lands.
NewsDialogWC& NewsDialogWC::sharedController() {
  static NewsDialogWC controller;
  return controller;
}

QWidget* NewsDialogWC::window() {
  if (!window_) window_ = new QWidget;
  return window_;
}

void NewsDialogWC::showFeed(const std::optional<NewsFeed>&, std::optional<QPoint>) {}

void NewsDialogWC::hideItself() {
  if (window_) window_->hide();
}

bool NewsDialogWC::isShown() const { return window_ && window_->isVisible(); }
