#include "windows/SupportDialogWindowPresenter.h"

#include "windows/ZVSupportDialogWC.h"

SupportDialogWindowPresenter::SupportDialogWindowPresenter() = default;

SupportDialogWindowPresenter& SupportDialogWindowPresenter::shared() {
  static SupportDialogWindowPresenter* instance = new SupportDialogWindowPresenter;
  return *instance;
}

void SupportDialogWindowPresenter::showWindow() {}
