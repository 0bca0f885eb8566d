#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "PanelSupport.h"
#include "ProbeFolders.h"
#include "TempDir.h"
#include "accessview/FullDiskAccessPaneOpener.h"
#include "accessview/GrantAccessFactory.h"
#include "accessview/ZVGrantAccessVC.h"
#include "foundation/ProductIdentity.h"
#include "uikit/SheetsManager.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"
#include "windows/PreferencesLocalizable.h"
#include "windows/PreferencesWC.h"

namespace {

const QString kPaneAddress = QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
const QString kHelpAddress = QStringLiteral("https://site.example/help/vestrel#full_disk_access");

constexpr std::chrono::milliseconds kGrace = DesktopOpener::kGraceTime;
// Short enough that a handler still in the foreground when it is over
// counts as opened, whatever it does later.
constexpr std::chrono::milliseconds kQuickGrace{100};

// What one opening ended with.
struct PaneOutcome {
  bool ended = false;
  std::optional<QUrl> opened;
};

PaneOutcome openPane(std::vector<QUrl> addresses,
                     std::chrono::milliseconds graceTime = DesktopOpener::kGraceTime) {
  auto outcome = std::make_shared<PaneOutcome>();
  FullDiskAccessPaneOpener::open(
      std::move(addresses),
      [outcome](const std::optional<QUrl>& opened) {
        outcome->ended = true;
        outcome->opened = opened;
      },
      graceTime);
  processEventsUntil([&] { return outcome->ended; }, 20000);
  return *outcome;
}

TEST(GrantAccessPaneOpening, TriesTheSettingsAddressThenTheHelpPageUntilOneOpens) {
  using Kind = FakeXdgOpen::Kind;
  struct Case {
    const char* name;
    FakeXdgOpen::Behaviour xdgOpen;
    bool siteConfigured;
    std::chrono::milliseconds graceTime;
    QStringList tried;
    std::optional<QString> opened;
  };
  const Case cases[] = {
      {"opens", {Kind::Runs, 0, 0}, true, kGrace, {kPaneAddress}, kPaneAddress},
      {"stays in the foreground", {Kind::Runs, 3, 2}, true, kQuickGrace, {kPaneAddress}, kPaneAddress},
      {"no handler, help configured", {Kind::Runs, 3, 0}, true, kGrace, {kPaneAddress, kHelpAddress}, std::nullopt},
      {"no handler, no help page", {Kind::Runs, 3, 0}, false, kGrace, {kPaneAddress}, std::nullopt},
      {"no xdg-open", {Kind::Missing, 0, 0}, true, kGrace, {}, std::nullopt},
      {"xdg-open cannot start", {Kind::Unstartable, 0, 0}, true, kGrace, {}, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    FreshStandardDefaults defaults;
    if (each.siteConfigured) configureSite(defaults, QStringLiteral("https://site.example"));
    const FakeXdgOpen xdgOpen(each.xdgOpen);
    const PaneOutcome outcome = openPane(GrantAccessFactory::fullDiskAccessPaneAddresses(), each.graceTime);
    ASSERT_TRUE(outcome.ended);
    // A handler may still be starting when the grace time counted it as open.
    xdgOpen.waitForRuns(static_cast<int>(each.tried.size()));
    EXPECT_EQ(outcome.opened.has_value(), each.opened.has_value());
    if (each.opened) {
      EXPECT_EQ(outcome.opened->toString(QUrl::FullyEncoded), *each.opened);
    }
    QStringList tried;
    for (const QStringList& arguments : xdgOpen.runs()) {
      EXPECT_EQ(arguments.size(), 1);
      tried << arguments.value(0);
    }
    EXPECT_EQ(tried, each.tried);
  }
}

TEST(GrantAccessPaneOpening, AHostileSiteAddressArrivesAsOneEncodedArgument) {
  TempDir dir;
  const QString marker = dir.qpath() + QStringLiteral("/touched");
  FreshStandardDefaults defaults;
  // What the site setting lets through, yet a shell would run.
  const QString root = QStringLiteral("https://site.example/x;touch$IFS") + marker + QStringLiteral(";$(touch$IFS") +
                       marker + QStringLiteral(")&y='z'");
  configureSite(defaults, root);
  const std::optional<QUrl> help = GrantAccessFactory::fullDiskAccessHelpURL();
  ASSERT_TRUE(help.has_value());
  const FakeXdgOpen xdgOpen({FakeXdgOpen::Kind::Runs, 3, 0});
  openPane(GrantAccessFactory::fullDiskAccessPaneAddresses());
  ASSERT_EQ(xdgOpen.runs().size(), 2);
  const QStringList arguments = xdgOpen.runs()[1];
  ASSERT_EQ(arguments.size(), 1);
  EXPECT_EQ(arguments[0], help->toString(QUrl::FullyEncoded));
  EXPECT_TRUE(arguments[0].endsWith(QStringLiteral("/help/vestrel#full_disk_access")));
  EXPECT_FALSE(QFileInfo::exists(marker));
}

// The Preferences window on screen, hidden again afterwards with any sheet
// still on it.
class ShownPreferences {
 public:
  ShownPreferences() { PreferencesWC::showPreferencesFullDiskAccess(); }
  ~ShownPreferences() {
    for (const auto& alert : ZVAlertsManager::shared().alerts()) alert->endSheetModal();
    PreferencesWC::shared().window()->hide();
  }
};

std::shared_ptr<ZVAlert> explanationAlert() {
  const QString text = PreferencesLocalizable::fullDiskAccessOnlyByOwnersOrRootWithAppName(ProductIdentity::appName());
  for (const auto& alert : ZVAlertsManager::shared().alerts()) {
    if (alert->informativeText() == text) return alert;
  }
  return nullptr;
}

TEST(GrantAccessPaneOpening, PressingTheButtonWhenNothingOpensExplainsOnThePreferencesWindow) {
  FreshStandardDefaults defaults;
  ProbeFolders folders;
  folders.setBoth(ProbeFolders::State::missing);
  const GrantAccessFactory::PaneOpeningTimes saved = GrantAccessFactory::paneOpeningTimes();
  GrantAccessFactory::setPaneOpeningTimes({std::chrono::milliseconds(0), kGrace});
  const FakeXdgOpen xdgOpen({FakeXdgOpen::Kind::Runs, 3, 0});
  {
    const ShownPreferences preferences;
    const std::unique_ptr<ZVGrantAccessVC> panel = GrantAccessFactory::generateGrantAccessVC();
    panel->view()->resize(640, 371);
    panel->view()->show();
    QTest::mouseClick(panel->actionBtn(), Qt::LeftButton);
    // The press returns before anything is opened.
    EXPECT_TRUE(xdgOpen.runs().isEmpty());
    ASSERT_TRUE(processEventsUntil([] { return explanationAlert() != nullptr; }, 20000));
    EXPECT_EQ(xdgOpen.runs(), QList<QStringList>{QStringList{kPaneAddress}});
    const std::shared_ptr<ZVAlert> alert = explanationAlert();
    ASSERT_NE(alert->window(), nullptr);
    // Its sheet waits its turn on the Preferences window.
    EXPECT_NE(SheetsManager::shared()->queue(*PreferencesWC::shared().window()), nullptr);
  }
  GrantAccessFactory::setPaneOpeningTimes(saved);
}

}  // namespace
