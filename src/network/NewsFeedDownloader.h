#pragma once

#include "network/BoundedFetch.h"
#include "network/FeedUpdateSchedule.h"
#include "network/NewsFeed.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QTimer;

// Keeps the news feed of the download server: at most once a period (a day
// by default) it fetches the feed, and when it is valid saves it as the last
// good copy (<cache folder>/news.xml, written whole or not at all) and
// reports it. A failure keeps the last good copy and logs one line. The time
// of the last attempt ("<key prefix>lastUpdateCheck", seconds since the
// epoch) is kept in the standard settings, whether the attempt worked or not.
// Nothing is written outside the cache folder.
class NewsFeedDownloader : public QObject {
 public:
  struct Settings {
    // None: nothing is ever fetched.
    std::optional<QUrl> feedUrl;
    // Where the last good copy lives; none keeps nothing.
    std::optional<QString> cacheFolderPath;
    QString keyPrefix;
    qint64 secondsBetweenUpdate = 86400;
    qint64 maxFeedBytes = 256 * 1024;
    int timeoutMs = 15000;
    // How often a running session looks whether a period has passed.
    int recheckIntervalMs = 3600 * 1000;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  };

  // Loads the last good copy at once, then starts the first check from the
  // event loop.
  explicit NewsFeedDownloader(Settings settings, QObject* parent = nullptr);
  ~NewsFeedDownloader() override;

  // The last good feed, or none while there is none.
  const std::optional<NewsFeed>& feed() const { return feed_; }
  // Runs after each valid feed fetched and saved.
  void setFeedChangedHandler(std::function<void()> handler) { feedChanged_ = std::move(handler); }

  // Fetches now when a period has passed since the last attempt.
  void updateIfNeeded();
  bool isUpdating() const { return updating_; }
  const Settings& settings() const { return settings_; }

 private:
  void fetchFinished(const BoundedFetch::Result& result);
  std::optional<QString> savedFeedPath() const;
  std::optional<NewsFeed> loadSavedFeed() const;
  // Replaces the saved copy whole; false (with one line logged) on failure.
  bool save(const QByteArray& document);

  Settings settings_;
  FeedUpdateSchedule schedule_{settings_.keyPrefix + QStringLiteral("lastUpdateCheck"), settings_.secondsBetweenUpdate,
                               settings_.now};
  std::optional<NewsFeed> feed_;
  std::function<void()> feedChanged_;
  QNetworkAccessManager* manager_ = nullptr;
  QTimer* recheckTimer_ = nullptr;
  bool updating_ = false;
};
