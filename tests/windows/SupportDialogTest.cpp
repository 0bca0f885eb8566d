/*
 * Tests the support dialog on its own, with an e-mail action that records the subject, body and
 * attach flag and then reports an outcome picked by the test. A test fills a Configurator, passes
 * it to make(), types into the text view and calls send(), which returns once the outcome has been
 * handled. The checks then look at the recorded e-mail, at whether the window is still open, and
 * at the failure alert with its copy button. The background view and keyboard focus are covered at
 * the end.
 */
#include "windows/ZVSupportDialogWC.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "promo/EmailLocalizable.h"
#include "settings/UserDefaults.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/WindowWithCustomControls.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVCustomAlertWindowImpl.h"
#include "windows/NeedToAttachProfileDataSource.h"
#include "windows/SupportDialogCheckboxButtton.h"
#include "windows/SupportDialogLocalizable.h"
#include "windows/SupportDialogTextView.h"

namespace {

// One call of the e-mail action, kept in the order the messages were sent, so back() is the
// latest.
struct SentEmail {
  QString subject;
  QString body;
  bool attach = false;
};

// Keeps the attach preference in memory, so a test can hand the dialog a known value and read back
// what the checkbox wrote.
class StoredAttachFlag : public NeedToAttachProfileDataSource {
 public:
  explicit StoredAttachFlag(bool value) : value_(value) {}
  bool isNeedToAttachProfileReport() const override { return value_; }
  void setIsNeedToAttachProfileReport(bool value) override { value_ = value; }

 private:
  bool value_;
};

// A dialog whose e-mail action records what it gets and answers, from the
// event loop, what the test chose.
class SupportDialogWindow : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  // Widgets released with deleteLater would otherwise linger, as no event loop runs between tests.
  void TearDown() override {
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The e-mail action captures the fixture, so the dialog must not outlive it; TearDown resets the
  // dialog first. The three text styles share one plain generator, and the checkbox style and
  // images are left unset, so the checkbox stays hidden unless a test adds them.
  ZVSupportDialogWC::Configurator configurator() {
    auto plain = std::make_shared<EmptyAttributedStringGenerator>();
    ZVSupportDialogWC::Configurator value;
    value.placeholderAttrStringStyle = plain;
    value.headerTitleStyle = plain;
    value.messageLabelStyle = plain;
    value.defaultAppName = QStringLiteral("Trevant");
    value.createEmail = [this](const QString& subject, const QString& body, bool attach,
                               ZVSupportDialogWC::EmailCompletion done) {
      // Recording happens during the click itself, which is what lets send() check the count
      // straight afterwards.
      sent.push_back({subject, body, attach});
      // The answer comes from a zero timer, so the click has returned before the dialog hears the
      // outcome. The outcome is copied when the action runs, and a later change to the field
      // affects only later messages.
      QTimer::singleShot(0, [done, outcome = outcome] { done(outcome); });
    };
    return value;
  }

  // Replaces an earlier dialog, so a test can call it once per case. The list of sent messages is
  // kept across calls.
  ZVSupportDialogWC& make(ZVSupportDialogWC::Configurator value) {
    dialog = std::make_unique<ZVSupportDialogWC>();
    dialog->setConfigurator(std::move(value));
    return *dialog;
  }

  // Presses the send button and waits until the e-mail action answered.
  void send() {
    // Relies on the send button being disabled while an answer is pending: its becoming enabled
    // again marks the end of the exchange. A failed assertion here leaves only this helper, not
    // the calling test.
    const size_t before = sent.size();
    dialog->sendButton()->click();
    ASSERT_EQ(sent.size(), before + 1);
    ASSERT_TRUE(processEventsUntil([&] { return dialog->sendButton()->isEnabled(); }));
  }

  // Types `text` key by key, a line break as Return.
  void type(const QString& text) {
    // Splitting keeps empty pieces, so two line breaks in a row become two Return presses. For
    // "a\nb" the keys are a, Return, b.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
      if (index > 0) QTest::keyClick(dialog->messageTextView(), Qt::Key_Return);
      QTest::keyClicks(dialog->messageTextView(), lines[index]);
    }
  }

  // Index 0 gives the first button and any other index the second, matching the order of the
  // alert's button titles: copy, then close.
  static HoverCustomButton* alertButton(const ZVAlert& alert, int index) {
    auto& window = dynamic_cast<ZVCustomAlertWindowImpl&>(alert.customAlertWindow());
    return index == 0 ? window.firstButton() : window.secondButton();
  }

  std::unique_ptr<ZVSupportDialogWC> dialog;
  std::vector<SentEmail> sent;
  // Read at the moment the e-mail action runs, so a test has to set it before calling send().
  ZVSupportDialogWC::EmailOutcome outcome = ZVSupportDialogWC::EmailOutcome::opened;
};

}  // namespace

