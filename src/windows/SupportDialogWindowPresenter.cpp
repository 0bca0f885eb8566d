/*
 * Gets the support dialog from its factory once and routes each show request, so that a visible
 * window is only raised and activated.
 */
#include "windows/SupportDialogWindowPresenter.h"

#include "uikit/WindowWithCustomControls.h"
#include "windows/ZVSupportDialogFactory.h"
#include "windows/ZVSupportDialogWC.h"

SupportDialogWindowPresenter::SupportDialogWindowPresenter() : vc_(ZVSupportDialogFactory::generateSupportDialog()) {}

SupportDialogWindowPresenter::~SupportDialogWindowPresenter() = default;

SupportDialogWindowPresenter& SupportDialogWindowPresenter::shared() {
  // Never destroyed: its window must not outlive the application object.
  static SupportDialogWindowPresenter* instance = new SupportDialogWindowPresenter;
  return *instance;
}

void SupportDialogWindowPresenter::showWindow() {
  if (!vc_) return;
  QWidget* window = vc_->window();
  // A closed or hidden window fails this test and goes through the controller's showWindow(),
  // because raise() does not make a hidden window appear.
  if (window && window->isVisible()) {
    window->raise();
    window->activateWindow();
    return;
  }
  vc_->showWindow();
}
