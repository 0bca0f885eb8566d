#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "EventLoop.h"
#include "shell/AdminPasswordDialog.h"

namespace {

const QString kAskerPrompt = QStringLiteral("Trevant wants to make changes.");
const QString kAskerReason = QStringLiteral("Moving 3 items to the Trash needs administrator rights.");
const QString kSudoExplanation =
    QStringLiteral("Enter your password to allow this. Your account must be allowed to use sudo.");

// One request of the prompt, on a shown main window or on none, with every
// answer recorded in order: a try's bytes, or nullopt for a cancel.
class PasswordRequest {
 public:
  explicit PasswordRequest(const QString& reason = {}, bool onWindow = true)
      : prompt_([this, onWindow]() -> QWidget* { return onWindow ? &window : nullptr; }) {
    if (onWindow) window.show();
    prompt_.requestAdminPassword(AdminPasswordPrompt::Request{kAskerPrompt, reason},
                                 [this](std::shared_ptr<std::vector<char>> password) {
                                   if (password)
                                     answers.emplace_back(QByteArray(password->data(), qsizetype(password->size())));
                                   else
                                     answers.emplace_back(std::nullopt);
                                 });
    dialog = prompt_.currentDialog();
  }
  ~PasswordRequest() { delete dialog; }

  AdminPasswordDialog& prompt() { return prompt_; }
  QLineEdit* field() const { return dialog->findChild<QLineEdit*>(QStringLiteral("password")); }
  QPushButton* button(QDialogButtonBox::StandardButton which) const {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
  }
  // The label that reads `text`, or null.
  QLabel* labelReading(const QString& text) const {
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text() == text) return label;
    return nullptr;
  }
  // The texts of the labels shown, top to bottom.
  QStringList shownTexts() const {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->isVisibleTo(dialog) && label->pixmap().isNull()) texts.append(label->text());
    return texts;
  }
  void tryPassword(const QString& password) {
    field()->setText(password);
    button(QDialogButtonBox::Ok)->click();
  }
  // Whether the window waits for the asker: nothing to type, press or cancel.
  bool checking() const {
    return !field()->isEnabled() && !button(QDialogButtonBox::Ok)->isEnabled() &&
           !button(QDialogButtonBox::Cancel)->isEnabled();
  }
  // Lets a closed window be deleted; answers whether it is gone.
  bool windowGone() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  QWidget window;
  QPointer<QDialog> dialog;
  std::vector<std::optional<QByteArray>> answers;

 private:
  AdminPasswordDialog prompt_;
};

