#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The bridge between an event-service client and its upload path, one per
// instance name and shared by every client of that name. A client hands each
// logged event to the connector, which passes it to its event receiver; a
// new client installs itself as the receiver, and switching analytics off
// installs one that ignores every event. Main thread only.
class EventServiceConnector {
 public:
  using EventReceiver = std::function<void(const QJsonObject& event)>;

  static constexpr const char* kDefaultInstanceName = "$default_instance";

  // The connector of an instance name, made on first use. Names are taken
  // in lower case; an absent or empty name is the default instance.
  static std::shared_ptr<EventServiceConnector> forInstanceName(const std::optional<QString>& instanceName);
  static QString normalizedInstanceName(const std::optional<QString>& instanceName);

  void setEventReceiver(EventReceiver receiver) { receiver_ = std::move(receiver); }
  // A receiver that drops every event.
  void ignoreEvents();
  void deliver(const QJsonObject& event) const;

 private:
  EventReceiver receiver_;
};
