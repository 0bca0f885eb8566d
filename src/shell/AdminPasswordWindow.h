#pragma once

#include <QDialog>

#include "tasks/AdminPasswordPrompt.h"

class QBoxLayout;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The window of one administrator password request: who asks and why, what
// password is meant, a password field, and a line that says when a try was
// refused. Each OK answers one try and leaves the window waiting ("checking")
// until the asker refuses the try (refuse) or ends the request (end); a
// cancel answers null and closes it. Every try is answered at most once, and
// nothing is answered once the request is over.
class AdminPasswordWindow : public QDialog {
  Q_OBJECT

 public:
  // Window-modal on `parent`, application-modal without one; deletes itself
  // when it closes.
  AdminPasswordWindow(const AdminPasswordPrompt::Request& request, AdminPasswordPrompt::Answer answer,
                      QWidget* parent);

  // The try being checked was wrong: the field takes the next one.
  void refuse();
  // The request is over: the window closes without answering again.
  void end();

  void accept() override;
  void reject() override;

 private:
  enum class Step {
    typing,
    checking,
    over
  };

  void addIcon(QBoxLayout& body);
  void addTexts(const AdminPasswordPrompt::Request& request);
  QLabel* addWrappedText(const QString& text);
  void addPasswordRow();
  void addRefusedLine();
  void addButtons();
  void setChecking(bool checking);

  AdminPasswordPrompt::Answer answer_;
  Step step_ = Step::typing;
  QBoxLayout* texts_ = nullptr;
  QLineEdit* field_ = nullptr;
  QLabel* refused_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};
