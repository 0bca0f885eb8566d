/*
 * Follows an analytics event from EventServiceSender to the server and checks its payload and the
 * conditions for sending. Building a sender creates the shared client if the stored setting, the
 * data source and the key allow it; send() then combines the event with facts from the installed
 * reader. The client's first upload holds a session_start event, so tests look for their own
 * events beyond it. SenderTestScope installs the reader and removes the client, both shared by the
 * whole process.
 */
#include "analytics/EventServiceSender.h"

#include "EventLoop.h"
#include "EventServiceFixture.h"
#include "QtMessages.h"
#include "analytics/EventServiceInstance.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The sender only checks that it has a sessions manager and hands it to the
// facts reader, which here does not look at it.
std::shared_ptr<AnalyticsSessionsManager> opaqueSessionsManager() {
  // The result shares ownership of this int but points to it as if it were a manager. It serves as
  // a non-null pointer and must not be dereferenced.
  static const auto anchor = std::make_shared<int>(0);
  return std::shared_ptr<AnalyticsSessionsManager>(anchor, reinterpret_cast<AnalyticsSessionsManager*>(anchor.get()));
}

// The expected properties in the first test repeat these values, so a change here has to be made
// there too.
ZVEventServicePayload::Facts knownFacts() {
  ZVEventServicePayload::Facts facts;
  facts.appName = QStringLiteral("Vestrel");
  facts.versionWithBuild = QStringLiteral("2.4(113)");
  facts.numberOfLaunches = 7;
  facts.daysSinceFirstLaunch = 3;
  facts.daysFromPrevStart = 1;
  facts.appModeIdentifier = QStringLiteral("Default");
  facts.systemVersion = QStringLiteral("13.4.1");
  facts.userID = QStringLiteral("00112233445566778899aabbccddeeff");
  facts.launchOption = LaunchOption::qm;
  return facts;
}

std::shared_ptr<ZVAnalyticsDataSource> dataSource(bool sendEvents, bool withKey) {
  // Without a key the data source gets nullopt, not an empty string.
  return std::make_shared<ZVAnalyticsDataSource>(
      false, std::nullopt, sendEvents,
      withKey ? std::optional<QString>(QString::fromLatin1(EventServiceFixture::kApiKey)) : std::nullopt, std::nullopt,
      QStringLiteral("Default"), QStringLiteral("Vestrel"));
}

// Each test starts without a client instance and leaves none behind.
struct SenderTestScope {
  SenderTestScope() {
    EventServiceSender::setFactsReader([](const ZVAnalyticsDataSource&, const AnalyticsSessionsManager&) { return knownFacts(); });
  }
  ~SenderTestScope() {
    EventServiceInstance::instance().reset();
    EventServiceSender::setFactsReader(nullptr);
  }
};

ZVAnalyticsEvent launchEvent(bool forceSend) {
  return ZVAnalyticsEvent{{QStringLiteral("Launch"), QStringLiteral("QM"), QStringLiteral("NA")}, forceSend};
}

}  // namespace

TEST(EventServiceSender, LogsOneUploadPerEventWithItsThirteenProperties) {
  EventServiceFixture fixture;
  SenderTestScope scope;
  const auto source = dataSource(true, true);
  const QStringList messages = qtMessagesDuring([&] {
    // The sender is a temporary and is gone after this statement; the upload still arrives because
    // the client is held by EventServiceInstance.
    EventServiceSender(source, opaqueSessionsManager()).send(launchEvent(false));
    // Two requests: session_start, then the launch. A failed ASSERT here leaves just the lambda,
    // so the number of requests is asserted again after it.
    ASSERT_TRUE(fixture.server.waitForRequests(2));
    EventServiceSender(source, opaqueSessionsManager())
        .send(ZVAnalyticsEvent{{QStringLiteral("Scan"), std::nullopt, std::nullopt}, false});
    ASSERT_TRUE(fixture.server.waitForRequests(3));
    processEventsFor(50);
  });
  ASSERT_EQ(fixture.server.requests().size(), 3);
  EXPECT_EQ(fixture.events(0)[0].toObject().value(QStringLiteral("event_type")).toString(), "session_start");
  // All values are strings, numbers included: 7 launches become "7". SubID is not among the known
  // facts and so reads "NA".
  const QJsonObject expected{{"AppName", "Vestrel"}, {"AppVersion", "2.4(113)"}, {"SeansID", "7"}, {"DaysUsage", "3"}, {"DaysFromPrevStart", "1"}, {"AppMode", "Default"}, {"macOSVersion", "13.4.1"}, {"Environment", "Single"}, {"UserID", "00112233445566778899aabbccddeeff"}, {"Launcher", "QM"}, {"SubID", "NA"}, {"Action", "QM"}, {"Label", "NA"}};
  ASSERT_EQ(fixture.events(1).size(), 1);
  const QJsonObject launch = fixture.events(1)[0].toObject();
  EXPECT_EQ(launch.value(QStringLiteral("event_type")).toString(), "Launch");
  EXPECT_EQ(launch.value(QStringLiteral("event_properties")).toObject(), expected);
  ASSERT_EQ(fixture.events(2).size(), 1);
  const QJsonObject scan = fixture.events(2)[0].toObject().value(QStringLiteral("event_properties")).toObject();
  EXPECT_EQ(scan.value(QStringLiteral("Action")).toString(), "NA");
  EXPECT_EQ(scan.value(QStringLiteral("Label")).toString(), "NA");
  for (const QString& message : messages) {
    // The API key must not turn up in the log output of the uploads.
    EXPECT_FALSE(message.contains(QString::fromLatin1(EventServiceFixture::kApiKey))) << message.toStdString();
  }
}

