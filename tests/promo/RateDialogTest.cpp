/*
 * Drives a rate window with star clicks and hover events and checks which address reaches the
 * desktop opener, whether the version then counts as rated, and how the five stars are coloured.
 * The click tests first put the addresses in the defaults, then install the fake opener, then show
 * the window, so both are in place before a star is pressed. The hover test swaps the timed reset
 * for a list of pending work and runs it by hand.
 */
#include "promo/RateDialogView.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QSysInfo>
#include <QTest>
#include <QUrlQuery>
#include <utility>
#include <vector>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "FreshStandardDefaults.h"
#include "foundation/Bundle.h"
#include "foundation/RateDialog.h"
#include "foundation/SiteAddresses.h"
#include "promo/PromoManager.h"
#include "promo/RateStarButton.h"
#include "promo/RateWindowController.h"
#include "uikit/ResourceImages.h"

namespace {

const QString kRateSupportAddress = QStringLiteral("help@example.org");
// The page has a two-part query, so comparing whole addresses also shows that the "&" reaches the
// opener intact.
const QString kRateStorePage = QStringLiteral("https://store.example.org/app/trevant?from=app&x=1");

// Standard defaults with the support address and the store page set.
class ConfiguredRateDefaults : public FreshStandardDefaults {
 public:
  explicit ConfiguredRateDefaults(const char* unsetKey = nullptr) {
    set(SiteAddresses::kSupportEmailKey, kRateSupportAddress);
    set(SiteAddresses::kAppStorePageKey, kRateStorePage);
    // The removal runs after both keys are set, so a case loses just the address it names; null
    // keeps both.
    if (unsetKey) store().removeValue(QString::fromLatin1(unsetKey));
  }
};

// A rate window of its own, shown.
class ShownRateWindow {
 public:
  ShownRateWindow() : view(controller.rateDialogView()) { controller.window()->show(); }

  RateStarButton* star(int number) const { return view->starButton(number); }
  bool isVisible() { return controller.window()->isVisible(); }

  // Presses a star and waits until the window closed or said why not.
  void pressStar(int number) {
    QTest::mouseClick(star(number), Qt::LeftButton);
    // Either outcome ends the wait. Its result is dropped, so a click that leads to neither shows
    // up in the expectations that follow the call.
    processEventsUntil([&] { return !isVisible() || view->statusLabel()->isVisible(); });
  }

  // "G" for each gold star, "S" for each silver one, first to fifth.
  QString starColours() const {
    // A cache key identifies an icon's shared contents, not its pixels. The match holds while the
    // stars show the icon that ResourceImages hands out; any other icon gives "?".
    const qint64 gold = ResourceImages::imageNamed(QStringLiteral("star_gold")).cacheKey();
    const qint64 silver = ResourceImages::imageNamed(QStringLiteral("star_silver")).cacheKey();
    QString colours;
    for (int number = 1; number <= RateDialogView::kStarCount; ++number) {
      const qint64 shown = star(number)->icon().cacheKey();
      colours += shown == gold ? QLatin1Char('G') : shown == silver ? QLatin1Char('S')
                                                                    : QLatin1Char('?');
    }
    return colours;
  }

  // Declared before view, because members are initialised in declaration order and view is fetched
  // from this controller.
  RateWindowController controller;
  RateDialogView* view;
};

// The query is split while still encoded, so an encoded "&" or "=" inside a value does not cut it
// short; only the value found is then decoded.
QString mailHeader(const QUrl& url, const QString& name) {
  return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(name, QUrl::FullyDecoded);
}

}  // namespace

TEST(RateWindow, WindowIsBuiltOnFirstRequestWithTheBuildInItsTitleAndLabel) {
  RateWindowController unused;
  EXPECT_FALSE(unused.isWindowLoaded());

  ConfiguredRateDefaults defaults;
  ShownRateWindow rate;
  const QString build = Bundle::main().bundleVersion().value_or(QString());
  // An empty build would make the contains checks below pass for every text, so the test stops
  // here.
  ASSERT_FALSE(build.isEmpty());
  for (const QString& text : {rate.controller.window()->windowTitle(), rate.view->deservesLabel()->text()}) {
    EXPECT_FALSE(text.contains(QLatin1String(RateDialogView::kVersionTag))) << text.toStdString();
    EXPECT_TRUE(text.contains(build)) << text.toStdString();
  }
  EXPECT_EQ(rate.starColours(), QStringLiteral("SSSSS"));
}

