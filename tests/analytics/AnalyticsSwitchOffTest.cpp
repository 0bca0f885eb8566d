/*
 * Checks what happens when sending of analytics is switched off: the shared event service client
 * is dropped, uploads and retries stop, and the client's data folder is deleted. An
 * AnalyticsNotificationsManager, on its own or inside a ZVAnalyticsCenter, does this when the
 * notification is posted, and the effects are visible as soon as post() returns. The client
 * instance, its name, the notification centre and the notification name are shared by the whole
 * process, so tests have to put back what they change. The last two tests call removeDataFolder()
 * directly on temporary folders and check which paths it refuses.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "EventLoop.h"
#include "EventServiceFixture.h"
#include "TempDir.h"
#include "analytics/AnalyticsNotificationsManager.h"
#include "analytics/EventServiceInstance.h"
#include "analytics/ZVAnalyticsCenter.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "network/EventServiceConnector.h"
#include "runtime/BuildInfo.h"
#include "runtime/NotificationCenter.h"

namespace {

// The application's event-service folder under the test program's
// throwaway $XDG_DATA_HOME.
QString switchOffDataFolder() {
  // Has to be the folder the manager deletes: data home, then bundle identifier, then
  // "eventservice".
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
         QString::fromLatin1(BuildInfo::kBundleIdentifier) + QStringLiteral("/eventservice");
}

void writeQueueFile(const QString& path) {
  // Opening a file for writing does not create missing parent folders.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed ASSERT leaves just this helper; the failure is recorded, but the calling test runs
  // on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"event_type\":\"Launch\"}\n");
}

// Keeps the tests apart: the folder is cleared before and after a test, the shared client and its
// name after it. A client left behind would still be there when the next test checks the instance.
class AnalyticsSwitchOff : public ::testing::Test {
 protected:
  void SetUp() override { QDir(switchOffDataFolder()).removeRecursively(); }
  void TearDown() override {
    QDir(switchOffDataFolder()).removeRecursively();
    EventServiceInstance::instance().reset();
    EventServiceInstance::instanceName().reset();
  }

  void post() {
    // The name is looked up at the time of the call, so this follows a name set by the test.
    NotificationCenter::defaultCenter().post(AnalyticsNotificationsManager::analyticsSendingWasDisabledNotificationName());
  }
};

// One file lies directly in the folder and one in a subfolder, so the deletion has to be
// recursive. The second post finds neither a client nor a folder and must pass quietly.
TEST_F(AnalyticsSwitchOff, NotificationStopsTheClientAndDeletesTheFolderTwiceInARow) {
  writeQueueFile(switchOffDataFolder() + QStringLiteral("/queue.jsonl"));
  writeQueueFile(switchOffDataFolder() + QStringLiteral("/sub/state.json"));
  EventServiceFixture fixture;
  EventServiceInstance::instance() = std::make_shared<EventServiceClient>();
  // Building the manager is enough to start listening; no further call is made on it.
  AnalyticsNotificationsManager manager;
  post();
  EXPECT_FALSE(EventServiceInstance::instance());
  EXPECT_FALSE(QFileInfo::exists(switchOffDataFolder()));
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(switchOffDataFolder()).path())) << "only the service folder goes";
  post();
  EXPECT_FALSE(EventServiceInstance::instance());
  EXPECT_FALSE(QFileInfo::exists(switchOffDataFolder()));
}

// Files may remain from an earlier run in which a client existed, so the deletion must not depend
// on there being one now.
TEST_F(AnalyticsSwitchOff, WithoutAnyClientTheFolderIsDeletedAllTheSame) {
  writeQueueFile(switchOffDataFolder() + QStringLiteral("/queue.jsonl"));
  AnalyticsNotificationsManager manager;
  post();
  EXPECT_FALSE(QFileInfo::exists(switchOffDataFolder()));
}

TEST_F(AnalyticsSwitchOff, TheCentreListensForAsLongAsItLives) {
  EventServiceFixture fixture;
  {
    // Event sending is off in this data source, yet the centre still has to react to the
    // switch-off.
    ZVAnalyticsCenter centre(std::make_shared<ZVAnalyticsDataSource>(false, std::nullopt, false, std::nullopt, std::nullopt,
                                                                     QStringLiteral("Default"), QStringLiteral("Vestrel"),
                                                                     std::nullopt));
    writeQueueFile(switchOffDataFolder() + QStringLiteral("/queue.jsonl"));
    EventServiceInstance::instance() = std::make_shared<EventServiceClient>();
    post();
    EXPECT_FALSE(EventServiceInstance::instance());
    EXPECT_FALSE(QFileInfo::exists(switchOffDataFolder()));
  }
  // The first client is gone by now, so a new one is stored; with the centre destroyed at the end
  // of the block, the post must leave it in place.
  EventServiceInstance::instance() = std::make_shared<EventServiceClient>();
  post();
  EXPECT_TRUE(EventServiceInstance::instance());
}

TEST_F(AnalyticsSwitchOff, ListensUnderTheNameSetBeforeItsCreationAndStopsWhenGone) {
  const QString standardName = AnalyticsNotificationsManager::analyticsSendingWasDisabledNotificationName();
  EXPECT_EQ(standardName, QStringLiteral("AnalyticsSendingWasDisabledNotificationName"));
  // Set before the manager is created, since the manager listens under the name in force at that
  // moment. The name outlives the test, so it is restored below; otherwise a repeated run would
  // fail the check above.
  AnalyticsNotificationsManager::setAnalyticsSendingWasDisabledNotificationName(QStringLiteral("OtherName"));
  EventServiceFixture fixture;
  {
    AnalyticsNotificationsManager manager;
    EventServiceInstance::instance() = std::make_shared<EventServiceClient>();
    // The standard name no longer means anything to this manager, so the client has to survive
    // this post.
    NotificationCenter::defaultCenter().post(standardName);
    EXPECT_TRUE(EventServiceInstance::instance());
    NotificationCenter::defaultCenter().post(QStringLiteral("OtherName"));
    EXPECT_FALSE(EventServiceInstance::instance());
  }
  AnalyticsNotificationsManager::setAnalyticsSendingWasDisabledNotificationName(standardName);
  EventServiceInstance::instance() = std::make_shared<EventServiceClient>();
  // Posted by its literal name, because post() would use the standard name that has just been
  // restored.
  NotificationCenter::defaultCenter().post(QStringLiteral("OtherName"));
  EXPECT_TRUE(EventServiceInstance::instance()) << "no one listens once the manager is gone";
}

// Builds a client that acts fast enough for a test. A threshold of 1 lets a single logged event
// start an upload, and retries follow after 20 to 40 ms. The 10 second transfer time-out is far
// longer than the fixed waits below, so it does not end an upload that the switch-off should end.
std::unique_ptr<EventServiceClient> switchOffClient(std::optional<QString> name = std::nullopt) {
  auto client = std::make_unique<EventServiceClient>(name);
  client->setEventUploadThreshold(1);
  client->setTiming({.transferTimeoutMs = 10'000, .firstRetryDelayMs = 20, .maxRetryDelayMs = 40});
  client->initializeApiKey(QString::fromLatin1(EventServiceFixture::kApiKey));
  return client;
}

TEST_F(AnalyticsSwitchOff, AKeptClientAndAPendingRetryNeverReachTheServerAgain) {
  EventServiceFixture fixture;
  LoopbackHttpServer::Answer failure;
  failure.status = 500;
  fixture.server.enqueueAnswer(failure);
  // This second owner keeps the client alive when the shared instance is dropped, so it has to be
  // stopped and not merely released.
  std::shared_ptr<EventServiceClient> kept = switchOffClient(QStringLiteral("Named"));
  // Spelt in other letter case than the client's own name; the client must be stopped all the
  // same.
  EventServiceInstance::instanceName() = QStringLiteral("NAMED");
  EventServiceInstance::instance() = kept;
  AnalyticsNotificationsManager manager;
  kept->logEvent(QStringLiteral("Launch"), {{QStringLiteral("Action"), QStringLiteral("QM")}});
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  // The retry must be waiting before the switch-off, or the checks after it would pass without
  // proving anything.
  ASSERT_TRUE(processEventsUntil([&] { return kept->isRetryPending(); }));

  post();
  EXPECT_FALSE(EventServiceInstance::instance());
  EXPECT_FALSE(kept->isRetryPending());
  // With a threshold of 1 this event would start an upload at once if the client were still
  // running.
  kept->logEvent(QStringLiteral("Launch"), {{QStringLiteral("Action"), QStringLiteral("Open")}});
  // Well past every retry delay the client was given.
  processEventsFor(200);
  // The one request is the first upload, answered with status 500.
  EXPECT_EQ(fixture.server.requests().size(), 1);
}

TEST_F(AnalyticsSwitchOff, AnUploadInFlightIsAborted) {
  EventServiceFixture fixture;
  LoopbackHttpServer::Answer silence;
  // The server takes the request but gives no answer, which keeps the upload in flight until
  // someone ends it.
  silence.silent = true;
  fixture.server.setDefaultAnswer(silence);
  // Not stored in EventServiceInstance, so the switch-off has to reach clients other than the
  // shared one.
  auto kept = switchOffClient();
  AnalyticsNotificationsManager manager;
  kept->logEvent(QStringLiteral("Launch"), {{QStringLiteral("Action"), QStringLiteral("QM")}});
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  ASSERT_TRUE(kept->isUploading());
  post();
  EXPECT_FALSE(kept->isUploading());
  // The server may notice the closed connection later than post() returns, hence the wait.
  EXPECT_TRUE(processEventsUntil([&] { return fixture.server.connectionsClosedByPeer() == 1; }));
  // Longer than the 40 ms retry limit, so an abort mistaken for a failed upload would show up as a
  // second request.
  processEventsFor(100);
  EXPECT_EQ(fixture.server.requests().size(), 1);
}

TEST(AnalyticsDataFolderRemoval, NeverFollowsALink) {
  TempDir dataHome;
  TempDir outside;
  outside.writeFile("keep/precious.txt", 10);
  dataHome.writeFile("app.id/eventservice/queue.jsonl", 10);
  const QString service = dataHome.qpath() + QStringLiteral("/app.id/eventservice");
  // The link leads to a folder with a file in it, so a removal that walked through the link would
  // delete precious.txt.
  ASSERT_TRUE(QFile::link(outside.qpath() + QStringLiteral("/keep"), service + QStringLiteral("/linked")));
  EXPECT_TRUE(AnalyticsNotificationsManager::removeDataFolder(dataHome.qpath(), QStringLiteral("app.id"),
                                                              QStringLiteral("eventservice")));
  EXPECT_FALSE(QFileInfo::exists(service));
  EXPECT_TRUE(QFileInfo::exists(outside.qpath() + QStringLiteral("/keep/precious.txt")));

  // The service folder itself a link: the link goes, its target stays.
  ASSERT_TRUE(QFile::link(outside.qpath() + QStringLiteral("/keep"), service));
  EXPECT_TRUE(AnalyticsNotificationsManager::removeDataFolder(dataHome.qpath(), QStringLiteral("app.id"),
                                                              QStringLiteral("eventservice")));
  // Asks about the link itself; exists() follows a link and would also be false for one left
  // dangling.
  EXPECT_FALSE(QFileInfo(service).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(outside.qpath() + QStringLiteral("/keep/precious.txt")));

  // The application folder a link: refused, nothing below it touched.
  QDir(dataHome.qpath() + QStringLiteral("/app.id")).removeRecursively();
  // The target holds a real "eventservice" folder, so the full path resolves and a check of the
  // last part alone would let the removal go ahead outside the data home.
  outside.writeFile("other/eventservice/queue.jsonl", 10);
  ASSERT_TRUE(QFile::link(outside.qpath() + QStringLiteral("/other"), dataHome.qpath() + QStringLiteral("/app.id")));
  EXPECT_FALSE(AnalyticsNotificationsManager::removeDataFolder(dataHome.qpath(), QStringLiteral("app.id"),
                                                               QStringLiteral("eventservice")));
  EXPECT_TRUE(QFileInfo::exists(outside.qpath() + QStringLiteral("/other/eventservice/queue.jsonl")));
}

TEST(AnalyticsDataFolderRemoval, RefusesAnythingButSingleNamesBelowAnAbsoluteHome) {
  TempDir dataHome;
  dataHome.writeFile("app.id/eventservice/queue.jsonl", 10);
  dataHome.writeFile("queue.jsonl", 10);
  // Several of these lead to something that exists. An empty service name would mean the whole
  // app.id folder, ".." below app.id the data home itself, and app.id/eventservice with
  // queue.jsonl a file. The fourth case goes up from app.id and back into it. A relative home
  // would depend on the working directory.
  const struct {
    QString home;
    QString bundle;
    QString service;
  } cases[] = {
      {dataHome.qpath(), QString(), QStringLiteral("eventservice")},
      {dataHome.qpath(), QStringLiteral("app.id"), QString()},
      {dataHome.qpath(), QStringLiteral("app.id/eventservice"), QStringLiteral("queue.jsonl")},
      {dataHome.qpath() + QStringLiteral("/app.id"), QStringLiteral(".."), QStringLiteral("app.id")},
      {dataHome.qpath(), QStringLiteral("."), QStringLiteral("app.id")},
      {dataHome.qpath(), QStringLiteral("app.id"), QStringLiteral("..")},
      {dataHome.qpath(), QStringLiteral("app.id"), QStringLiteral("event/service")},
      {QStringLiteral("relative/home"), QStringLiteral("app.id"), QStringLiteral("eventservice")},
  };
  for (const auto& testCase : cases) {
    EXPECT_FALSE(AnalyticsNotificationsManager::removeDataFolder(testCase.home, testCase.bundle, testCase.service))
        << testCase.home.toStdString() << " | " << testCase.bundle.toStdString() << " | "
        << testCase.service.toStdString();
  }
  // A refusal must come before any deletion. The second file, directly in the data home, would be
  // lost if ".." were accepted as the service name.
  EXPECT_TRUE(QFileInfo::exists(dataHome.qpath() + QStringLiteral("/app.id/eventservice/queue.jsonl")));
  EXPECT_TRUE(QFileInfo::exists(dataHome.qpath() + QStringLiteral("/queue.jsonl")));
}

}  // namespace
