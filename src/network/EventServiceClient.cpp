/*
 * Logs events to a queue on disk and uploads them in batches. logEvent() builds an event and hands
 * it to the connector of its instance name, where the constructor registered store() as the
 * receiver. store() appends it to the queue file, and uploadIfDue() decides whether a batch may go
 * out. finishUpload() removes a delivered batch from the queue, or leaves it there and sets a
 * retry timer. One reply at most is out at a time, and once stopped_ is set nothing more is stored
 * or sent.
 */
#include "network/EventServiceClient.h"

#include "desktop/UserFolders.h"
#include "network/EventQueueFile.h"
#include "network/EventServiceConnector.h"
#include "network/EventServiceSettings.h"
#include "network/NetworkAccessFactory.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Guarded pointers to the clients of this process, for stopEveryInstance().
QList<QPointer<EventServiceClient>>& liveClients() {
  static QList<QPointer<EventServiceClient>> clients;
  return clients;
}

EventServiceClient::DataDirectoryProvider& dataDirectoryProvider() {
  static EventServiceClient::DataDirectoryProvider provider;
  return provider;
}

// queue.jsonl for the default instance; other names get their own file,
// the name written with letters and digits only so it stays one component.
QString queueFileName(const QString& instanceName) {
  if (instanceName == QLatin1String(EventServiceConnector::kDefaultInstanceName)) return QStringLiteral("queue.jsonl");
  // Hex keeps different names apart and free of slashes: "ab" becomes queue-6162.jsonl.
  return QStringLiteral("queue-%1.jsonl").arg(QString::fromLatin1(instanceName.toUtf8().toHex()));
}

}  // namespace

EventServiceClient::EventServiceClient(const std::optional<QString>& instanceName, QObject* parent)
    : QObject(parent),
      instanceName_(EventServiceConnector::normalizedInstanceName(instanceName)),
      manager_(NetworkAccessFactory::makeManager(this)) {
  retryTimer_.setSingleShot(true);
  connect(&retryTimer_, &QTimer::timeout, this, &EventServiceClient::uploadIfDue);
  liveClients().removeAll(nullptr);
  liveClients().append(this);
  // The receiver may outlive this client in the connector, so it holds a guarded pointer and does
  // nothing once the client is gone.
  QPointer<EventServiceClient> self(this);
  EventServiceConnector::forInstanceName(instanceName_)->setEventReceiver([self](const QJsonObject& event) {
    if (self) self->store(event);
  });
}

EventServiceClient::~EventServiceClient() {
  dropReply();
  liveClients().removeAll(this);
}

void EventServiceClient::initializeApiKey(const QString& apiKey) {
  if (stopped_) return;
  // With no key set, uploadIfDue() keeps returning early, while events are still written to the
  // queue.
  if (!EventServiceSettings::isWellFormedApiKey(apiKey)) {
    qWarning("EventServiceClient: the API key is malformed; events stay queued.");
    return;
  }
  apiKey_ = apiKey;
  sessionId_ = QDateTime::currentMSecsSinceEpoch();
  // Comes after the new session id is set, so that the start event already carries it.
  if (trackingSessionEvents_) logEvent(QString::fromLatin1(kSessionStartEventType), {});
  uploadIfDue();
}

void EventServiceClient::logEvent(const QString& eventType, const QVariantMap& properties) {
  if (stopped_) return;
  QJsonObject event;
  event.insert(QStringLiteral("event_type"), eventType);
  event.insert(QStringLiteral("session_id"), sessionId_);
  event.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
  event.insert(QStringLiteral("event_properties"), QJsonObject::fromVariantMap(properties));
  EventServiceConnector::forInstanceName(instanceName_)->deliver(event);
}

// Ends all activity for good, as nothing here clears stopped_. A batch in flight is abandoned
// without being dropped from the queue file.
void EventServiceClient::stopEverything() {
  stopped_ = true;
  retryTimer_.stop();
  dropReply();
}

void EventServiceClient::stopEveryInstance() {
  // Works on a copy, so a client that leaves the live list meanwhile does not disturb the loop.
  const QList<QPointer<EventServiceClient>> clients = liveClients();
  for (const QPointer<EventServiceClient>& client : clients) {
    if (client) client->stopEverything();
  }
}

int EventServiceClient::queuedEventCount() const { return int(queueFile().lines().size()); }

QString EventServiceClient::ownDataDirectory() {
  return UserFolders::dataHome() + QStringLiteral("/EventServiceClient");
}

void EventServiceClient::setDataDirectoryProvider(DataDirectoryProvider provider) {
  dataDirectoryProvider() = std::move(provider);
}

QString EventServiceClient::dataDirectory() {
  const QString own = ownDataDirectory();
  // The provider is given the default folder and may return it or another; without a provider the
  // default is used.
  return dataDirectoryProvider() ? dataDirectoryProvider()(own) : own;
}

EventQueueFile EventServiceClient::queueFile() const {
  return EventQueueFile(dataDirectory(), queueFileName(instanceName_));
}

