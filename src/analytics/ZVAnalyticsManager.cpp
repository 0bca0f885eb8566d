/*
 * Packs analytics events and passes each to a sender made for that one call. The launch and notify
 * methods only build the event data; both end in send, which drops the event without a report when
 * the data source, the sessions manager or the sender is missing.
 */
#include "analytics/ZVAnalyticsManager.h"

#include "analytics/AnalyticsSenderFactory.h"
#include "analytics/AnalyticsSenderManager.h"
#include "analytics/ZVAnalyticsEvent.h"

// An empty maker falls back to the factory, so send can call makeSender_ without checking it.
ZVAnalyticsManager::ZVAnalyticsManager(std::weak_ptr<ZVAnalyticsDataSource> dataSource, SenderMaker makeSender)
    : dataSource_(std::move(dataSource)),
      makeSender_(makeSender ? std::move(makeSender) : SenderMaker(&AnalyticsSenderFactory::makeSender)) {}

void ZVAnalyticsManager::sendLaunchEvent(LaunchOption option, const std::optional<QString>& label,
                                         std::int64_t service) {
  send(ZVAnalyticsEventData{QStringLiteral("Launch"), launchOptionText(option), label.value_or(QStringLiteral("NA"))},
       service);
}

void ZVAnalyticsManager::send(const ZVAnalyticsEventData& data, std::int64_t service) {
  std::shared_ptr<ZVAnalyticsDataSource> dataSource = dataSource_.lock();
  std::shared_ptr<AnalyticsSessionsManager> sessionManager = sessionManager_.lock();
  if (!dataSource || !sessionManager) return;
  // The maker receives the locked pointers, which keep both objects alive; the sender itself is
  // destroyed when this call returns.
  const std::unique_ptr<AnalyticsSenderManager> sender =
      makeSender_(service, std::move(dataSource), std::move(sessionManager));
  if (!sender) return;
  sender->send(ZVAnalyticsEvent{data, /*forceSend=*/false});
}

void ZVAnalyticsManager::notifyOfEvent(const std::optional<QString>& action, const QString& category,
                                       const std::optional<QString>& label, std::int64_t service) {
  send(ZVAnalyticsEventData{category, action, label}, service);
}
