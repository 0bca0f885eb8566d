/*
 * Follows a typed support message through the dialog as the application sets it up, built by the
 * factory or held by the shared presenter. Settings come from an in-memory store, and FakeXdgOpen
 * takes the place of the desktop opener and records the URLs it is given. With an address and a
 * working opener the window closes; otherwise it stays open with its text and raises an alert that
 * offers a copy. The outcome arrives through the event loop, so the tests wait for a visible
 * effect before they check results.
 */
#include "windows/ZVSupportDialogFactory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QUrlQuery>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "foundation/RateDialog.h"
#include "foundation/SiteAddresses.h"
#include "promo/PromoManager.h"
#include "settings/UserDefaults.h"
#include "uikit/WindowWithCustomControls.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVCustomAlertWindowImpl.h"
#include "windows/SupportDialogCheckboxButtton.h"
#include "windows/SupportDialogLocalizable.h"
#include "windows/SupportDialogTextView.h"
#include "windows/SupportDialogWindowPresenter.h"

namespace {

// The application's dialog, with its own e-mail action, over a fresh store.
class ApplicationSupportDialog : public ::testing::Test {
 protected:
  // The store goes in first, so the test starts without a support address. The attach preference
  // is then switched on, which lets a test show that the checkbox stays hidden even so.
  void SetUp() override {
    UserDefaults::setStandard(store);
    RateDialog::setIsNeedToAttachProfileReport(true);
  }
  // The dialog goes before the settings it ran with. Objects waiting for deleteLater are then
  // flushed by hand, and an empty store replaces the test's own so that its address does not reach
  // later tests.
  void TearDown() override {
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  }

  // Returns right after the click without waiting for the outcome; callers must process events
  // themselves.
  void typeAndSend(const QString& text) {
    QTest::keyClicks(dialog->messageTextView(), text);
    dialog->sendButton()->click();
  }

  // Looks through the application's top-level widgets by title, so a second support window would
  // show up as an extra entry. Hidden windows are left out.
  static QList<QWidget*> shownSupportWindows() {
    const QString title = SupportDialogLocalizable::windowTitleWith(PromoManager::getAppName());
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowTitle() == title) shown << widget;
    }
    return shown;
  }

  // The same object is installed as the standard defaults, so a value set here is what the
  // dialog's code reads.
  std::shared_ptr<MemoryUserDefaults> store = std::make_shared<MemoryUserDefaults>();
  std::unique_ptr<ZVSupportDialogWC> dialog;
};

}  // namespace

TEST_F(ApplicationSupportDialog, SendsThePremiumSupportMessageWithoutAttachingAnythingAndCloses) {
  store->setValue(QString::fromLatin1(SiteAddresses::kSupportEmailKey), QStringLiteral("help@example.org"));
  dialog = ZVSupportDialogFactory::generateSupportDialog();
  EXPECT_FALSE(dialog->attachmentCheckbox()->isVisible()) << "whatever the stored preference";
  EXPECT_EQ(dialog->window()->windowTitle(), SupportDialogLocalizable::windowTitleWith(PromoManager::getAppName()));

  // Has to exist before the message is sent, or the run would not be caught.
  FakeXdgOpen xdgOpen;
  typeAndSend(QStringLiteral("Hello"));
  ASSERT_TRUE(processEventsUntil([&] { return !dialog->window()->isVisible(); }));
  ASSERT_EQ(xdgOpen.urls().size(), 1);
  // The query is split while still encoded, so an ampersand inside the text cannot be mistaken for
  // a separator. The values are decoded one at a time afterwards.
  const QUrlQuery query(xdgOpen.urls().front().query(QUrl::FullyEncoded));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            PromoManager::getAppName() + QStringLiteral(" Premium Support"));
  // Line breaks in a mail link are CR LF, while the clipboard copy in the next test uses a bare
  // LF.
  EXPECT_TRUE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                  .startsWith(QStringLiteral("Hello\r\n\r\nSent from:\r\n")));
  EXPECT_EQ(query.queryItems().size(), 2) << "nothing attached";
}

