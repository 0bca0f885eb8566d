#pragma once

#include "analytics/LaunchOption.h"
#include "analytics/ZVAnalyticsEventData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AnalyticsSenderManager;
class AnalyticsSessionsManager;
class ZVAnalyticsDataSource;

// Turns events into ZVAnalyticsEvent values and hands each to a new sender
// for the requested service (AnalyticsServiceType's numbers).
class ZVAnalyticsManager {
 public:
  using SenderMaker = std::function<std::unique_ptr<AnalyticsSenderManager>(
      std::int64_t service, std::shared_ptr<ZVAnalyticsDataSource>, std::shared_ptr<AnalyticsSessionsManager>)>;

  // Senders come from AnalyticsSenderFactory unless `makeSender` is given.
  explicit ZVAnalyticsManager(std::weak_ptr<ZVAnalyticsDataSource> dataSource, SenderMaker makeSender = {});

  std::shared_ptr<ZVAnalyticsDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<ZVAnalyticsDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  std::shared_ptr<AnalyticsSessionsManager> sessionManager() const { return sessionManager_.lock(); }
  void setSessionManager(std::weak_ptr<AnalyticsSessionsManager> manager) { sessionManager_ = std::move(manager); }

  // The launch event: category "Launch", the option's text as action, the
  // label or "NA".
  void sendLaunchEvent(LaunchOption option, const std::optional<QString>& label, std::int64_t service);
  // Sends the event, not forced, through a new sender; nothing when the data
  // source or the sessions manager has gone.
  void send(const ZVAnalyticsEventData& data, std::int64_t service);
  void notifyOfEventWithEventData(const ZVAnalyticsEventData& data, std::int64_t service) { send(data, service); }
  void notifyOfEvent(const std::optional<QString>& action, const QString& category,
                     const std::optional<QString>& label, std::int64_t service);

 private:
  std::weak_ptr<ZVAnalyticsDataSource> dataSource_;
  std::weak_ptr<AnalyticsSessionsManager> sessionManager_;
  SenderMaker makeSender_;
};
