#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "shell/AdminPasswordWindow.h"
#include "tasks/AdminPasswordPrompt.h"

// The administrator password prompt: shows each request in an
// AdminPasswordWindow on the main window and passes the asker's word on a
// try (refused, or the request over) to the window on screen.
class AdminPasswordDialog : public AdminPasswordPrompt {
 public:
  // The window the dialog sits on; none shows it on its own.
  using WindowSource = std::function<QWidget*()>;

  explicit AdminPasswordDialog(WindowSource window);

  void requestAdminPassword(const Request& request, Answer answer) override;
  void passwordRefused() override;
  void endRequest() override;
  bool bringForwardIfVisible() override;

  // The dialog being shown, for tests.
  QDialog* currentDialog() const { return dialog_; }

 private:
  WindowSource window_;
  QPointer<AdminPasswordWindow> dialog_;
};
