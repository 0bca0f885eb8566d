/*
 * Runs an update as a chain of callbacks: updateIfNeeded fetches the feed, feedFetched checks it
 * and fetches the page unless a copy is saved, pageFetched saves it, and adopt replaces the values
 * and posts notifications. A failure ends in refuse, which leaves the values as they were.
 * updating_ spans the whole chain, so each way out must clear it or no later update would start.
 */
#include "network/HTMLDownloader.h"

#include "network/NetworkAccessFactory.h"
#include "runtime/NotificationCenter.h"

#include <QNetworkAccessManager>
#include <QtGlobal>

// store_ is declared before values_, so it is already built when it is read here.
HTMLDownloader::HTMLDownloader(HTMLDownloaderInitData data, QObject* parent)
    : QObject(parent), data_(std::move(data)), values_(store_.values().value_or(store_.embeddedValues())) {
  if (!data_.xml_url()) return;
  manager_ = NetworkAccessFactory::makeManager(this);
  QTimer::singleShot(0, this, &HTMLDownloader::updateIfNeeded);
  recheckTimer_.setInterval(kRecheckIntervalMs);
  connect(&recheckTimer_, &QTimer::timeout, this, &HTMLDownloader::updateIfNeeded);
  recheckTimer_.start();
}

HTMLDownloader::~HTMLDownloader() = default;

HTMLDownloader::ContentData HTMLDownloader::buildContentData() const {
  ContentData content{values_, {}, {}};
  content.htmlFilePath = cache_.savedPage(values_.version);
  content.embeddedFileName = data_.embedded_file_name();
  return content;
}

bool HTMLDownloader::isUpdating() const { return updating_; }

void HTMLDownloader::updateIfNeeded() {
  if (updating_ || !data_.xml_url() || !schedule_.isDue()) return;
  updating_ = true;
  // Recorded before the answer is known, so a failed fetch also waits a full period, 604800
  // seconds by default.
  schedule_.recordAttempt();
  BoundedFetch::get(manager_, *data_.xml_url(), limits(data_.maxFeedBytes), this,
                    [this](const BoundedFetch::Result& result) { feedFetched(result); });
}

BoundedFetch::Limits HTMLDownloader::limits(qint64 maxBodyBytes) const {
  BoundedFetch::Limits limits;
  limits.maxBodyBytes = maxBodyBytes;
  limits.timeoutMs = data_.timeoutMs;
  return limits;
}

void HTMLDownloader::feedFetched(const BoundedFetch::Result& result) {
  if (!result.ok) return refuse(QStringLiteral("the feed could not be fetched: %1").arg(result.error));
  QString error;
  const std::optional<HTMLDownloaderFeed> feed = HTMLDownloaderFeed::read(result.body, data_, *data_.xml_url(), error);
  if (!feed) return refuse(error);
  // A version's page is fetched once; only a missing file is fetched again.
  if (!cache_.savedPage(feed->values.version).isEmpty()) {
    updating_ = false;
    // The page is already saved, so only a different version counts as a page change: going from 7
    // back to a saved 5 does, a new width under the same version does not.
    return adopt(feed->values, feed->values.version != values_.version);
  }
  const HTMLDownloaderValues values = feed->values;
  BoundedFetch::get(manager_, feed->pageUrl, limits(data_.maxPageBytes), this,
                    [this, values](const BoundedFetch::Result& page) { pageFetched(values, page); });
}

void HTMLDownloader::pageFetched(const HTMLDownloaderValues& values, const BoundedFetch::Result& result) {
  if (!result.ok) return refuse(QStringLiteral("the page could not be fetched: %1").arg(result.error));
  QString error;
  // Saving comes before adopting, so a page that cannot be written leaves the old values in force.
  if (!cache_.save(values.version, result.body, error)) return refuse(error);
  updating_ = false;
  adopt(values, true);
}

void HTMLDownloader::adopt(const HTMLDownloaderValues& values, bool pageChanged) {
  // Compared before values_ is overwritten; the notifications come last, so an observer calling
  // buildContentData gets the new values.
  const bool majorVersionChanged = values.majorVersion != values_.majorVersion;
  values_ = values;
  store_.setValues(values);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  if (pageChanged && !data_.htmlChangedNotificationName().isEmpty()) {
    center.post(data_.htmlChangedNotificationName());
  }
  if (majorVersionChanged && !data_.majorVersionUpdatedNotificationName().isEmpty()) {
    center.post(data_.majorVersionUpdatedNotificationName());
  }
}

void HTMLDownloader::refuse(const QString& reason) {
  updating_ = false;
  qWarning().noquote() << "The catalogue keeps its last good copy:" << reason;
}
