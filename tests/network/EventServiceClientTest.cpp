#include "network/EventServiceClient.h"

#include "EventLoop.h"
#include "EventServiceFixture.h"
#include "QtMessages.h"
#include "TreeListing.h"
#include "network/EventQueueFile.h"
#include "network/EventServiceConnector.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <sys/stat.h>

#include <memory>

namespace {

std::unique_ptr<EventServiceClient> readyClient(bool trackSessions = false) {
  auto client = std::make_unique<EventServiceClient>();
  client->setEventUploadThreshold(1);
  client->setTrackingSessionEvents(trackSessions);
  client->setTiming({.transferTimeoutMs = 10'000, .firstRetryDelayMs = 20, .maxRetryDelayMs = 200});
  client->initializeApiKey(QString::fromLatin1(EventServiceFixture::kApiKey));
  return client;
}

}  // namespace

TEST(EventServiceClient, PostsEachEventAsJsonWithTheKeyInTheBodyOnly) {
  EventServiceFixture fixture;
  auto client = readyClient(/*trackSessions=*/true);
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  client->logEvent(QStringLiteral("Launch"), {{QStringLiteral("Action"), QStringLiteral("QM")}});
  ASSERT_TRUE(fixture.server.waitForRequests(2));
  ASSERT_TRUE(processEventsUntil([&] { return !client->isUploading(); }));

  for (const LoopbackHttpServer::Request& request : fixture.server.requests()) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/upload");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
  }
  EXPECT_EQ(fixture.body(0).value(QStringLiteral("key")).toString(), QString::fromLatin1(EventServiceFixture::kApiKey));
  ASSERT_EQ(fixture.events(0).size(), 1);
  EXPECT_EQ(fixture.events(0)[0].toObject().value(QStringLiteral("event_type")).toString(), "session_start");

  const QJsonArray events = fixture.events(1);
  ASSERT_EQ(events.size(), 1);
  const QJsonObject event = events[0].toObject();
  EXPECT_EQ(event.keys(), (QStringList{"event_properties", "event_type", "session_id", "time"}));
  EXPECT_EQ(event.value(QStringLiteral("event_type")).toString(), "Launch");
  EXPECT_EQ(event.value(QStringLiteral("event_properties")).toObject(), (QJsonObject{{"Action", "QM"}}));
  EXPECT_EQ(event.value(QStringLiteral("session_id")), fixture.events(0)[0].toObject().value(QStringLiteral("session_id")));
  EXPECT_EQ(client->queuedEventCount(), 0);
}

TEST(EventServiceClient, KeepsAnEventAnUploadDidNotDeliverAndDeliversItOnceLater) {
  struct FailureCase {
    const char* name;
    LoopbackHttpServer::Answer answer;
  };
  LoopbackHttpServer::Answer serverError;
  serverError.status = 500;
  LoopbackHttpServer::Answer redirect;
  redirect.status = 307;
  LoopbackHttpServer::Answer silent;
  silent.silent = true;
  const FailureCase cases[] = {{"server error", serverError}, {"redirect", redirect}, {"silent server", silent}};

  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EventServiceFixture fixture;
    LoopbackHttpServer::Answer failure = c.answer;
    if (failure.status == 307) failure.headers = {{"Location", fixture.server.url(QStringLiteral("/elsewhere")).toEncoded()}};
    fixture.server.enqueueAnswer(failure);
    auto client = readyClient();
    client->setTiming({.transferTimeoutMs = 200, .firstRetryDelayMs = 20, .maxRetryDelayMs = 200});
    QSignalSpy finished(client.get(), &EventServiceClient::uploadFinished);

    const QStringList messages = qtMessagesDuring([&] {
      client->logEvent(QStringLiteral("Launch"), {{QStringLiteral("Label"), QStringLiteral("NA")}});
      ASSERT_TRUE(processEventsUntil([&] { return finished.size() >= 2; }));
    });
    EXPECT_EQ(finished.at(0).at(0).toBool(), false);
    EXPECT_EQ(finished.at(1).at(0).toBool(), true);
    processEventsFor(100);
    ASSERT_EQ(fixture.server.requests().size(), 2);
    EXPECT_EQ(fixture.events(0), fixture.events(1));
    for (const LoopbackHttpServer::Request& request : fixture.server.requests()) EXPECT_EQ(request.target, "/upload");
    EXPECT_EQ(client->queuedEventCount(), 0);
    EXPECT_FALSE(messages.isEmpty());
    for (const QString& message : messages) {
      EXPECT_FALSE(message.contains(QString::fromLatin1(EventServiceFixture::kApiKey))) << message.toStdString();
      EXPECT_FALSE(message.contains(QString::number(fixture.server.port()))) << message.toStdString();
    }
  }
}

