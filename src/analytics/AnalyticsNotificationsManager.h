#pragma once

#include <QString>

#include "runtime/NotificationCenter.h"

// Turns analytics off when the user says no: it listens for the notification
// the General tab posts after storing the setting as NO, stops the
// event-service client (nothing queued leaves afterwards) and deletes the
// client's stored data.
class AnalyticsNotificationsManager {
 public:
  // Registers for the notification named by
  // analyticsSendingWasDisabledNotificationName() as it is now.
  AnalyticsNotificationsManager();
  AnalyticsNotificationsManager(const AnalyticsNotificationsManager&) = delete;
  AnalyticsNotificationsManager& operator=(const AnalyticsNotificationsManager&) = delete;

  static QString analyticsSendingWasDisabledNotificationName();
  // Set before the analytics centre is made, it holds for poster and listener.
  static void setAnalyticsSendingWasDisabledNotificationName(const QString& name);

  // Cuts the connector of EventServiceInstance's name from the upload path,
  // drops the instance,
  // stops every client (a waiting retry and an upload in flight included, so
  // nothing queued leaves) and deletes the data folder; safe to run again.
  void analyticsSendingWasDisabled();

  // Deletes <dataHome>/<bundleIdentifier>/<serviceName> with everything in
  // it, never following a link. Refused (false, nothing touched) unless
  // `dataHome` is absolute and the other two are single non-empty names.
  // A missing folder counts as deleted.
  static bool removeDataFolder(const QString& dataHome, const QString& bundleIdentifier, const QString& serviceName);
  // The same for this application's event-service folder under
  // $XDG_DATA_HOME.
  static bool removeEventServiceDataFolder();

 private:
  NotificationObserverScope observation_;
};