TEST(RateWindow, ThreeStarsMailAConcernAndFourOpenTheStorePageThenTheVersionCountsAsRated) {
  // The body opens with blank space for the user's words and then lists app name with build,
  // bundle identifier and system, each line ended by CR LF.
  const QString expectedBody = QStringLiteral("\r\n\r\nSent from:") + PromoManager::getAppName() +
                               QStringLiteral(" v") + Bundle::main().bundleVersion().value_or(QString()) +
                               QStringLiteral("\r\n") + PromoManager::bundleIdentifier() + QStringLiteral("\r\n") +
                               QSysInfo::prettyProductName() + QStringLiteral("\r\n");
  // These are the two sides of the threshold: 3 is the highest rating that writes a mail, 4 the
  // lowest that opens the store page.
  for (const int stars : {3, 4}) {
    SCOPED_TRACE(stars);
    ConfiguredRateDefaults defaults;
    FakeXdgOpen xdgOpen;
    ShownRateWindow rate;

    rate.pressStar(stars);

    ASSERT_EQ(xdgOpen.urls().size(), 1);
    const QUrl opened = xdgOpen.urls().front();
    if (stars == 3) {
      EXPECT_EQ(opened.scheme(), QStringLiteral("mailto"));
      EXPECT_EQ(opened.path(), kRateSupportAddress);
      EXPECT_EQ(mailHeader(opened, QStringLiteral("subject")), PromoManager::getAppName() + QStringLiteral(" Concern"));
      EXPECT_EQ(mailHeader(opened, QStringLiteral("body")), expectedBody);
    } else {
      EXPECT_EQ(opened, QUrl(kRateStorePage));
    }
    EXPECT_TRUE(RateDialog::isUserRate());
    EXPECT_FALSE(rate.isVisible());
    EXPECT_FALSE(rate.view->statusLabel()->isVisible());
  }
}

TEST(RateWindow, WhenNothingOpensTheWindowStaysSaysSoAndTheVersionStaysUnrated) {
  using Kind = FakeXdgOpen::Kind;
  // The opener is expected to run once where it exists but fails, and not at all where it is
  // missing or the address is unset. Stars 1 to 3 take the mail path, 4 and 5 the store path.
  const struct {
    const char* name;
    FakeXdgOpen::Behaviour opener;
    const char* unsetKey;
    int stars;
    int runs;
  } cases[] = {
      {"mail program fails", {Kind::Runs, 3, 0}, nullptr, 3, 1},
      {"no xdg-open", {Kind::Missing, 0, 0}, nullptr, 1, 0},
      {"no support address", {}, SiteAddresses::kSupportEmailKey, 2, 0},
      {"store page fails", {Kind::Runs, 4, 0}, nullptr, 5, 1},
      {"no store page", {}, SiteAddresses::kAppStorePageKey, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfiguredRateDefaults defaults(c.unsetKey);
    FakeXdgOpen xdgOpen(c.opener);
    ShownRateWindow rate;

    rate.pressStar(c.stars);

    EXPECT_EQ(xdgOpen.runs().size(), c.runs);
    EXPECT_FALSE(RateDialog::isUserRate());
    EXPECT_TRUE(rate.isVisible());
    EXPECT_TRUE(rate.view->statusLabel()->isVisible());
    EXPECT_FALSE(rate.view->statusLabel()->text().isEmpty());
    // The user may choose again.
    EXPECT_TRUE(rate.star(c.stars)->isEnabled());
  }
}

TEST(RateWindow, HoverFillsUpToThePointedStarAndLeavingResetsOnlyWhenNoStarWasEnteredSince) {
  ConfiguredRateDefaults defaults;
  ShownRateWindow rate;
  std::vector<std::pair<double, std::function<void()>>> scheduled;
  // Keeps the delayed work instead of timing it, so the test decides whether a reset comes before
  // or after the next star is entered.
  rate.view->setHoverResetScheduler(
      [&](double seconds, std::function<void()> work) { scheduled.emplace_back(seconds, std::move(work)); });
  const auto enter = [&](int number) {
    QEnterEvent event(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QCoreApplication::sendEvent(rate.star(number), &event);
  };
  const auto leave = [&](int number) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(rate.star(number), &event);
  };

  enter(3);
  EXPECT_EQ(rate.starColours(), QStringLiteral("GGGSS"));
  leave(3);
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_DOUBLE_EQ(scheduled[0].first, 0.1);
  EXPECT_EQ(rate.starColours(), QStringLiteral("GGGSS"));

  // On to the next star before the reset is due: the row stays lit.
  enter(4);
  // This reset was scheduled on leaving star 3 but runs after star 4 was entered, so it must leave
  // the four gold stars alone.
  scheduled[0].second();
  EXPECT_EQ(rate.starColours(), QStringLiteral("GGGGS"));

  leave(4);
  ASSERT_EQ(scheduled.size(), 2u);
  // No star was entered after this leave, so the same kind of work now turns the row silver.
  scheduled[1].second();
  EXPECT_EQ(rate.starColours(), QStringLiteral("SSSSS"));
}
