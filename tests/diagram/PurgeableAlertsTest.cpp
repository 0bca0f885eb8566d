/*
 * Checks the alerts around freeing up purgeable space: their texts, their buttons and the answers
 * they pass on. Each test asks the manager for an alert, takes the newest one from the shared list
 * and answers it by calling its completion directly, with no click or event loop. The alert list,
 * the settings store and the cached settings are shared by the whole process, so the fixture
 * replaces or clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <optional>

#include "ByteUnits.h"
#include "diagram/PSCleanerAlertsManager.h"
#include "foundation/Bundle.h"
#include "foundation/RateDialog.h"
#include "runtime/BuildInfo.h"
#include "settings/UserDefaults.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertButtonType.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertButtonConfig.h"
#include "uikit/ZVCustomAlertWindow.h"
#include "uikit/ZVCustomAlertWindowConfig.h"

namespace {

// Alerts with a look that keeps their texts as given, on a fresh settings
// store, over a window of their own.
class PurgeableAlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto plain = std::make_shared<EmptyAttributedStringGenerator>();
    ZVAlertsManager::shared().applyStyles(ZVCustomAlertWindowConfig(
        QIcon(), plain, plain, ZVCustomAlertButtonConfig::empty(), ZVCustomAlertButtonConfig::empty(), nullptr,
        nullptr, std::nullopt, std::nullopt));
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    // The cached values must go once the store has been replaced, or the settings would go on
    // answering from the old one.
    RateDialog::resetCachedValuesForTesting();
    window.resize(800, 600);
    window.show();
  }
  void TearDown() override {
    // Closes what a failed assertion may have left open, so that the next test does not take it
    // for its own alert.
    for (const auto& alert : ZVAlertsManager::shared().alerts()) alert->endSheetModal();
    ZVAlertsManager::shared().setStyles(std::nullopt);
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    RateDialog::resetCachedValuesForTesting();
    // Objects released with deleteLater wait for an event loop, and none runs here, so their
    // deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The alert shown last.
  static std::shared_ptr<ZVAlert> shown() {
    // Null when no alert is open, which the tests use both to check that one appeared and that
    // none did.
    const auto alerts = ZVAlertsManager::shared().alerts();
    return alerts.empty() ? nullptr : alerts.back();
  }
  static void press(const ZVAlert& alert, ZVAlertButtonType::Response button) {
    alert.customAlertWindow().completion()(button);
  }

  QWidget window;
};

TEST_F(PurgeableAlertsTest, TheConfirmationNamesAppSizeAndVolumeAndKeepsTheCheckboxChoice) {
  // Falls back to the built-in name when the bundle has none, so the expected text holds in both
  // cases.
  const QString app = Bundle::main().bundleName().value_or(QString::fromUtf8(BuildInfo::kAppName));
  const struct {
    bool tick;
    ZVAlertButtonType::Response pressed;
    bool goAhead;
    bool askedAgain;
  } cases[] = {
      {false, ZVAlertButtonType::Response::first, true, true},
      {false, ZVAlertButtonType::Response::second, false, true},
      {true, ZVAlertButtonType::Response::first, true, false},
      {true, ZVAlertButtonType::Response::second, false, false},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.tick) + "/" + std::to_string(ZVAlertButtonType::index(c.pressed));
    // The ticked cases switch this setting off, so it is turned on again for each pass; otherwise
    // the next one would show no alert.
    RateDialog::setShowCleanPergeableSpaceAlert(true);
    std::optional<bool> answer;
    PSCleanerAlertsManager alerts(&window, nullptr);
    alerts.showConfirmAlertIfNeed("/media/u/Disk <A&B>", 5 * GB, [&](bool goAhead) { answer = goAhead; });
    const auto alert = shown();
    ASSERT_TRUE(alert) << what;
    // The callback must wait for a button. An empty optional tells \"not answered yet\" apart from
    // an answer of false.
    EXPECT_FALSE(answer) << what;
    EXPECT_EQ(alert->messageText(), "Free Up Purgeable Disk Space");
    // The disk is named by the last part of its path. The opening bracket and the ampersand are
    // escaped, so the name cannot be read as markup, while the closing bracket stays as it is.
    EXPECT_EQ(alert->informativeText(), app +
                                            " will free up 5 GB on the disk Disk &lt;A&amp;B>.\n"
                                            "The process could take some significant time. Please wait until "
                                            "the process is finished.");
    EXPECT_EQ(alert->buttons(), (QStringList{"Free Up", "Cancel"}));
    ASSERT_TRUE(alert->showsSuppressionButton());
    // The box is set before the button is pressed, because the choice is stored as the alert is
    // answered. It is kept with Cancel too, as the last case shows.
    alert->suppressionButton()->setChecked(c.tick);
    press(*alert, c.pressed);
    EXPECT_EQ(answer, c.goAhead) << what;
    EXPECT_EQ(RateDialog::showCleanPergeableSpaceAlert(), c.askedAgain) << what;

    // A later request asks again only while the setting allows it.
    std::optional<bool> later;
    // With the setting off, the callback runs at once with true, even when the earlier alert was
    // cancelled: the tick means \"do not ask\", not \"repeat my answer\".
    alerts.showConfirmAlertIfNeed("/media/u/Disk", 1 * GB, [&](bool goAhead) { later = goAhead; });
    if (c.askedAgain) {
      EXPECT_FALSE(later) << what;
      // Comparing with the first alert makes sure that a new one was opened.
      ASSERT_NE(shown(), alert) << what;
      shown()->endSheetModal();
    } else {
      EXPECT_EQ(later, true) << what;
    }
  }
}

TEST_F(PurgeableAlertsTest, TheOtherAlertsCarryTheirTextsAndOneOkButton) {
  // The manager asks this function for the name of an operation by its number: 1 gives \"Review &
  // Move\", which appears in the message as \"Cannot review &amp; move files\". A number outside
  // the list gives an empty string.
  PSCleanerAlertsManager alerts(&window, [](int action) {
    return QStringList{"Review & Remove", "Review & Move", "Review & Copy"}.value(action);
  });
  const struct {
    std::function<void()> show;
    QString message;
    QString informative;
  } cases[] = {
      {[&] { alerts.showRecoveryResult(4 * GB); }, "The space was freed up for 4 GB", "Purgeable space was freed up."},
      {[&] { alerts.showError("Cannot reach <disk> & co"); }, "Free Up Purgeable Disk Space",
       "Cannot reach &lt;disk> &amp; co"},
      {[&] { alerts.showNothingFreedError(); }, "Free Up Purgeable Disk Space", "No purgeable space was freed."},
      {[&] { alerts.showCanPerformAlert(1); }, "Cannot review &amp; move files",
       "The operation for freeing up purgeable space is not completed.\nWait until the process is finished."},
      {[&] { alerts.showCanPerformAlert(0); }, "Cannot review &amp; remove files",
       "The operation for freeing up purgeable space is not completed.\nWait until the process is finished."},
  };
  for (const auto& c : cases) {
    c.show();
    const auto alert = shown();
    ASSERT_TRUE(alert) << c.message.toStdString();
    EXPECT_EQ(alert->messageText(), c.message);
    EXPECT_EQ(alert->informativeText(), c.informative);
    EXPECT_TRUE(alert->buttons().isEmpty()) << "the facade's single OK";
    EXPECT_FALSE(alert->showsSuppressionButton());
    // If this alert stayed open and the next call showed none, the next pass would check this one
    // by mistake.
    alert->endSheetModal();
  }
}

TEST_F(PurgeableAlertsTest, WithoutAWindowNothingShowsAndTheConfirmationDeclines) {
  PSCleanerAlertsManager alerts(nullptr, nullptr);
  std::optional<bool> answer;
  // With no window to show the question on, the callback still runs, and at once, with false. The
  // caller is never left waiting, and no space is freed without consent.
  alerts.showConfirmAlertIfNeed("/", 1 * GB, [&](bool goAhead) { answer = goAhead; });
  alerts.showRecoveryResult(1 * GB);
  alerts.showError("x");
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(shown());
}

}  // namespace