TEST(EventServiceClient, ReadsNoMoreThanTheAnswerLimit) {
  EventServiceFixture fixture;
  LoopbackHttpServer::Answer huge;
  huge.hugeBodyBytes = qint64(256) * 1024 * 1024;
  fixture.server.setDefaultAnswer(huge);
  auto client = readyClient();
  QSignalSpy finished(client.get(), &EventServiceClient::uploadFinished);
  client->logEvent(QStringLiteral("Launch"), {});
  ASSERT_TRUE(processEventsUntil([&] { return finished.size() == 1; }));
  // The status arrived before the body: the event was delivered, and the
  // client hung up long before the server got its body out.
  EXPECT_TRUE(finished.at(0).at(0).toBool());
  EXPECT_EQ(client->queuedEventCount(), 0);
  ASSERT_TRUE(processEventsUntil([&] { return fixture.server.connectionsClosedByPeer() == 1; }));
  EXPECT_LT(fixture.server.hugeBodyBytesSent(), qint64(32) * 1024 * 1024);
}

TEST(EventServiceClient, StoppedClientsSendNothingMore) {
  enum class Stop {
    waitingRetry,
    uploadInFlight,
    keptOldInstance
  };
  for (const Stop stop : {Stop::waitingRetry, Stop::uploadInFlight, Stop::keptOldInstance}) {
    SCOPED_TRACE(int(stop));
    EventServiceFixture fixture;
    LoopbackHttpServer::Answer first;
    if (stop == Stop::uploadInFlight)
      first.silent = true;
    else
      first.status = 500;
    fixture.server.enqueueAnswer(first);
    auto client = readyClient();
    if (stop != Stop::uploadInFlight) client->setTiming({.transferTimeoutMs = 10'000, .firstRetryDelayMs = 300, .maxRetryDelayMs = 300});
    client->logEvent(QStringLiteral("Launch"), {});
    ASSERT_TRUE(fixture.server.waitForRequests(1));
    if (stop == Stop::uploadInFlight) {
      ASSERT_TRUE(client->isUploading());
    } else {
      ASSERT_TRUE(processEventsUntil([&] { return client->isRetryPending(); }));
    }

    if (stop == Stop::keptOldInstance) {
      EventServiceConnector::forInstanceName(std::nullopt)->ignoreEvents();
      EventServiceClient::stopEveryInstance();
    } else {
      client->stopEverything();
    }
    EXPECT_FALSE(client->isUploading());
    EXPECT_FALSE(client->isRetryPending());
    const QList<QByteArray> queued = EventQueueFile(fixture.dataFolder(), QStringLiteral("queue.jsonl")).lines();
    client->logEvent(QStringLiteral("After"), {});
    processEventsFor(600);
    EXPECT_EQ(fixture.server.requests().size(), 1);
    EXPECT_EQ(EventQueueFile(fixture.dataFolder(), QStringLiteral("queue.jsonl")).lines(), queued);
    if (stop == Stop::uploadInFlight) {
      EXPECT_EQ(fixture.server.connectionsClosedByPeer(), 1);
    }
  }
}

TEST(EventServiceClient, NewClientAfterSwitchOffUploadsAgain) {
  EventServiceFixture fixture;
  auto old = readyClient();
  EventServiceConnector::forInstanceName(std::nullopt)->ignoreEvents();
  EventServiceClient::stopEveryInstance();
  old->logEvent(QStringLiteral("Dropped"), {});
  auto fresh = readyClient();
  fresh->logEvent(QStringLiteral("Kept"), {});
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  processEventsFor(50);
  ASSERT_EQ(fixture.server.requests().size(), 1);
  EXPECT_EQ(fixture.events(0)[0].toObject().value(QStringLiteral("event_type")).toString(), "Kept");
}

TEST(EventServiceClient, QueuesWithoutUploadingWhileAKeyOrAddressIsMissingOrMalformed) {
  struct Case {
    const char* name;
    QVariant uploadUrl;
    QString key;
  };
  EventServiceFixture probe;
  const QString fine = probe.server.url(QStringLiteral("/upload")).toString();
  const QString goodKey = QString::fromLatin1(EventServiceFixture::kApiKey);
  const Case cases[] = {
      {"no address", QVariant(), goodKey},
      {"empty address", QString(), goodKey},
      {"plain http outside", QStringLiteral("http://events.example.com/upload"), goodKey},
      {"address with a query", fine + QStringLiteral("?key=1"), goodKey},
      {"address not text", 42, goodKey},
      {"upper-case key", fine, goodKey.toUpper()},
      {"short key", fine, goodKey.left(31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventServiceFixture fixture;
    if (c.uploadUrl.isValid())
      fixture.defaults.set(EventServiceSettings::kUploadUrlKey, c.uploadUrl);
    else
      fixture.defaults.store().removeValue(QString::fromLatin1(EventServiceSettings::kUploadUrlKey));
    EventServiceClient client;
    client.setEventUploadThreshold(1);
    client.initializeApiKey(c.key);
    client.logEvent(QStringLiteral("Launch"), {});
    processEventsFor(50);
    EXPECT_TRUE(fixture.server.requests().isEmpty());
    EXPECT_EQ(client.queuedEventCount(), 1);
  }
  EXPECT_TRUE(probe.server.requests().isEmpty());
}

TEST(EventServiceSettings, TakesOnlyWellFormedKeys) {
  FreshStandardDefaults defaults;
  EXPECT_FALSE(EventServiceSettings::apiKey());
  const std::pair<QVariant, bool> cases[] = {
      {QStringLiteral("0123456789abcdef0123456789abcdef"), true},
      {QStringLiteral(" 0123456789abcdef0123456789abcdef "), true},
      {QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), false},
      {QStringLiteral("0123456789abcdef0123456789abcdeg"), false},
      {QStringLiteral("0123456789abcdef0123456789abcdef0"), false},
      {QString(), false},
      {true, false},
  };
  for (const auto& [stored, taken] : cases) {
    defaults.set(EventServiceSettings::kApiKeyKey, stored);
    EXPECT_EQ(EventServiceSettings::apiKey().has_value(), taken) << stored.toString().toStdString();
  }
}

TEST(EventQueueFile, KeepsThePrivateFileAndFolderAndOnlyTheNewestEvents) {
  TempDir root;
  const QString folder = root.qpath() + QStringLiteral("/app/eventservice");
  EventQueueFile queue(folder, QStringLiteral("queue.jsonl"));
  EXPECT_TRUE(queue.lines().isEmpty());
  for (int i = 0; i < EventQueueFile::kMaxEvents + 5; ++i) ASSERT_TRUE(queue.append(QByteArray::number(i)));
  const QList<QByteArray> lines = queue.lines();
  ASSERT_EQ(lines.size(), EventQueueFile::kMaxEvents);
  EXPECT_EQ(lines.first(), "5");
  EXPECT_EQ(lines.last(), QByteArray::number(EventQueueFile::kMaxEvents + 4));
  ASSERT_TRUE(queue.dropOldest(998));
  EXPECT_EQ(queue.lines(), (QList<QByteArray>{"1003", "1004"}));
  EXPECT_EQ(TreeListing::permissionBits(QFile::encodeName(folder).toStdString()), mode_t(0700));
  EXPECT_EQ(TreeListing::permissionBits(QFile::encodeName(root.qpath() + QStringLiteral("/app")).toStdString()), mode_t(0700));
  EXPECT_EQ(TreeListing::permissionBits(QFile::encodeName(queue.filePath()).toStdString()), mode_t(0600));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"queue.jsonl"});
}

TEST(EventServiceClient, AFullQueueTrimmedDuringAnUploadKeepsEveryLineNotSent) {
  EventServiceFixture fixture;
  EventQueueFile queue(fixture.dataFolder(), QStringLiteral("queue.jsonl"));
  for (int i = 0; i < EventQueueFile::kMaxEvents - 1; ++i) ASSERT_TRUE(queue.append("old-" + QByteArray::number(i)));
  LoopbackHttpServer::Answer slow;
  slow.delayMs = 400;
  fixture.server.enqueueAnswer(slow);
  auto client = readyClient();
  client->logEvent(QStringLiteral("First"), {});
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  ASSERT_TRUE(client->isUploading());
  // The queue is full: this line pushes out the oldest, which is in flight.
  client->logEvent(QStringLiteral("Late"), {});
  // The client goes on uploading until the queue is empty.
  ASSERT_TRUE(processEventsUntil([&] { return queue.lines().isEmpty() && !client->isUploading(); }));
  // Every line reached the server once: old-0 went out in the first batch
  // before it made room, and no later line was taken for it.
  qsizetype sent = 0;
  for (const LoopbackHttpServer::Request& request : fixture.server.requests()) {
    sent += QJsonDocument::fromJson(request.body).object().value(QStringLiteral("events")).toArray().size();
  }
  EXPECT_EQ(sent, EventQueueFile::kMaxEvents + 1);
}