TEST_F(SupportDialogWindow, ThePlaceholderShowsOnlyWhileEmptyAndNeverReachesTheMessage) {
  make(configurator());
  SupportDialogTextView& text = *dialog->messageTextView();
  ASSERT_TRUE(text.placeholderAttrString().has_value());
  EXPECT_EQ(text.placeholderAttrString()->text, SupportDialogLocalizable::textViewPlaceholder());
  EXPECT_TRUE(text.isEmpty());

  // Sent before anything is typed, while the placeholder is set, so an empty body proves that the
  // placeholder is not taken for the message.
  send();
  EXPECT_EQ(sent.back().body, QString()) << "an empty message is handed on empty";

  // The successful send closed the window, so it is opened again before typing.
  dialog->showWindow();
  type(QStringLiteral("It broke"));
  EXPECT_FALSE(text.isEmpty());
  text.selectAll();
  QTest::keyClick(&text, Qt::Key_Backspace);
  EXPECT_TRUE(text.isEmpty());
  // The outer spaces and the line break must arrive unchanged, so the dialog may not trim the
  // message.
  type(QStringLiteral("  line one\nline two  "));
  send();
  EXPECT_EQ(sent.back().body, QStringLiteral("  line one\nline two  "));
}

TEST_F(SupportDialogWindow, SubjectAndAttachFlagComeFromTheConfiguration) {
  struct Case {
    const char* what;
    std::optional<QString> customSubject;
    std::shared_ptr<NeedToAttachProfileDataSource> attachData;
    QString subject;
    bool attach;
  };
  // A null data owner means that no preference is stored, and the attach flag then falls back to
  // true. The two stored cases show that an owner's value wins in both directions.
  const Case cases[] = {
      {"defaults", std::nullopt, nullptr, EmailLocalizable::subjectPremiumSupport(), true},
      {"custom subject", QStringLiteral("Media & Music"), nullptr, QStringLiteral("Media & Music"), true},
      {"stored no", std::nullopt, std::make_shared<StoredAttachFlag>(false), EmailLocalizable::subjectPremiumSupport(),
       false},
      {"stored yes", std::nullopt, std::make_shared<StoredAttachFlag>(true), EmailLocalizable::subjectPremiumSupport(),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZVSupportDialogWC::Configurator value = configurator();
    value.emailCustomSubject = c.customSubject;
    value.attachProfileDataOwner = c.attachData;
    // Each case gets a new dialog, so a subject or data owner set by the previous case cannot
    // carry over.
    make(std::move(value));
    send();
    EXPECT_EQ(sent.back().subject, c.subject);
    EXPECT_EQ(sent.back().attach, c.attach);
  }
  EXPECT_EQ(EmailLocalizable::subjectPremiumSupport(), QStringLiteral("Premium Support"));
}

TEST_F(SupportDialogWindow, TheCheckboxShowsOnlyWithItsStyleAndBothImages) {
  const QIcon image(QPixmap(16, 16));
  auto style = std::make_shared<EmptyAttributedStringGenerator>();
  struct Case {
    bool style, image, alternateImage;
  };
  // One complete set, then three sets that each lack a single part. This shows that the style and
  // both images are needed, and that no two of them are enough.
  const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << c.image << c.alternateImage);
    ZVSupportDialogWC::Configurator value = configurator();
    if (c.style) value.attachmentCheckboxStyle = style;
    if (c.image) value.checkboxImage = image;
    if (c.alternateImage) value.checkboxAlternateImage = image;
    auto stored = std::make_shared<StoredAttachFlag>(false);
    value.attachProfileDataOwner = stored;
    make(std::move(value));
    SupportDialogCheckboxButtton& box = *dialog->attachmentCheckbox();
    const bool shown = c.style && c.image && c.alternateImage;
    EXPECT_EQ(box.isVisible(), shown);
    // The titles and the click matter only for the complete set; the other cases end here.
    if (!shown) continue;
    EXPECT_EQ(box.attributedTitle().text, SupportDialogLocalizable::checkboxTitle());
    EXPECT_EQ(box.attributedAlternateTitle().text, SupportDialogLocalizable::checkboxTitle());
    EXPECT_FALSE(box.isChecked()) << "the stored value";
    // The owner starts at false, so reading true afterwards proves that the click was written back
    // through the data owner and did not just change the button.
    box.click();
    EXPECT_TRUE(stored->isNeedToAttachProfileReport());
  }
}

