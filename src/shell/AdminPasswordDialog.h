#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "tasks/AdminPasswordPrompt.h"



// The administrator password prompt: a window-modal dialog on the main
// window with the reason and a password field. The field is read once, into
// the byte buffer handed on, and emptied at once.
class AdminPasswordDialog : public AdminPasswordPrompt {
 public:
  // The window the dialog sits on; none shows it on its own.
  using WindowSource = std::function<QWidget*()>;

  explicit AdminPasswordDialog(WindowSource window);

  void requestAdminPassword(const QString& prompt, Answer answer) override;
  bool bringForwardIfVisible() override;

  // The dialog being shown, for tests.
  QDialog* currentDialog() const { return dialog_; }

 private:
  WindowSource window_;
  QPointer<QDialog> dialog_;
};
