/*
 * Follows analytics events from the manager that builds them, through the senders made for each
 * service, to the gate that decides whether they go out. Recording senders append what passes to a
 * shared vector, so the tests read results there and need no network. The gate is tried with each
 * combination of user setting, force flag and data source state. Stored settings are shared state,
 * so a FreshStandardDefaults is created before anything reads or writes them.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "ManualAnalyticsTiming.h"
#include "RecordingAnalyticsSender.h"
#include "analytics/AnalyticsSenderFactory.h"
#include "analytics/AnalyticsSessionsManager.h"
#include "analytics/AnalyticsUserDefaults.h"
#include "analytics/EventServiceSender.h"
#include "analytics/ZVAnalyticsCenter.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVGoogleAnalyticsSender.h"

namespace {

// The tracking id and the API key are either both present or both absent, so one flag covers the
// identifiers of both services.
std::shared_ptr<ZVAnalyticsDataSource> gateDataSource(bool sendEvents, bool identifiers) {
  std::optional<QString> trackingId;
  std::optional<QString> apiKey;
  if (identifiers) {
    trackingId = QStringLiteral("UA-12345678-9");
    apiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
  }
  return std::make_shared<ZVAnalyticsDataSource>(false, trackingId, sendEvents, apiKey, std::nullopt,
                                                 QStringLiteral("Default"), QStringLiteral("Vestrel"), std::nullopt);
}

TEST(AnalyticsSendingGate, PassesOnlyWithPermissionOrForceAndASendingDataSource) {
  // The setting (absent reads as YES) × forceSend × sendEvents × identifiers
  // present: the identifiers are each sender's own affair, never the gate's.
  const std::optional<bool> settings[] = {std::nullopt, true, false};
  // Three settings and three flags make 24 combinations, of which 10 let the event through: five
  // pairs of setting and force flag allow it, each with sendEvents on, and with or without
  // identifiers.
  for (const std::optional<bool> setting : settings) {
    for (const bool forceSend : {false, true}) {
      for (const bool sendEvents : {false, true}) {
        for (const bool identifiers : {false, true}) {
          // Made anew in each round, because a setting written by one round would otherwise still
          // be there when the unset case is tried.
          FreshStandardDefaults defaults;
          if (setting) AnalyticsUserDefaults::setSendAnonymousData(*setting);
          auto record = std::make_shared<std::vector<RecordedAnalyticsEvent>>();
          RecordingAnalyticsSender sender(record, 1);
          sender.setDataSource(gateDataSource(sendEvents, identifiers));
          sender.send(ZVAnalyticsEvent{{QStringLiteral("Launch"), QStringLiteral("QM"), std::nullopt}, forceSend});
          // Force overrides only the user's refusal. With the setting NO and forceSend on, the
          // event passes if sendEvents is on (1 recorded) but not if it is off (0 recorded).
          const bool allowed = setting.value_or(true) || forceSend;
          EXPECT_EQ(record->size(), allowed && sendEvents ? 1u : 0u)
              << "setting " << (setting ? (*setting ? "YES" : "NO") : "unset") << ", forceSend " << forceSend
              << ", sendEvents " << sendEvents << ", identifiers " << identifiers;
        }
      }
    }
  }
  // No data source: nothing, whatever else holds.
  FreshStandardDefaults defaults;
  auto record = std::make_shared<std::vector<RecordedAnalyticsEvent>>();
  RecordingAnalyticsSender orphan(record, 1);
  // The event is forced and the setting is unset, so the missing data source is the only thing
  // left to stop it.
  orphan.send(ZVAnalyticsEvent{{QStringLiteral("Launch"), std::nullopt, std::nullopt}, true});
  EXPECT_TRUE(record->empty());
}

TEST(AnalyticsSenderFactory, MakesTheSenderOfEachServiceAndNoneForOthers) {
  FreshStandardDefaults defaults;
  // Sending is off and there are no identifiers, yet the factory must still make both senders:
  // whether an event may go out is decided later, on sending.
  const std::shared_ptr<ZVAnalyticsDataSource> source = gateDataSource(false, false);
  ZVAnalyticsCenter center(source);
  const std::shared_ptr<AnalyticsSessionsManager> sessions = center.analyticsSessionsManager();
  const std::unique_ptr<AnalyticsSenderManager> google = AnalyticsSenderFactory::makeSender(0, source, sessions);
  const std::unique_ptr<AnalyticsSenderManager> service = AnalyticsSenderFactory::makeSender(1, source, sessions);
  // dynamic_cast gives null both for a missing sender and for one of another type, so this one
  // check covers either case.
  ASSERT_NE(dynamic_cast<ZVGoogleAnalyticsSender*>(google.get()), nullptr);
  ASSERT_NE(dynamic_cast<EventServiceSender*>(service.get()), nullptr);
  for (const AnalyticsSenderManager* sender : {google.get(), service.get()}) {
    EXPECT_EQ(sender->dataSource(), source);
    EXPECT_EQ(sender->sessionManager(), sessions);
  }
  // 2 and -1 lie just outside the two known services, 0 and 1. An unknown number gives a null
  // pointer, which a caller has to check for.
  EXPECT_EQ(AnalyticsSenderFactory::makeSender(2, source, sessions), nullptr);
  EXPECT_EQ(AnalyticsSenderFactory::makeSender(-1, source, sessions), nullptr);
}

TEST(ZVAnalyticsManager, BuildsEventsAndSendsThemUnforcedToTheRequestedService) {
  FreshStandardDefaults defaults;
  ManualAnalyticsTiming time;
  auto record = std::make_shared<std::vector<RecordedAnalyticsEvent>>();
  // The maker puts recorders in place of the real senders. The data source allows sending and the
  // setting is unset, so unforced events pass the gate.
  ZVAnalyticsCenter center(gateDataSource(true, true), time.timing(), RecordingAnalyticsSender::maker(record));
  ZVAnalyticsManager& manager = *center.zvAnalyticsManager();

  // A launch event without a label is sent with "NA" in its place, whereas the Scan event below
  // keeps its label absent.
  manager.sendLaunchEvent(LaunchOption::qm, std::nullopt, 0);
  manager.sendLaunchEvent(LaunchOption::bq, QStringLiteral("from mail"), 1);
  // The action comes first and the category second, so this call gives category "Scan" with no
  // action. The event data in the next call starts with the category instead.
  manager.notifyOfEvent(std::nullopt, QStringLiteral("Scan"), std::nullopt, 1);
  manager.notifyOfEventWithEventData({QStringLiteral("Remove"), QStringLiteral("Trash"), QStringLiteral("3")}, 0);

  const struct {
    const char* category;
    std::optional<QString> action;
    std::optional<QString> label;
    std::int64_t service;
  } expected[] = {
      {"Launch", QStringLiteral("QM"), QStringLiteral("NA"), 0},
      {"Launch", QStringLiteral("BQ"), QStringLiteral("from mail"), 1},
      {"Scan", std::nullopt, std::nullopt, 1},
      {"Remove", QStringLiteral("Trash"), QStringLiteral("3"), 0},
  };
  // A wrong count ends the test before the loop indexes the record. Events are expected in the
  // order of the calls, across both services.
  ASSERT_EQ(record->size(), std::size(expected));
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    const RecordedAnalyticsEvent& sent = (*record)[index];
    EXPECT_EQ(sent.event.data.category, QString::fromLatin1(expected[index].category)) << index;
    EXPECT_EQ(sent.event.data.action, expected[index].action) << index;
    EXPECT_EQ(sent.event.data.label, expected[index].label) << index;
    EXPECT_EQ(sent.service, expected[index].service) << index;
    EXPECT_FALSE(sent.event.forceSend) << index;
  }

  // Without a sessions manager the manager sends nothing.
  center.setAnalyticsSessionsManager(nullptr);
  // This event would pass the gate like those before it, so the unchanged count shows that the
  // missing sessions manager stopped it.
  manager.notifyOfEvent(QStringLiteral("Open"), QStringLiteral("Launch"), std::nullopt, 1);
  EXPECT_EQ(record->size(), std::size(expected));
}

}  // namespace