TEST_F(SupportDialogWindow, SendingClosesOnlyWhenAMailProgramTookTheMessage) {
  make(configurator());
  type(QStringLiteral("Hello"));
  send();
  EXPECT_FALSE(dialog->window()->isVisible()) << "opened: the window closes";
  EXPECT_FALSE(dialog->mailFailureAlert());
  EXPECT_EQ(dialog->messageTextView()->toPlainText(), QStringLiteral("Hello")) << "closing keeps the text";

  // Each failure says its own reason, over the same copy fallback.
  using Outcome = ZVSupportDialogWC::EmailOutcome;
  struct Case {
    Outcome outcome;
    QString message;
  };
  const Case cases[] = {
      {Outcome::notOpened, SupportDialogLocalizable::mailNotOpenedMessage()},
      {Outcome::noRecipient, SupportDialogLocalizable::noSupportAddressMessage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // The successful send above closed the window, so the first failure case must open it again.
    // The text typed earlier is still there and is sent again in both cases.
    dialog->showWindow();
    outcome = c.outcome;
    send();
    EXPECT_TRUE(dialog->window()->isVisible()) << "not opened: the window stays";
    EXPECT_EQ(dialog->messageTextView()->toPlainText(), QStringLiteral("Hello"));
    const std::shared_ptr<ZVAlert> alert = dialog->mailFailureAlert();
    ASSERT_TRUE(alert);
    // The alert of the first case is not dismissed, so on the second pass this also checks that
    // the dialog reports the latest failure.
    EXPECT_EQ(alert->messageText(), c.message);
    EXPECT_EQ(alert->buttons(), (QStringList{SupportDialogLocalizable::copyMessageButtonTitle(),
                                             SupportDialogLocalizable::closeButtonTitle()}));
  }
}

TEST_F(SupportDialogWindow, TheFailureAlertCopiesTheWholeMessageOnlyWhenAsked) {
  ZVSupportDialogWC::Configurator value = configurator();
  // Adds marks of its own around both parts, so the copied text shows that it came from this
  // function. Subject "Premium Support" and body "Disk full" give "App Premium Support | Disk full
  // | Sent from: here".
  value.emailClipboardText = [](const QString& subject, const QString& body) {
    return QStringLiteral("App ") + subject + QStringLiteral(" | ") + body + QStringLiteral(" | Sent from: here");
  };
  make(std::move(value));
  outcome = ZVSupportDialogWC::EmailOutcome::notOpened;
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  type(QStringLiteral("Disk full"));

  struct Case {
    int button;
    QString clipboard;
  };
  // The close button must come first. Once the copy button has run, the text "before" is gone and
  // an untouched clipboard could no longer be shown.
  const Case cases[] = {
      {1, QStringLiteral("before")},
      {0, QStringLiteral("App Premium Support | Disk full | Sent from: here")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    send();
    const std::shared_ptr<ZVAlert> alert = dialog->mailFailureAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(processEventsUntil([&] { return alert->window() && alert->window()->isVisible(); }));
    alertButton(*alert, c.button)->click();
    // The alert disappearing marks the end of the button's work, so the clipboard is read only
    // after that.
    ASSERT_TRUE(processEventsUntil([&] { return !dialog->mailFailureAlert(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
    EXPECT_TRUE(dialog->window()->isVisible());
  }
}

TEST_F(SupportDialogWindow, ABackgroundViewAlreadyInstalledStaysInPlace) {
  // Created without a parent; once configured it is a child of the dialog's container, which then
  // owns it.
  auto* background = new QWidget;
  ZVSupportDialogWC::Configurator value = configurator();
  value.backgroundView = background;
  make(value);
  ASSERT_EQ(dialog->backgroundView(), background);
  EXPECT_EQ(background->parentWidget(), dialog->backgroundContainerView());
  // The same view is assigned a second time. Flushing deferred deletions next makes a wrongly
  // scheduled deletion take effect before the checks.
  dialog->setConfigurator(value);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(dialog->backgroundView(), background) << "not deleted nor replaced";
  EXPECT_EQ(background->parentWidget(), dialog->backgroundContainerView());

  value.backgroundView = new QWidget;
  // A QPointer turns null when its widget is destroyed, which a raw pointer could not show. It is
  // taken before the replacement, while the view still exists.
  QPointer<QWidget> old(background);
  dialog->setConfigurator(value);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(old) << "the replaced view goes";
  EXPECT_EQ(dialog->backgroundView()->parentWidget(), dialog->backgroundContainerView());
}

TEST_F(SupportDialogWindow, TheTextTakesTheKeyboardWheneverTheWindowBecomesActive) {
  make(configurator());
  // A second window takes activation away first, so that activating the dialog is a real change.
  // Window systems handle such requests asynchronously, hence the waits.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(processEventsUntil([&] { return other.isActiveWindow(); }));
  // Left alone, the window would give the keyboard back to what had it last.
  dialog->window()->setFocus();
  dialog->window()->activateWindow();
  ASSERT_TRUE(processEventsUntil([&] { return dialog->window()->isActiveWindow(); }));
  EXPECT_TRUE(processEventsUntil([&] { return dialog->messageTextView()->hasFocus(); }));
}
