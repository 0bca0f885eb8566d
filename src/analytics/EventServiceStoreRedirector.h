#pragma once

#include <QString>
#include <memory>
#include <optional>

class EventServiceClient;

// Moves the event-service client's stored data into this application's data
// folder, $XDG_DATA_HOME/<bundle identifier>/eventservice, and makes client
// instances.
class EventServiceStoreRedirector {
 public:
  // The one-word name of the service folder.
  static constexpr const char* kServiceFolderName = "eventservice";

  EventServiceStoreRedirector() = delete;

  // Hands the client the data-directory provider below. The analytics centre
  // calls it once; calling it again changes nothing.
  static void load();
  // The client's own folder when it already names the bundle identifier (in
  // any letter case); otherwise the service folder, or the application
  // folder when only that one exists or can be made; the service folder
  // again, with one log line, when neither can. Missing folders are made
  // private (0700).
  static QString redirectedDataDirectory(const QString& ownDirectory);
  static QString redirectedDataDirectory(const QString& ownDirectory, const QString& bundleIdentifier,
                                         const QString& dataHome);
  // The event-service data folder; empty when the bundle identifier or the
  // data home is unknown.
  static QString eventServiceDataFolder();
  // A new client held by nobody but the caller.
  static std::shared_ptr<EventServiceClient> createEventServiceInstanceNotStoredAnywhereWithName(
      const std::optional<QString>& name);
};
