/*
 * Keeps both values in function-local statics, made on first use, and returns references through
 * which callers replace them.
 */
#include "analytics/EventServiceInstance.h"

#include "network/EventServiceClient.h"

std::optional<QString>& EventServiceInstance::instanceName() {
  static std::optional<QString> name;
  return name;
}

std::shared_ptr<EventServiceClient>& EventServiceInstance::instance() {
  static std::shared_ptr<EventServiceClient> client;
  return client;
}
