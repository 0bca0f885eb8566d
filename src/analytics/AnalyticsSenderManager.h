#pragma once

#include <memory>

class AnalyticsSessionsManager;
class ZVAnalyticsDataSource;
struct ZVAnalyticsEvent;

// A sender of analytics events. It holds its data source and sessions
// manager strongly for its short life.
class AnalyticsSenderManager {
 public:
  virtual ~AnalyticsSenderManager() = default;

  const std::shared_ptr<ZVAnalyticsDataSource>& dataSource() const { return dataSource_; }
  void setDataSource(std::shared_ptr<ZVAnalyticsDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  const std::shared_ptr<AnalyticsSessionsManager>& sessionManager() const { return sessionManager_; }
  void setSessionManager(std::shared_ptr<AnalyticsSessionsManager> manager) { sessionManager_ = std::move(manager); }

  virtual void send(const ZVAnalyticsEvent& event) = 0;

  // The sending gate every sender applies first: the sender has a data
  // source, the user allows anonymous data or the event is forced, and the
  // data source sends events at all. A refused event is dropped.
  bool sendingGateAllows(const ZVAnalyticsEvent& event) const;

 private:
  std::shared_ptr<ZVAnalyticsDataSource> dataSource_;
  std::shared_ptr<AnalyticsSessionsManager> sessionManager_;
};
