#pragma once

#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <optional>

class EventQueueFile;
class QNetworkAccessManager;

// Our client of the outside event service. Logged events are queued in
// queue.jsonl (one JSON object a line) in the client's data folder; once the
// queue holds the upload threshold, they go to the upload address
// (EventServiceSettings) as one POST of {"key": ..., "events": [...]}, the
// key in the body only. A 2xx answer removes the delivered events; anything
// else keeps them (at most EventQueueFile::kMaxEvents) for a retry after a
// delay that doubles with every failure. A request ends after a time-out,
// follows no redirect and reads at most kMaxAnswerBytes of the answer.
//
// Events pass through the connector of the client's instance name
// (EventServiceConnector), so switching analytics off can cut every client
// of that name from its upload path. Main thread only. Nothing it logs holds
// the key, the address or an event.
class EventServiceClient : public QObject {
  Q_OBJECT

 public:
  struct Timing {
    int transferTimeoutMs = 10'000;
    int firstRetryDelayMs = 30'000;
    int maxRetryDelayMs = 3'600'000;
  };
  // Answers the data folder from the client's own one (ownDataDirectory).
  using DataDirectoryProvider = std::function<QString(const QString& ownDirectory)>;

  static constexpr qint64 kMaxAnswerBytes = 64 * 1024;
  static constexpr int kMaxEventsPerUpload = 100;
  static constexpr const char* kSessionStartEventType = "session_start";

  explicit EventServiceClient(const std::optional<QString>& instanceName = std::nullopt, QObject* parent = nullptr);
  ~EventServiceClient() override;

  // The instance name in lower case; "$default_instance" for none.
  const QString& instanceName() const { return instanceName_; }
  void setEventUploadThreshold(int threshold) { threshold_ = std::max(1, threshold); }
  // With tracking on, initialising starts a session with a session event.
  void setTrackingSessionEvents(bool tracking) { trackingSessionEvents_ = tracking; }
  // Takes the API key and starts a session; a malformed key is not taken,
  // and events stay queued.
  void initializeApiKey(const QString& apiKey);
  void logEvent(const QString& eventType, const QVariantMap& properties);

  // Stops this client for good, for the user's switch-off: a retry that
  // waits is cancelled, an upload in flight is aborted, later events are
  // dropped and the client writes nothing more.
  void stopEverything();
  // stopEverything for every client of the process, also those no holder
  // keeps any more.
  static void stopEveryInstance();

  int queuedEventCount() const;
  bool isUploading() const { return reply_ != nullptr; }
  bool isRetryPending() const { return retryTimer_.isActive(); }
  void setTiming(const Timing& timing) { timing_ = timing; }

  // $XDG_DATA_HOME/EventServiceClient, where the client keeps its data when
  // no provider says otherwise.
  static QString ownDataDirectory();
  static void setDataDirectoryProvider(DataDirectoryProvider provider);
  // The provider's answer for ownDataDirectory(), or that folder itself.
  static QString dataDirectory();

 signals:
  // An upload ended: delivered, or kept for a retry.
  void uploadFinished(bool delivered);

 private:
  EventQueueFile queueFile() const;
  void store(const QJsonObject& event);
  void uploadIfDue();
  void startUpload(const QUrl& address);
  void readAnswer();
  void finishUpload();
  void scheduleRetry();
  void dropReply();

  QString instanceName_;
  int threshold_ = 30;
  bool trackingSessionEvents_ = false;
  std::optional<QString> apiKey_;
  qint64 sessionId_ = -1;
  bool stopped_ = false;
  Timing timing_;
  QNetworkAccessManager* manager_;
  QPointer<QNetworkReply> reply_;
  int eventsInFlight_ = 0;
  qint64 answerBytes_ = 0;
  bool answerCut_ = false;
  int failures_ = 0;
  QTimer retryTimer_;
};
