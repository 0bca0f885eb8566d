/*
 * Checks when the Google sender lets an event out, by pointing its collect address at a local
 * server and looking at what arrives. An event that should pass is waited for directly. One that
 * should be held back is followed by a marker event that passes every condition, and the test then
 * requires the marker to be the only request. The server is replaced between cases, so each case
 * counts its own requests.
 */
#include <gtest/gtest.h>

#include "EventLoop.h"
#include "FreshStandardDefaults.h"
#include "LoopbackHttpServer.h"
#include "QtMessages.h"
#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "analytics/ZVGoogleAnalyticsSender.h"
#include "analytics/ZVGooglePayload.h"

namespace {

const char* const kSenderTrackingId = "UA-87654321-2";

std::shared_ptr<ZVAnalyticsDataSource> senderDataSource(bool sendEvents, bool withTrackingId) {
  return std::make_shared<ZVAnalyticsDataSource>(
      false, withTrackingId ? std::optional<QString>(QString::fromLatin1(kSenderTrackingId)) : std::nullopt,
      sendEvents, std::nullopt, std::nullopt, QStringLiteral("Default"), QStringLiteral("Vestrel"), std::nullopt);
}

// The manager gets empty weak pointers, so it has neither a data source nor an analytics manager
// behind it. The sender must be given its own data source.
std::shared_ptr<AnalyticsSessionsManager> senderSessions() {
  return std::make_shared<AnalyticsSessionsManager>(std::weak_ptr<ZVAnalyticsDataSource>(),
                                                    std::weak_ptr<ZVAnalyticsManager>(), false);
}

ZVAnalyticsEvent senderEvent(const char* category, bool forceSend = false) {
  return ZVAnalyticsEvent{{QString::fromLatin1(category), QStringLiteral("Open"), std::nullopt}, forceSend};
}

class ZVGoogleAnalyticsSending : public ::testing::Test {
 protected:
  void SetUp() override { freshServer(); }

  // A new server as the collect endpoint, with no requests recorded.
  void freshServer() {
    // The new server is made before the old one is destroyed, so the address changes and the
    // setting has to be written again.
    server_ = std::make_unique<LoopbackHttpServer>();
    defaults_.set(ZVGooglePayload::kCollectURLKey, server_->url(QStringLiteral("/collect")).toString());
  }

  // Sends a marker event that passes every condition and waits for it: an
  // event refused before it would have reached the server first.
  bool onlyTheMarkerArrives() {
    // The case before may have switched the setting off, which would hold back the marker as well.
    defaults_.set("a_sendAnonymousData", true);
    // The sender is a temporary and is gone before the wait starts, so the request has to outlive
    // it.
    ZVGoogleAnalyticsSender(senderDataSource(true, true), senderSessions()).send(senderEvent("Marker"));
    if (!server_->waitForRequests(1)) return false;
    // The marker may not be the last to arrive. A short further wait gives a wrongly sent event
    // time to show up behind it.
    processEventsFor(50);
    for (const LoopbackHttpServer::Request& request : server_->requests()) {
      if (!request.target.contains("&ec=Marker&")) return false;
    }
    return server_->requests().size() == 1;
  }

  FreshStandardDefaults defaults_;
  std::unique_ptr<LoopbackHttpServer> server_;
};

TEST_F(ZVGoogleAnalyticsSending, GateSettingForceSendMasterSwitchAndTrackingId) {
  // An event goes out if the master switch is on, a tracking id exists, and either the setting is
  // not off or the event is forced. Force therefore overrides only the user's setting: false with
  // force is sent, but force with sendEvents false or without a tracking id is not.
  const struct {
    std::optional<bool> setting;  // none: never set, which reads as YES
    bool forceSend;
    bool sendEvents;
    bool trackingId;
    bool sent;
  } cases[] = {
      {std::nullopt, false, true, true, true},
      {true, false, true, true, true},
      {false, false, true, true, false},
      {false, true, true, true, true},
      {true, false, false, true, false},
      {false, true, false, true, false},
      {std::nullopt, true, false, true, false},
      {true, false, true, false, false},
      {false, true, true, false, false},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testing::Message() << "setting " << (testCase.setting ? int(*testCase.setting) : -1) << " forceSend "
                                    << testCase.forceSend << " sendEvents " << testCase.sendEvents << " tracking id "
                                    << testCase.trackingId);
    // The defaults last for the whole test, and the marker leaves the setting on, so it is removed
    // to make "never set" real.
    defaults_.store().removeValue(QStringLiteral("a_sendAnonymousData"));
    if (testCase.setting) defaults_.set("a_sendAnonymousData", *testCase.setting);
    ZVGoogleAnalyticsSender sender(senderDataSource(testCase.sendEvents, testCase.trackingId), senderSessions());
    sender.send(senderEvent("Checked", testCase.forceSend));
    if (testCase.sent) {
      ASSERT_TRUE(server_->waitForRequests(1));
      EXPECT_TRUE(server_->requests().first().target.contains("&ec=Checked&"));
      EXPECT_TRUE(server_->requests().first().target.contains("&tid=UA-87654321-2&"));
    } else {
      EXPECT_TRUE(onlyTheMarkerArrives());
    }
    // Without a new server, first() in the next case would return this case's request.
    freshServer();
  }
}

TEST_F(ZVGoogleAnalyticsSending, NothingWithoutADataSourceOrASessionsManager) {
  // Both events are forced and everything else allows sending, so only the missing object can hold
  // them back. The calls must also return normally with a null pointer.
  ZVGoogleAnalyticsSender(nullptr, senderSessions()).send(senderEvent("Checked", true));
  ZVGoogleAnalyticsSender(senderDataSource(true, true), nullptr).send(senderEvent("Checked", true));
  EXPECT_TRUE(onlyTheMarkerArrives());
}

TEST_F(ZVGoogleAnalyticsSending, FirstLaunchCountsAsLaunchOneAndNoLogHoldsTheTrackingId) {
  const QStringList messages = qtMessagesDuring([&] {
    ZVGoogleAnalyticsSender(senderDataSource(true, true), senderSessions()).send(senderEvent("1stLaunch"));
    ASSERT_TRUE(server_->waitForRequests(1));
  });
  // The session counts are not set up here. The launch number 1 comes from the "1stLaunch"
  // category.
  EXPECT_TRUE(server_->requests().first().target.contains("&cd1=1&cd2=")) << server_->requests().first().target.toStdString();
  // Only the digits are searched for, which finds the id whether its hyphens are written plainly
  // or as %2D.
  for (const QString& message : messages) EXPECT_FALSE(message.contains(QLatin1String("87654321")));
}

}  // namespace