// Queues one event, then checks whether an upload is due. With 1000 lines queued and 50 in flight,
// the new line pushes out one of those 50, so eventsInFlight_ becomes 49 and a successful answer
// drops just the 49 that remain.
void EventServiceClient::store(const QJsonObject& event) {
  if (stopped_) return;
  EventQueueFile queue = queueFile();
  // A full queue loses its oldest line to the new one; while an upload is
  // out, that line belongs to the batch in flight, which is then one shorter,
  // so its answer must not drop a line that was never sent.
  if (eventsInFlight_ > 0 && queue.lines().size() >= EventQueueFile::kMaxEvents) --eventsInFlight_;
  if (!queue.append(QJsonDocument(event).toJson(QJsonDocument::Compact))) {
    qWarning("EventServiceClient: an event could not be queued.");
    return;
  }
  uploadIfDue();
}

void EventServiceClient::uploadIfDue() {
  // A running retry timer holds back uploads that new events would otherwise start, so the delay
  // is kept. When the timer fires it is no longer active, and the call it makes gets past this
  // check.
  if (stopped_ || reply_ || retryTimer_.isActive() || !apiKey_) return;
  if (queuedEventCount() < threshold_) return;
  const std::optional<QUrl> address = EventServiceSettings::uploadUrl();
  if (!address) return;
  startUpload(*address);
}

void EventServiceClient::startUpload(const QUrl& address) {
  QList<QByteArray> lines = queueFile().lines();
  // The oldest lines go first. They stay in the file until the answer arrives, so a lost upload
  // loses no events.
  if (lines.size() > kMaxEventsPerUpload) lines.resize(kMaxEventsPerUpload);
  QJsonArray events;
  // A line that is not valid JSON becomes an empty object rather than being skipped. The batch
  // thus covers as many events as lines, and the count dropped later still matches the front of
  // the queue.
  for (const QByteArray& line : lines) events.append(QJsonDocument::fromJson(line).object());
  QJsonObject body;
  body.insert(QStringLiteral("key"), *apiKey_);
  body.insert(QStringLiteral("events"), events);

  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setTransferTimeout(timing_.transferTimeoutMs);
  eventsInFlight_ = int(lines.size());
  // These describe one answer only and must be reset before each new request.
  answerBytes_ = 0;
  answerCut_ = false;
  reply_ = manager_->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
  reply_->setReadBufferSize(kMaxAnswerBytes);
  connect(reply_, &QNetworkReply::readyRead, this, &EventServiceClient::readAnswer);
  connect(reply_, &QNetworkReply::finished, this, &EventServiceClient::finishUpload);
}

void EventServiceClient::readAnswer() {
  // The answer is not used; it is read only so the connection can finish,
  // and never past the limit: a longer one is cut off.
  answerBytes_ += reply_->read(kMaxAnswerBytes + 1 - std::min(answerBytes_, kMaxAnswerBytes)).size();
  if (answerBytes_ > kMaxAnswerBytes && !answerCut_) {
    // Set before abort(), which emits finished() at once: finishUpload() must already know that
    // the cut was made on purpose.
    answerCut_ = true;
    reply_->abort();
  }
}

void EventServiceClient::finishUpload() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Cutting off a long answer leaves an error on the reply, yet the server had answered. The HTTP
  // status then decides whether the batch counts as delivered.
  const bool completed = reply->error() == QNetworkReply::NoError || answerCut_;
  const bool delivered = completed && status >= 200 && status < 300;
  // Clears reply_, without which the uploadIfDue() below would take this upload for one still
  // running. The status and error were read beforehand.
  dropReply();
  if (delivered) {
    failures_ = 0;
    // Removes as many lines from the front as were sent, less those store() has already pushed
    // out. Events added during the upload sit behind them and stay.
    queueFile().dropOldest(eventsInFlight_);
  } else {
    qWarning("EventServiceClient: an upload failed (HTTP status %d); its events are kept for a later try.", status);
    scheduleRetry();
  }
  // Reset before the signal, because a slot that logs an event can start the next upload, whose
  // count must not be wiped.
  eventsInFlight_ = 0;
  emit uploadFinished(delivered);
  // Goes on with the next batch while enough events are queued. After a failure the timer does
  // this instead.
  if (delivered) uploadIfDue();
}

void EventServiceClient::scheduleRetry() {
  if (stopped_) return;
  ++failures_;
  qint64 delay = timing_.firstRetryDelayMs;
  // Doubles the delay for each failure in a row after the first. With a first delay of 1000 and a
  // cap of 5000, the waits are 1000, 2000, 4000 and then 5000. Stopping at the cap keeps a long
  // run of failures from overflowing the number.
  for (int i = 1; i < failures_ && delay < timing_.maxRetryDelayMs; ++i) delay *= 2;
  retryTimer_.start(int(std::min<qint64>(delay, timing_.maxRetryDelayMs)));
}

void EventServiceClient::dropReply() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  // Cleared and disconnected before abort(), so that finished() does not reach finishUpload() and
  // count as a failed upload.
  reply_ = nullptr;
  reply->disconnect(this);
  if (!reply->isFinished()) reply->abort();
  reply->deleteLater();
}
