/*
 * Creates the shared event-service client when a sender is constructed and logs events on it. The
 * client lives in EventServiceInstance, not in the sender, and send looks it up again for each
 * event, so logging stops once it is dropped there. The facts reader is shared by all senders and
 * must be installed before the first send, which otherwise returns silently.
 */
#include "analytics/EventServiceSender.h"

#include "analytics/AnalyticsUserDefaults.h"
#include "analytics/EventServiceInstance.h"
#include "analytics/EventServiceStoreRedirector.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "network/EventServiceClient.h"

namespace {

EventServiceSender::FactsReader& factsReader() {
  static EventServiceSender::FactsReader reader;
  return reader;
}

}  // namespace

EventServiceSender::EventServiceSender(std::shared_ptr<ZVAnalyticsDataSource> dataSource,
                                       std::shared_ptr<AnalyticsSessionsManager> sessionManager) {
  setDataSource(std::move(dataSource));
  setSessionManager(std::move(sessionManager));
  const ZVAnalyticsDataSource* source = this->dataSource().get();
  // There is no event yet, so forceSend plays no part here.
  if (!source || !sendAnonymousData() || !source->sendEvents() || !source->eventServiceApiKey()) return;
  std::shared_ptr<EventServiceClient>& instance = EventServiceInstance::instance();
  // A later sender shares the existing client and leaves its settings and API key untouched.
  if (instance) return;
  // The local name is a reference, so this assignment fills the process-wide slot.
  instance =
      EventServiceStoreRedirector::createEventServiceInstanceNotStoredAnywhereWithName(EventServiceInstance::instanceName());
  instance->setEventUploadThreshold(1);
  instance->setTrackingSessionEvents(true);
  instance->initializeApiKey(*source->eventServiceApiKey());
}

void EventServiceSender::send(const ZVAnalyticsEvent& event) {
  if (!sendingGateAllows(event) || !sessionManager() || !factsReader()) return;
  const ZVEventServicePayload payload(event.data, factsReader()(*dataSource(), *sessionManager()));
  // With no client, for example when sending was not allowed at construction, the event is
  // dropped.
  if (const std::shared_ptr<EventServiceClient>& instance = EventServiceInstance::instance()) {
    instance->logEvent(event.data.category, payload.data());
  }
}

void EventServiceSender::setFactsReader(FactsReader reader) { factsReader() = std::move(reader); }

bool EventServiceSender::sendAnonymousData() { return AnalyticsUserDefaults::sendAnonymousData(); }
