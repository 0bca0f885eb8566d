/*
 * Builds the rate window on demand and reuses it: both the view accessor and showWindow() go
 * through window(), which loads it when there is none.
 */
#include "promo/RateWindowController.h"

#include "promo/PromoManager.h"
#include "promo/RateDialogView.h"
#include "promo/RateWindowLocalizable.h"
#include "uikit/WindowCentering.h"

#include <QVBoxLayout>
#include <QWidget>

RateWindowController& RateWindowController::sharedInstance() {
  // Never destroyed: its window, if ever built, must not outlive the
  // application object in a static destructor.
  static auto* instance = new RateWindowController;
  return *instance;
}

RateWindowController::RateWindowController() = default;

RateWindowController::~RateWindowController() = default;

QWidget* RateWindowController::window() {
  if (!window_) loadWindow();
  return window_.get();
}

RateDialogView* RateWindowController::rateDialogView() {
  // Called for its side effect: view_ is null until the window is built.
  window();
  return view_;
}

void RateWindowController::showWindow() {
  QWidget* shown = window();
  // Only a hidden window is centred, so asking again leaves a visible one where the user put it.
  if (!shown->isVisible()) WindowCentering::placeInTheCenterOfTheScreen(*shown);
  shown->show();
  shown->raise();
  shown->activateWindow();
}

void RateWindowController::loadWindow() {
  window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog);
  window_->setWindowTitle(RateWindowLocalizable::windowTitle(PromoManager::getAppName()));
  window_->setFixedSize(kWindowWidth, kWindowHeight);
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  // Owned by the window as its Qt parent; view_ must not be deleted separately.
  view_ = new RateDialogView(window_.get());
  layout->addWidget(view_);
  // Comes last, since the view must already be in its titled window.
  view_->awakeFromNib();
}
