#include "promo/KelvetDialogWC.h"

#include <QWidget>

// Stand-in until the catalogue window lands.
KelvetDialogWC& KelvetDialogWC::sharedController() {
  static KelvetDialogWC controller;
  return controller;
}

QString KelvetDialogWC::HtmlChangedNotificationName() { return QStringLiteral("KelvetDialogWCHtmlChanged"); }

QString KelvetDialogWC::MajorVersionUpdatedNotificationName() {
  return QStringLiteral("KelvetDialogWCMajorVersionUpdated");
}

void KelvetDialogWC::setDelegate(KelvetDialogWCDelegate* delegate) { delegate_ = delegate; }

QWidget* KelvetDialogWC::window() {
  if (!window_) window_ = new QWidget;
  return window_;
}

void KelvetDialogWC::pleaseShowWindow() {}

void KelvetDialogWC::hideItself() {
  if (window_) window_->hide();
}

bool KelvetDialogWC::isShown() const { return window_ && window_->isVisible(); }