TEST(EventServiceSender, SendsOnlyWhatTheGateAndTheInstanceAllow) {
  enum Setting {
    unset,
    yes,
    no
  };
  struct Case {
    Setting setting;
    bool forceSend;
    bool sendEvents;
    bool withKey;
    bool instanceMade;
    bool eventSent;
  };
  // An instance is made when the setting is not NO, sending is on and a key exists. In these rows
  // the event goes out exactly when an instance was made, and forceSend changes neither result.
  const Case cases[] = {
      {unset, false, true, true, true, true},
      {yes, false, true, true, true, true},
      {yes, true, true, true, true, true},
      {no, false, true, true, false, false},
      // The gate lets a forced event through, but no instance was made.
      {no, true, true, true, false, false},
      {yes, false, false, true, false, false},
      {yes, true, false, true, false, false},
      {unset, false, false, true, false, false},
      {yes, false, true, false, false, false},
      {yes, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << " force " << c.forceSend << " sendEvents "
                                    << c.sendEvents << " key " << c.withKey);
    EventServiceFixture fixture;
    SenderTestScope scope;
    // An unset setting is left out of the store, so that the default of YES is what gets tested.
    if (c.setting != unset) fixture.defaults.set("a_sendAnonymousData", c.setting == yes);
    EventServiceSender sender(dataSource(c.sendEvents, c.withKey), opaqueSessionsManager());
    // Checked before send(), because the constructor is what makes the instance.
    EXPECT_EQ(EventServiceInstance::instance() != nullptr, c.instanceMade);
    sender.send(launchEvent(c.forceSend));
    if (c.instanceMade) {
      ASSERT_TRUE(fixture.server.waitForRequests(1));
    }
    // Counts launches over all uploads, since the launch may share a request with other events.
    const auto launchesSent = [&fixture] {
      qsizetype launches = 0;
      for (qsizetype i = 0; i < fixture.server.requests().size(); ++i) {
        for (const QJsonValue& event : fixture.events(i)) launches += event.toObject().value("event_type") == "Launch";
      }
      return launches;
    };
    // The launch may come in a later upload than the first request; a
    // loaded machine takes a while to send it.
    processEventsFor(50);
    // Waits up to 100 times 50 ms, about five seconds, and just in rows that expect an event; the
    // others get the single 50 ms above.
    for (int wait = 0; c.eventSent && launchesSent() == 0 && wait < 100; ++wait) processEventsFor(50);
    EXPECT_EQ(launchesSent(), c.eventSent ? 1 : 0);
  }
}

TEST(EventServiceSender, EventWithoutSessionsManagerOrFactsIsDropped) {
  EventServiceFixture fixture;
  SenderTestScope scope;
  const auto source = dataSource(true, true);
  // Even without a sessions manager the constructor makes the client, so session_start is still
  // uploaded and the lost event is the only thing missing.
  EventServiceSender(source, nullptr).send(launchEvent(false));
  // Takes away the reader that the scope installed, so the second sender has a manager but no
  // source of facts.
  EventServiceSender::setFactsReader(nullptr);
  EventServiceSender(source, opaqueSessionsManager()).send(launchEvent(false));
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  processEventsFor(50);
  ASSERT_EQ(fixture.server.requests().size(), 1);
  EXPECT_EQ(fixture.events(0)[0].toObject().value(QStringLiteral("event_type")).toString(), "session_start");
}

TEST(ZVEventServicePayload, WritesNAForWhatIsAbsentAndTheEnvironmentAsSuiteOrSingle) {
  ZVEventServicePayload::Facts facts = knownFacts();
  facts.launchOption = std::nullopt;
  facts.isCleanUpSuite = true;
  // Empty is not the same as absent: the user ID is written as "" and not as "NA".
  facts.userID.clear();
  const ZVEventServicePayload bare({QStringLiteral("Launch"), std::nullopt, std::nullopt}, facts);
  // Absent values are written as "NA" and not left out, so the number of properties stays at 13.
  EXPECT_EQ(bare.data().size(), 13);
  EXPECT_EQ(bare.data().value("Launcher"), "NA");
  EXPECT_EQ(bare.data().value("SubID"), "NA");
  EXPECT_EQ(bare.data().value("Action"), "NA");
  EXPECT_EQ(bare.data().value("Label"), "NA");
  EXPECT_EQ(bare.data().value("Environment"), "Suite");
  EXPECT_EQ(bare.data().value("UserID"), "");
  facts.subID = QStringLiteral("mas");
  facts.launchOption = LaunchOption::notify;
  const ZVEventServicePayload full({QStringLiteral("Launch"), QStringLiteral("A"), QStringLiteral("L")}, facts);
  EXPECT_EQ(full.data().value("SubID"), "mas");
  EXPECT_EQ(full.data().value("Launcher"), "Notify");
  EXPECT_EQ(full.data().value("Action"), "A");
  EXPECT_EQ(full.data().value("Label"), "L");
}
