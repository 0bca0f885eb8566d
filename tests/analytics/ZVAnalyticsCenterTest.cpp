/*
 * Follows a launch from the analytics center to a local event server, and checks how a system
 * version is written as text. The launch test reports the launcher first, runs the delayed work by
 * hand, waits for the requests and then searches them for the launch event. The version test
 * compares fixed texts with their three-number form.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "EventLoop.h"
#include "EventServiceFixture.h"
#include "ManualAnalyticsTiming.h"
#include "QtMessages.h"
#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/EventServiceInstance.h"
#include "analytics/ZVAnalyticsCenter.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "runtime/NotificationCenter.h"

namespace {

TEST(ZVAnalyticsCenter, ASendingDataSourceDeliversTheSuiteLaunchToTheEventService) {
  EventServiceFixture fixture;
  ManualAnalyticsTiming time;
  const QString hardwareId = QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF");
  // The second argument is the Google tracking id. It is left out, so only the event service can
  // receive the launch.
  auto source = std::make_shared<ZVAnalyticsDataSource>(false, std::nullopt, true,
                                                        QString::fromLatin1(EventServiceFixture::kApiKey),
                                                        std::nullopt, QStringLiteral("Default"),
                                                        QStringLiteral("Vestrel"), hardwareId);
  const QStringList messages = qtMessagesDuring([&] {
    // The center lives inside the lambda, so messages logged while it is destroyed are collected
    // too.
    ZVAnalyticsCenter center(source, time.timing());
    // The process entry reports the suite's launcher before the handler runs.
    center.analyticsSessionsManager()->onLaunchedFromQMP2WithService(1);
    center.onApplicationLaunched(Notification{}, 1);
    time.runAll();
    ASSERT_TRUE(fixture.server.waitForRequests(2));
    // Another 50 ms of event processing lets a late or repeated launch arrive, which the count
    // below would show.
    processEventsFor(50);
  });

  qsizetype launches = 0;
  QJsonObject properties;
  // The launch may share a request with other events, so every event of every request is looked
  // at.
  for (qsizetype index = 0; index < fixture.server.requests().size(); ++index) {
    for (const QJsonValue& event : fixture.events(index)) {
      if (event.toObject().value(QStringLiteral("event_type")) != QStringLiteral("Launch")) continue;
      ++launches;
      properties = event.toObject().value(QStringLiteral("event_properties")).toObject();
    }
  }
  EXPECT_EQ(launches, 1);
  const QJsonObject expected{
      {"AppName", "Vestrel"},
      {"AppVersion", source->versionWithBuild()},
      {"SeansID", "1"},
      {"DaysUsage", "1"},
      {"DaysFromPrevStart", "1"},
      {"AppMode", "Default"},
      {"macOSVersion", ZVAnalyticsDataSource::systemVersion()},
      {"Environment", "Single"},
      {"UserID", source->hashedUserName()},
      {"Launcher", "QM"},
      {"SubID", "NA"},
      {"Action", "QM"},
      {"Label", "NA"},
  };
  // The whole object is compared, so an extra property fails the test just as a missing one does.
  // The launcher reported before the launch shows up twice, as Launcher and as Action.
  EXPECT_EQ(properties, expected);
  for (const QString& message : messages) {
    EXPECT_FALSE(message.contains(QString::fromLatin1(EventServiceFixture::kApiKey))) << message.toStdString();
  }
  // The instance outlives this test, so it is cleared for the tests that follow.
  EventServiceInstance::instance().reset();
}

TEST(ZVAnalyticsDataSource, WritesTheSystemVersionAsThreeNumbers) {
  const struct {
    const char* productVersion;
    const char* expected;
  } cases[] = {
      {"12", "12.0.0"},
      {"13.4", "13.4.0"},
      {"13.4.1", "13.4.1"},
      {"24.04.2.9", "24.4.2"},
      {"", "0.0.0"},
      {"unknown", "0.0.0"},
      {"bookworm/sid", "0.0.0"},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(ZVAnalyticsDataSource::systemVersion(QString::fromLatin1(testCase.productVersion)),
              QString::fromLatin1(testCase.expected))
        << testCase.productVersion;
  }
}

}  // namespace