TEST_F(ApplicationSupportDialog, WithoutAMailProgramTheTextStaysAndTheWholeMessageCanBeCopied) {
  store->setValue(QString::fromLatin1(SiteAddresses::kSupportEmailKey), QStringLiteral("help@example.org"));
  dialog = ZVSupportDialogFactory::generateSupportDialog();
  FakeXdgOpen xdgOpen({FakeXdgOpen::Kind::Runs, 3, 0});
  typeAndSend(QStringLiteral("Hello"));
  ASSERT_TRUE(processEventsUntil([&] { return dialog->mailFailureAlert() != nullptr; }));
  EXPECT_TRUE(dialog->window()->isVisible());
  EXPECT_EQ(dialog->messageTextView()->toPlainText(), QStringLiteral("Hello"));

  const std::shared_ptr<ZVAlert> alert = dialog->mailFailureAlert();
  // The alert object can exist before its window is on screen, so the click waits for the window.
  ASSERT_TRUE(processEventsUntil([&] { return alert->window() && alert->window()->isVisible(); }));
  // The first button is the copy button; the next test checks that title at index 0.
  dynamic_cast<ZVCustomAlertWindowImpl&>(alert->customAlertWindow()).firstButton()->click();
  ASSERT_TRUE(processEventsUntil([&] { return !dialog->mailFailureAlert(); }));
  const QString copied = QGuiApplication::clipboard()->text();
  // The copy is the subject, one blank line, then the text with its details, so it can be pasted
  // into any mail program.
  EXPECT_EQ(copied, PromoManager::supportEmailSubject(QStringLiteral("Premium Support")) + QStringLiteral("\n\n") +
                        PromoManager::supportEmailText(QStringLiteral("Hello")));
  EXPECT_TRUE(copied.contains(QStringLiteral("Hello\n\nSent from:\n"))) << copied.toStdString();
  EXPECT_FALSE(copied.contains(QStringLiteral("help@example.org"))) << "the address is never shown";
}

TEST_F(ApplicationSupportDialog, WithoutASupportAddressItSaysSoAndStartsNoMailProgram) {
  dialog = ZVSupportDialogFactory::generateSupportDialog();
  FakeXdgOpen xdgOpen;
  typeAndSend(QStringLiteral("Hello"));
  ASSERT_TRUE(processEventsUntil([&] { return dialog->mailFailureAlert() != nullptr; }));
  const std::shared_ptr<ZVAlert> alert = dialog->mailFailureAlert();
  EXPECT_EQ(alert->messageText(), SupportDialogLocalizable::noSupportAddressMessage());
  EXPECT_EQ(alert->buttons().value(0), SupportDialogLocalizable::copyMessageButtonTitle());
  EXPECT_TRUE(dialog->window()->isVisible());
  EXPECT_EQ(dialog->messageTextView()->toPlainText(), QStringLiteral("Hello"));
  EXPECT_TRUE(xdgOpen.urls().isEmpty()) << "nothing was handed to a mail program";
}

TEST_F(ApplicationSupportDialog, ThePresenterKeepsOneWindowAndItsText) {
  // The presenter owns this dialog and outlives the test, so the fixture's teardown does not
  // destroy it. That is why the test ends by closing the window.
  SupportDialogWindowPresenter& presenter = SupportDialogWindowPresenter::shared();
  ZVSupportDialogWC* first = presenter.vc();
  ASSERT_TRUE(first);
  presenter.showWindow();
  presenter.showWindow();
  EXPECT_EQ(presenter.vc(), first);
  // Comparing with a one-element list proves both that a single window is shown after two calls
  // and that it is the first one.
  EXPECT_EQ(shownSupportWindows(), QList<QWidget*>{first->window()});

  QTest::keyClicks(first->messageTextView(), QStringLiteral("Typed before"));
  first->closeWindow();
  EXPECT_TRUE(shownSupportWindows().isEmpty());
  presenter.showWindow();
  EXPECT_EQ(SupportDialogWindowPresenter::shared().vc(), first);
  EXPECT_EQ(shownSupportWindows(), QList<QWidget*>{first->window()});
  EXPECT_EQ(first->messageTextView()->toPlainText(), QStringLiteral("Typed before"));
  first->closeWindow();
}
