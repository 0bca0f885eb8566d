#pragma once

#include "analytics/AnalyticsSenderManager.h"
#include "analytics/ZVEventServicePayload.h"

#include <functional>
#include <optional>

// The sender for the event service: its creation sets up the process's one
// client (EventServiceInstance) when sending is allowed and an API key is
// configured, and each event passed by the sending gate is logged on that
// client under its category, with the payload's properties.
class EventServiceSender : public AnalyticsSenderManager {
 public:
  // Reads what the payload takes from the data source and the sessions
  // manager; installed by the analytics centre.
  using FactsReader = std::function<ZVEventServicePayload::Facts(const ZVAnalyticsDataSource& dataSource,
                                                                 const AnalyticsSessionsManager& sessionManager)>;

  EventServiceSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource,
                     std::shared_ptr<AnalyticsSessionsManager> sessionManager);
  void send(const ZVAnalyticsEvent& event) override;

  // Without a reader no event is logged.
  static void setFactsReader(FactsReader reader);
  // The user's permission to send anonymous data ("a_sendAnonymousData"),
  // YES when never set.
  static bool sendAnonymousData();

 private:
  bool gateAllows(const ZVAnalyticsEvent& event) const;
};
