/*
 * Keeps one shared connector for each lower-cased instance name and passes events through it to
 * whichever receiver is set.
 */
#include "network/EventServiceConnector.h"

#include <QHash>

std::shared_ptr<EventServiceConnector> EventServiceConnector::forInstanceName(
    const std::optional<QString>& instanceName) {
  // Entries are never removed, so a name keeps its receiver even after the last client holding the
  // connector is gone.
  static QHash<QString, std::shared_ptr<EventServiceConnector>> connectors;
  std::shared_ptr<EventServiceConnector>& connector = connectors[normalizedInstanceName(instanceName)];
  if (!connector) connector = std::make_shared<EventServiceConnector>();
  return connector;
}

QString EventServiceConnector::normalizedInstanceName(const std::optional<QString>& instanceName) {
  if (!instanceName || instanceName->isEmpty()) return QString::fromLatin1(kDefaultInstanceName);
  return instanceName->toLower();
}

void EventServiceConnector::ignoreEvents() {
  receiver_ = [](const QJsonObject&) {};
}

void EventServiceConnector::deliver(const QJsonObject& event) const {
  if (receiver_) receiver_(event);
}
