#include "shell/AdminPasswordDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/UserScriptTask.h"

namespace {

// The field's text as bytes in a buffer of our own; the field and every
// temporary copy are emptied or overwritten on the way.
std::shared_ptr<std::vector<char>> takePassword(QLineEdit& field) {
  QString text = field.text();
  field.clear();
  QByteArray bytes = text.toUtf8();
  auto password = std::make_shared<std::vector<char>>(bytes.cbegin(), bytes.cend());
  bytes.fill('\0');
  text.fill(QChar(u'\0'));
  return password;
}

}  // namespace

AdminPasswordDialog::AdminPasswordDialog(WindowSource window) : window_(std::move(window)) {}

void AdminPasswordDialog::requestAdminPassword(const QString& prompt, Answer answer) {
  QWidget* window = window_ ? window_() : nullptr;
  auto* dialog = new QDialog(window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  dialog->setWindowTitle(prompt);

  auto* layout = new QVBoxLayout(dialog);
  auto* reason = new QLabel(prompt, dialog);
  reason->setWordWrap(true);
  layout->addWidget(reason);
  auto* field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("password"));
  field->setEchoMode(QLineEdit::Password);
  layout->addWidget(field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

  QObject::connect(dialog, &QDialog::finished, dialog, [field, answer](int result) {
    if (result != QDialog::Accepted) {
      field->clear();
      answer(nullptr);
      return;
    }
    answer(takePassword(*field));
  });
  dialog_ = dialog;
  dialog->open();
  field->setFocus();
}

bool AdminPasswordDialog::bringForwardIfVisible() {
  if (!dialog_ || !dialog_->isVisible()) return false;
  dialog_->raise();
  dialog_->activateWindow();
  return true;
}
