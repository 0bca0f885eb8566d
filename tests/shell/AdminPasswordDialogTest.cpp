#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "EventLoop.h"
#include "shell/AdminPasswordDialog.h"

namespace {

struct PasswordAnswer {
  bool answered = false;
  std::shared_ptr<std::vector<char>> password;
};

// The prompt sits on the window, shows the reason, and hands on the typed
// bytes exactly, leaving the field empty; a cancel hands on nothing.
TEST(AdminPasswordDialogTest, HandsOnTheTypedBytesOnceOrNothingOnCancel) {
  struct Case {
    const char* what;
    QDialogButtonBox::StandardButton button;
    bool givesPassword;
  };
  const Case cases[] = {{"accepted", QDialogButtonBox::Ok, true}, {"cancelled", QDialogButtonBox::Cancel, false}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    QWidget window;
    window.show();
    AdminPasswordDialog prompt([&window]() -> QWidget* { return &window; });
    PasswordAnswer answer;
    prompt.requestAdminPassword(QStringLiteral("Trevant wants to make changes."),
                                [&answer](std::shared_ptr<std::vector<char>> password) {
                                  answer.answered = true;
                                  answer.password = std::move(password);
                                });
    QDialog* dialog = prompt.currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    bool showsReason = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
      showsReason = showsReason || label->text() == QStringLiteral("Trevant wants to make changes.");
    EXPECT_TRUE(showsReason);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    field->setText(QStringLiteral("pässwörd \"$x\""));

    dialog->findChild<QDialogButtonBox*>()->button(item.button)->click();
    ASSERT_TRUE(processEventsUntil([&] { return answer.answered; }));
    if (item.givesPassword) {
      ASSERT_TRUE(answer.password);
      const QByteArray expected = QStringLiteral("pässwörd \"$x\"").toUtf8();
      EXPECT_EQ(QByteArray(answer.password->data(), qsizetype(answer.password->size())), expected);
    } else {
      EXPECT_FALSE(answer.password);
    }
    EXPECT_TRUE(field->text().isEmpty());
  }
}

}  // namespace