// A key press as typed: a key the widget ignores goes on to its window.
void pressKey(QWidget* target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

void closeByWindowManager(QWidget* target) { target->close(); }

void clickCancel(PasswordRequest& request) { request.button(QDialogButtonBox::Cancel)->click(); }

// The window says who asks, why when it is told, and whose password it
// wants; an empty reason leaves no empty line.
TEST(AdminPasswordDialogTest, ShowsThePromptTheReasonAndWhosePassword) {
  struct Case {
    const char* what;
    QString reason;
    QStringList texts;
  };
  const Case cases[] = {
      {"with a reason", kAskerReason, {kAskerPrompt, kAskerReason, kSudoExplanation, QStringLiteral("Password:")}},
      {"without a reason", QString(), {kAskerPrompt, kSudoExplanation, QStringLiteral("Password:")}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    PasswordRequest request(item.reason);
    ASSERT_NE(request.dialog, nullptr);
    EXPECT_TRUE(request.dialog->isVisible());
    EXPECT_EQ(request.dialog->windowTitle(), QStringLiteral("Authentication Required"));
    EXPECT_EQ(request.dialog->parentWidget(), &request.window);
    EXPECT_EQ(request.dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(request.shownTexts(), item.texts);
    EXPECT_TRUE(request.labelReading(kAskerPrompt)->font().bold());
    EXPECT_FALSE(request.labelReading(kSudoExplanation)->font().bold());
    EXPECT_EQ(request.labelReading(QStringLiteral("Password:"))->buddy(), request.field());
    EXPECT_EQ(request.field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(request.dialog->focusWidget(), request.field());
    EXPECT_EQ(request.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Authenticate"));
    EXPECT_TRUE(request.button(QDialogButtonBox::Cancel)->isEnabled());
  }
}

// The asker's texts are shown as written, never read as markup.
TEST(AdminPasswordDialogTest, ShowsTheAskersTextsAsPlainText) {
  const QString reason = QStringLiteral("Moving <b>a&b</b> to the Trash needs administrator rights.");
  PasswordRequest request(reason);
  QLabel* label = request.labelReading(reason);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// Without a main window nothing else may be used while the password is asked.
TEST(AdminPasswordDialogTest, WithoutAWindowBlocksTheWholeApplication) {
  PasswordRequest request({}, false);
  ASSERT_NE(request.dialog, nullptr);
  EXPECT_EQ(request.dialog->parentWidget(), nullptr);
  EXPECT_EQ(request.dialog->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(request.dialog->isVisible());
}

// The prompt sits on the window and hands on the typed bytes exactly,
// leaving the field empty; a cancel hands on nothing and closes the window.
TEST(AdminPasswordDialogTest, HandsOnTheTypedBytesOnceOrNothingOnCancel) {
  struct Case {
    const char* what;
    std::function<void(PasswordRequest&)> act;
    bool givesPassword;
  };
  const Case cases[] = {
      {"accepted", [](PasswordRequest& request) { request.button(QDialogButtonBox::Ok)->click(); }, true},
      {"accepted by Enter in the field", [](PasswordRequest& request) { pressKey(request.field(), Qt::Key_Return); },
       true},
      {"cancelled", clickCancel, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    PasswordRequest request;
    ASSERT_NE(request.dialog, nullptr);
    request.field()->setText(QStringLiteral("pässwörd \"$x\""));

    item.act(request);
    ASSERT_TRUE(processEventsUntil([&] { return !request.answers.empty(); }));
    ASSERT_EQ(request.answers.size(), 1u);
    if (item.givesPassword)
      EXPECT_EQ(request.answers[0], QStringLiteral("pässwörd \"$x\"").toUtf8());
    else
      EXPECT_FALSE(request.answers[0].has_value());
    EXPECT_TRUE(request.field()->text().isEmpty());
    EXPECT_EQ(request.dialog->isVisible(), item.givesPassword);
  }
}

// After OK the window stays while the asker checks the try, and nothing in
// it can answer that try a second time; the password shows nowhere.
TEST(AdminPasswordDialogTest, WaitsForTheAskerAfterATry) {
  PasswordRequest request(kAskerReason);
  const QString password = QStringLiteral("s3cret-Wort");
  request.tryPassword(password);

  ASSERT_EQ(request.answers.size(), 1u);
  EXPECT_TRUE(request.dialog->isVisible());
  EXPECT_TRUE(request.checking());
  EXPECT_EQ(request.labelReading(AdminPasswordPrompt::refusedText())->isVisibleTo(request.dialog), false);

  pressKey(request.dialog, Qt::Key_Escape);
  closeByWindowManager(request.dialog);
  request.button(QDialogButtonBox::Ok)->click();
  request.dialog->accept();
  processEventsFor(20);
  ASSERT_EQ(request.answers.size(), 1u);
  EXPECT_TRUE(request.dialog && request.dialog->isVisible());

  EXPECT_FALSE(request.dialog->windowTitle().contains(password));
  for (QLabel* label : request.dialog->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains(password));
}

// A refused try brings the field back, empty and focused, says so, and the
// next OK answers again through the same answer.
TEST(AdminPasswordDialogTest, ARefusedTrySaysSoAndTakesTheNextTry) {
  PasswordRequest request;
  request.tryPassword(QStringLiteral("first"));
  request.prompt().passwordRefused();

  QLabel* refused = request.labelReading(QStringLiteral("Sorry, try again."));
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->isVisible());
  EXPECT_TRUE(refused->isEnabled());
  EXPECT_TRUE(request.field()->isEnabled());
  EXPECT_TRUE(request.field()->text().isEmpty());
  EXPECT_EQ(request.dialog->focusWidget(), request.field());
  EXPECT_TRUE(request.button(QDialogButtonBox::Ok)->isEnabled());
  EXPECT_EQ(request.answers.size(), 1u);

  request.tryPassword(QStringLiteral("second"));
  ASSERT_EQ(request.answers.size(), 2u);
  EXPECT_EQ(request.answers[1], QByteArray("second"));
  EXPECT_TRUE(request.checking());
  // The refusal stays in place while the next try is checked, in the
  // disabled colour.
  EXPECT_TRUE(refused->isVisible());
  EXPECT_FALSE(refused->isEnabled());
}

// The end of the request closes the window without a further answer, and
// the asker's later words change nothing.
TEST(AdminPasswordDialogTest, TheEndOfTheRequestClosesTheWindowWithoutAnswering) {
  PasswordRequest request;
  request.tryPassword(QStringLiteral("right"));
  request.prompt().endRequest();

  EXPECT_FALSE(request.dialog && request.dialog->isVisible());
  EXPECT_FALSE(request.prompt().bringForwardIfVisible());
  request.prompt().passwordRefused();
  request.prompt().endRequest();
  EXPECT_TRUE(request.windowGone());
  processEventsFor(20);
  ASSERT_EQ(request.answers.size(), 1u);
  EXPECT_EQ(request.answers[0], QByteArray("right"));
}

// However the user cancels after a refusal, the request gets one null
// answer and the window goes; the asker's later end changes nothing.
TEST(AdminPasswordDialogTest, ACancelAfterARefusalAnswersNullOnce) {
  struct Case {
    const char* what;
    std::function<void(PasswordRequest&)> cancel;
  };
  const Case cases[] = {
      {"Cancel", clickCancel},
      {"Escape", [](PasswordRequest& request) { pressKey(request.dialog, Qt::Key_Escape); }},
      {"the window's close button", [](PasswordRequest& request) { closeByWindowManager(request.dialog); }},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    PasswordRequest request;
    request.tryPassword(QStringLiteral("wrong"));
    request.prompt().passwordRefused();
    request.field()->setText(QStringLiteral("half-typed"));

    item.cancel(request);
    EXPECT_FALSE(request.dialog->isVisible());
    EXPECT_TRUE(request.field()->text().isEmpty());
    request.prompt().endRequest();
    clickCancel(request);
    processEventsFor(20);
    ASSERT_EQ(request.answers.size(), 2u);
    EXPECT_FALSE(request.answers[1].has_value());
    EXPECT_TRUE(request.windowGone());
  }
}

// Three wrong tries, as sudo allows: the first two are refused, the third
// ends the request; each try is answered once with what was typed.
TEST(AdminPasswordDialogTest, TakesThreeTriesUntilTheRequestEnds) {
  PasswordRequest request;
  const QByteArray tries[] = {"one", "two", "three"};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(request.dialog && request.dialog->isVisible());
    EXPECT_TRUE(request.field()->isEnabled());
    request.tryPassword(QString::fromUtf8(tries[index]));
    ASSERT_EQ(request.answers.size(), size_t(index + 1));
    EXPECT_EQ(request.answers[size_t(index)], tries[index]);
    if (index < 2)
      request.prompt().passwordRefused();
    else
      request.prompt().endRequest();
  }
  EXPECT_TRUE(request.windowGone());
  EXPECT_EQ(request.answers.size(), 3u);
}

// Every text is whole at the window's size, before and after a refusal and
// with a long reason, and the window fits on the screen.
TEST(AdminPasswordDialogTest, TheTextsFitTheWindow) {
  const QString longReason = QStringLiteral(
      "Moving 1,204 items to the Trash needs administrator rights: some of them belong to other users of this "
      "computer, and others sit in folders that only the administrator may change.");
  for (const QString& reason : {QString(), kAskerReason, longReason}) {
    SCOPED_TRACE(reason.toStdString());
    PasswordRequest request(reason);
    for (bool refused : {false, true}) {
      SCOPED_TRACE(refused ? "refused" : "first try");
      if (refused) {
        request.tryPassword(QStringLiteral("wrong"));
        request.prompt().passwordRefused();
      }
      QApplication::sendPostedEvents();
      for (QLabel* label : request.dialog->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(request.dialog)) continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->minimumSizeHint().width());
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed);
        EXPECT_TRUE(request.dialog->rect().contains(label->geometry()));
      }
      const QRect screen = request.dialog->screen()->availableGeometry();
      EXPECT_LE(request.dialog->frameGeometry().width(), screen.width());
      EXPECT_LE(request.dialog->frameGeometry().height(), screen.height());
    }
  }
}

// While the password field has the focus it holds the keyboard, so that no
// other client of the display hears the keys typed into it; every way out of
// the field gives the keyboard back, and a refused try takes it again.
TEST(AdminPasswordDialogTest, TheFieldHoldsTheKeyboardOnlyWhileItHasTheFocus) {
  struct Case {
    const char* what;
    std::function<void(PasswordRequest&)> leave;
  };
  QWidget elsewhere;
  const Case cases[] = {
      {"OK", [](PasswordRequest& request) { request.tryPassword(QStringLiteral("typed")); }},
      {"Enter in the field", [](PasswordRequest& request) { pressKey(request.field(), Qt::Key_Return); }},
      {"Cancel", clickCancel},
      {"Escape", [](PasswordRequest& request) { pressKey(request.dialog, Qt::Key_Escape); }},
      {"the focus moving to a button",
       [](PasswordRequest& request) { request.button(QDialogButtonBox::Cancel)->setFocus(Qt::TabFocusReason); }},
      {"another window taking the focus",
       [&elsewhere](PasswordRequest&) {
         elsewhere.show();
         elsewhere.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
       }},
      {"the window's close button", [](PasswordRequest& request) { closeByWindowManager(request.dialog); }},
      {"the end of the request", [](PasswordRequest& request) { request.prompt().endRequest(); }},
      {"the window destroyed", [](PasswordRequest& request) { delete request.dialog; }},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    elsewhere.hide();
    PasswordRequest request;
    request.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(request.dialog));
    ASSERT_TRUE(processEventsUntil([&] { return request.field()->hasFocus(); }));
    EXPECT_EQ(QWidget::keyboardGrabber(), request.field()) << "the focused field holds the keyboard";

    item.leave(request);
    processEventsFor(5);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "the keyboard is still held";
  }
}

// After a refused try the field, focused again, takes the keyboard again.
TEST(AdminPasswordDialogTest, ARefusedTryTakesTheKeyboardAgain) {
  PasswordRequest request;
  request.dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(request.dialog));
  request.tryPassword(QStringLiteral("wrong"));
  ASSERT_TRUE(request.checking());
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "the keyboard is held while the try is checked";

  request.prompt().passwordRefused();
  ASSERT_TRUE(processEventsUntil([&] { return request.field()->hasFocus(); }));
  EXPECT_EQ(QWidget::keyboardGrabber(), request.field());
  clickCancel(request);
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

}  // namespace
