#pragma once

#include <QString>
#include <memory>
#include <optional>

class EventServiceClient;

// The one event-service client of the process and the instance name it is
// made with. Main thread only.
class EventServiceInstance {
 public:
  EventServiceInstance() = delete;

  // Absent: nothing in this application names the instance.
  static std::optional<QString>& instanceName();
  // Absent until the first sender made while sending is allowed creates it;
  // dropped when analytics is turned off.
  static std::shared_ptr<EventServiceClient>& instance();
};
