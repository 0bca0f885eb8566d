#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analytics/AnalyticsSenderManager.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "analytics/ZVAnalyticsManager.h"

// A sender that applies the shared sending gate and records what passed it,
// with the service it was made for. For programs that link the analytics
// library.
struct RecordedAnalyticsEvent {
  ZVAnalyticsEvent event;
  std::int64_t service;
};

class RecordingAnalyticsSender : public AnalyticsSenderManager {
 public:
  RecordingAnalyticsSender(std::shared_ptr<std::vector<RecordedAnalyticsEvent>> record, std::int64_t service)
      : record_(std::move(record)), service_(service) {}

  void send(const ZVAnalyticsEvent& event) override {
    if (sendingGateAllows(event)) record_->push_back({event, service_});
  }

  // A sender maker for ZVAnalyticsManager that records into `record`.
  static ZVAnalyticsManager::SenderMaker maker(std::shared_ptr<std::vector<RecordedAnalyticsEvent>> record) {
    return [record](std::int64_t service, std::shared_ptr<ZVAnalyticsDataSource> dataSource,
                    std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
      auto sender = std::make_unique<RecordingAnalyticsSender>(record, service);
      sender->setDataSource(std::move(dataSource));
      sender->setSessionManager(std::move(sessionManager));
      return std::unique_ptr<AnalyticsSenderManager>(std::move(sender));
    };
  }

 private:
  std::shared_ptr<std::vector<RecordedAnalyticsEvent>> record_;
  std::int64_t service_;
};
