#include "shell/AdminPasswordDialog.h"

AdminPasswordDialog::AdminPasswordDialog(WindowSource window) : window_(std::move(window)) {}

void AdminPasswordDialog::requestAdminPassword(const Request& request, Answer answer) {
  auto* dialog = new AdminPasswordWindow(request, std::move(answer), window_ ? window_() : nullptr);
  dialog_ = dialog;
  // show, not open: open() would turn a window without a parent from
  // application-modal into window-modal, which blocks nothing.
  dialog->show();
}

void AdminPasswordDialog::passwordRefused() {
  if (dialog_) dialog_->refuse();
}

void AdminPasswordDialog::endRequest() {
  if (dialog_) dialog_->end();
}

bool AdminPasswordDialog::bringForwardIfVisible() {
  if (!dialog_ || !dialog_->isVisible()) return false;
  dialog_->raise();
  dialog_->activateWindow();
  return true;
}
