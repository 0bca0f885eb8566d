/*
 * Plays application launches against a ZVAnalyticsCenter on a hand-moved clock and checks two
 * outcomes: the stamps and counts left in the user defaults, and the launch event that reaches the
 * sender. SessionsFixture holds the store, the clock, the recorded events and the centre. A test
 * sets the clock and the stored values, calls makeCenter(), reports a launch to the centre or its
 * sessions manager, and runs the delayed work with time.runAll() when it wants the event. Building
 * a second centre over the same store stands for the next run of the application.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "FreshStandardDefaults.h"
#include "ManualAnalyticsTiming.h"
#include "RecordingAnalyticsSender.h"
#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/ZVAnalyticsCenter.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "runtime/NotificationCenter.h"

namespace {

// In seconds, the unit of both the stored stamps and time.now.
constexpr double kDay = 86400.0;

// A centre over a sending data source whose events land in `events`, driven
// by a clock and delays of the test's own.
struct SessionsFixture {
  // The store and the clock are declared before the centre, so the centre is destroyed first and
  // does not outlive them.
  FreshStandardDefaults defaults;
  ManualAnalyticsTiming time;
  // The same list goes to the sender maker of each centre the fixture builds, and it can still be
  // read after center.reset().
  std::shared_ptr<std::vector<RecordedAnalyticsEvent>> events = std::make_shared<std::vector<RecordedAnalyticsEvent>>();
  std::unique_ptr<ZVAnalyticsCenter> center;

  // May be called again: the new centre is built before the old one is destroyed, while the store,
  // the clock and the event list carry over. The third argument of the data source turns event
  // sending on.
  void makeCenter() {
    auto source = std::make_shared<ZVAnalyticsDataSource>(false, std::nullopt, true, std::nullopt, std::nullopt,
                                                          QStringLiteral("Default"), QStringLiteral("Vestrel"),
                                                          std::nullopt);
    center = std::make_unique<ZVAnalyticsCenter>(source, time.timing(), RecordingAnalyticsSender::maker(events));
  }
  AnalyticsSessionsManager& sessions() { return *center->analyticsSessionsManager(); }
  // Reads the store directly, past the manager's getters, which may write as they read. A key that
  // was never stored gives an invalid QVariant.
  QVariant stored(const char* key) { return defaults.store().value(QString::fromLatin1(key)); }
};

// The second run moves the old current stamp to the previous one and leaves the first stamp alone.
TEST(AnalyticsSessionsManager, StampsAndCountsEachLaunch) {
  SessionsFixture fixture;
  fixture.makeCenter();
  EXPECT_TRUE(fixture.sessions().isFirstLaunch());
  const double first = fixture.time.now;
  fixture.center->onApplicationLaunched(Notification{}, 1);
  EXPECT_EQ(fixture.stored("a_numberOfLaunches").toLongLong(), 1);
  EXPECT_EQ(fixture.stored("a_firstLaunchTimeStamp").toDouble(), first);
  EXPECT_EQ(fixture.stored("a_currentLaunchTimeStampKey").toDouble(), first);
  EXPECT_FALSE(fixture.stored("a_previousLaunchTimeStampKey").isValid());

  // The next run of the application.
  fixture.time.now += 3 * kDay;
  const double second = fixture.time.now;
  fixture.makeCenter();
  // Already false before this run reports its launch, so the answer rests on what the first run
  // stored.
  EXPECT_FALSE(fixture.sessions().isFirstLaunch());
  fixture.center->onApplicationLaunched(Notification{}, 1);
  EXPECT_EQ(fixture.sessions().numberOfLaunches(), 2);
  EXPECT_EQ(fixture.stored("a_firstLaunchTimeStamp").toDouble(), first);
  EXPECT_EQ(fixture.stored("a_currentLaunchTimeStampKey").toDouble(), second);
  EXPECT_EQ(fixture.stored("a_previousLaunchTimeStampKey").toDouble(), first);
  // Three whole days have passed and the day of the first launch counts as day one, so 3 + 1 = 4.
  EXPECT_EQ(fixture.sessions().daysSinceFirstLaunch(), 4);
  // Measured from the current stamp, which was just set to now: 0 whole days + 1 = 1. Measured
  // from the previous stamp it would be 4.
  EXPECT_EQ(fixture.sessions().daysFromPrevStart(), 1);
}

TEST(AnalyticsSessionsManager, CountsDaysFromStoredStampsWhateverTheyHold) {
  const double now = 1'700'000'000.0;
  // The expected value is the number of whole days passed, plus one. A stamp 86399 seconds old
  // gives 0 + 1 = 1, one of 86400 seconds gives 1 + 1 = 2, and 3.5 days give 3 + 1 = 4. Stamps in
  // the future, text and infinities count as no time passed, so they give 1. A finite stamp too
  // old for an int gives INT_MAX instead of overflowing.
  const struct {
    const char* name;
    QVariant stamp;
    int days;
  } cases[] = {
      {"now", now, 1},
      {"just under a day ago", now - kDay + 1, 1},
      {"a day ago", now - kDay, 2},
      {"three and a half days ago", now - 3.5 * kDay, 4},
      {"an integer stamp", qlonglong(now - 10 * kDay), 11},
      {"in the future", now + 1e9, 1},
      {"not a number", QStringLiteral("yesterday"), 1},
      {"not finite", std::numeric_limits<double>::infinity(), 1},
      {"negative infinity", -std::numeric_limits<double>::infinity(), 1},
      {"too far back for an int", -1e300, INT_MAX},
      {"the lowest double", std::numeric_limits<double>::lowest(), INT_MAX},
  };
  for (const auto& testCase : cases) {
    SessionsFixture fixture;
    fixture.time.now = now;
    // The two getters read different keys, so both keys get the stamp, and before the centre
    // exists.
    fixture.defaults.set("a_firstLaunchTimeStamp", testCase.stamp);
    fixture.defaults.set("a_currentLaunchTimeStampKey", testCase.stamp);
    fixture.makeCenter();
    EXPECT_EQ(fixture.sessions().daysSinceFirstLaunch(), testCase.days) << testCase.name;
    EXPECT_EQ(fixture.sessions().daysFromPrevStart(), testCase.days) << testCase.name;
  }

  SessionsFixture empty;
  empty.makeCenter();
  // With no stamp stored this getter gives 0, a value that no stamp in the table above produces,
  // while daysSinceFirstLaunch() stores the present time and counts it as day one.
  EXPECT_EQ(empty.sessions().daysFromPrevStart(), 0);
  EXPECT_EQ(empty.sessions().daysSinceFirstLaunch(), 1);
  EXPECT_EQ(empty.stored("a_firstLaunchTimeStamp").toDouble(), empty.time.now) << "the first read stores it";
}

// Some cases report two launches in one run. The later report must change neither the action nor
// the service number: in the helper case the second call passes 0, yet the event goes out with 1.
TEST(AnalyticsSessionsManager, OnlyTheFirstReportOfARunBecomesTheLaunchEvent) {
  const struct {
    const char* name;
    std::function<void(ZVAnalyticsCenter&)> launch;
    const char* action;
    std::int64_t service;
  } cases[] = {
      {"the suite's launcher, then the ordinary start",
       [](ZVAnalyticsCenter& center) {
         center.analyticsSessionsManager()->onLaunchedFromQMP2WithService(1);
         center.onApplicationLaunched(Notification{}, 1);
       },
       "QM", 1},
      {"an ordinary start", [](ZVAnalyticsCenter& center) { center.onApplicationLaunched(Notification{}, 0); },
       "Open", 0},
      {"a user notification",
       [](ZVAnalyticsCenter& center) {
         // The key in the notification's user info is what turns the ordinary "Open" into
         // "Notify".
         center.onApplicationLaunched(
             Notification{QStringLiteral("launch"), {}, {{"NSApplicationLaunchUserNotificationKey", true}}}, 1);
       },
       "Notify", 1},
      {"a helper, then the removal product",
       [](ZVAnalyticsCenter& center) {
         center.analyticsSessionsManager()->onLaunchedFromHelperWithService(1);
         center.analyticsSessionsManager()->onLaunchFromBQWithService(0);
       },
       "Helper", 1},
  };
  for (const auto& testCase : cases) {
    SessionsFixture fixture;
    fixture.makeCenter();
    testCase.launch(*fixture.center);
    EXPECT_TRUE(fixture.events->empty()) << testCase.name << ": nothing is sent before the delay";
    fixture.time.runAll();
    // Has to be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(fixture.events->size(), 1u) << testCase.name;
    const RecordedAnalyticsEvent& sent = fixture.events->front();
    EXPECT_EQ(sent.event.data.category, QStringLiteral("Launch")) << testCase.name;
    EXPECT_EQ(sent.event.data.action, QString::fromLatin1(testCase.action)) << testCase.name;
    EXPECT_EQ(sent.event.data.label, QStringLiteral("NA")) << testCase.name;
    EXPECT_FALSE(sent.event.forceSend) << testCase.name;
    EXPECT_EQ(sent.service, testCase.service) << testCase.name;
    // The chosen option is also kept on the data source, and its text has to agree with the action
    // of the event.
    EXPECT_EQ(launchOptionText(fixture.center->zvAnalyticsDataSource()->launchOption()),
              QString::fromLatin1(testCase.action))
        << testCase.name;
  }
}

TEST(AnalyticsSessionsManager, DropsTheLaunchEventWhenTheManagersHaveGone) {
  SessionsFixture fixture;
  fixture.makeCenter();
  // An owning copy, because the manager is questioned after the centre has been destroyed.
  const std::shared_ptr<AnalyticsSessionsManager> sessions = fixture.center->analyticsSessionsManager();
  sessions->onLaunchedFromQMP2WithService(1);
  // The delayed work keeps the sessions manager alive, not the others.
  fixture.center.reset();
  fixture.time.runAll();
  EXPECT_TRUE(fixture.events->empty());
  // The launch counts as notified although its event was dropped, so this flag is no proof that
  // anything was sent.
  EXPECT_TRUE(sessions->notifiedOnLaunch());
}

}  // namespace
