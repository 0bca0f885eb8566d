/*
 * Keeps the last good news feed in memory and, when a cache folder is set, on disk. A start-up
 * check and a repeating timer both lead to the same update step, which fetches only when the
 * schedule says so. A fetched document must parse and, with a folder set, be saved before it
 * replaces the current feed and the handler runs. Each earlier failure leaves the current feed as
 * it was.
 */
#include "network/NewsFeedDownloader.h"

#include "files/CheckedFileSave.h"
#include "files/PrivateFolder.h"
#include "network/BoundedFetch.h"
#include "network/NetworkAccessFactory.h"
#include "settings/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtDebug>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

const QLatin1String kFeedFileName("news.xml");

void warnAboutNews(const QString& what) { qWarning().noquote() << "News feed:" << what; }

}  // namespace

NewsFeedDownloader::NewsFeedDownloader(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
  // An empty address is treated as none, so later checks need only ask whether one is set.
  if (settings_.feedUrl && settings_.feedUrl->isEmpty()) settings_.feedUrl.reset();
  // Loaded before the address is looked at, so a saved feed is available even when nothing will be
  // fetched.
  feed_ = loadSavedFeed();
  if (!settings_.feedUrl) return;
  manager_ = NetworkAccessFactory::makeManager(this);
  // Waiting for the event loop gives the owner time to set its handler before the first fetch
  // starts.
  QTimer::singleShot(0, this, &NewsFeedDownloader::updateIfNeeded);
  // A long session still gets the news of the next day.
  recheckTimer_ = new QTimer(this);
  connect(recheckTimer_, &QTimer::timeout, this, &NewsFeedDownloader::updateIfNeeded);
  // The timer only asks; the schedule decides. By default it asks hourly while the period is a
  // day, so most ticks fetch nothing.
  recheckTimer_->start(settings_.recheckIntervalMs);
}

NewsFeedDownloader::~NewsFeedDownloader() = default;

void NewsFeedDownloader::updateIfNeeded() {
  if (!settings_.feedUrl || updating_ || !schedule_.isDue()) return;
  // Recorded before the fetch, so a failed attempt also waits a full period instead of being
  // repeated at the next tick.
  schedule_.recordAttempt();

  updating_ = true;
  const BoundedFetch::Limits limits{.maxBodyBytes = settings_.maxFeedBytes, .timeoutMs = settings_.timeoutMs};
  BoundedFetch::get(manager_, *settings_.feedUrl, limits, this,
                    [this](const BoundedFetch::Result& result) { fetchFinished(result); });
}

void NewsFeedDownloader::fetchFinished(const BoundedFetch::Result& result) {
  // Cleared before the result is judged; if an early return left it set, no later update could
  // start.
  updating_ = false;
  if (!result.ok) return warnAboutNews(result.error);
  QString error;
  std::optional<NewsFeed> fetched = NewsFeed::parse(result.body, &error);
  if (!fetched) return warnAboutNews(QStringLiteral("the fetched feed is not valid (%1)").arg(error));
  // Without a cache folder the feed is kept in memory only. With one, a failed save drops the
  // fetched feed, so memory does not run ahead of the disk.
  if (savedFeedPath() && !save(result.body)) return;
  feed_ = std::move(fetched);
  if (feedChanged_) feedChanged_();
}

std::optional<QString> NewsFeedDownloader::savedFeedPath() const {
  if (!settings_.cacheFolderPath || settings_.cacheFolderPath->isEmpty()) return std::nullopt;
  return *settings_.cacheFolderPath + QLatin1Char('/') + kFeedFileName;
}

std::optional<NewsFeed> NewsFeedDownloader::loadSavedFeed() const {
  const std::optional<QString> path = savedFeedPath();
  if (!path) return std::nullopt;
  QFile file(*path);
  // No saved file is the normal state before the first good fetch, so it is not logged.
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    warnAboutNews(QStringLiteral("the saved feed cannot be read (%1)").arg(file.errorString()));
    return std::nullopt;
  }
  // Never more than a fetch may bring, whatever lies there.
  const QByteArray document = file.read(settings_.maxFeedBytes + 1);
  QString error;
  std::optional<NewsFeed> feed;
  // One byte more than the limit was asked for, to tell a full file from an oversized one: with
  // the default 262144, a file of that size passes and one of 262145 is refused.
  if (document.size() > settings_.maxFeedBytes) {
    error = QStringLiteral("it is too long");
  } else {
    // The saved copy goes through the same parser as a fetched one, so a damaged file gives no
    // feed rather than a partial one.
    feed = NewsFeed::parse(document, &error);
  }
  if (!feed) warnAboutNews(QStringLiteral("the saved feed is not valid (%1)").arg(error));
  return feed;
}

bool NewsFeedDownloader::save(const QByteArray& document) {
  const std::optional<QString> path = savedFeedPath();
  if (!path) return false;
  // The folder is made first and then checked, because a path that already existed may be a link
  // or belong to another user.
  if (const int failure = PrivateFolder::makePath(QFile::encodeName(*settings_.cacheFolderPath))) {
    warnAboutNews(QStringLiteral("the feed folder cannot be made (%1)").arg(QString::fromLocal8Bit(std::strerror(failure))));
    return false;
  }
  if (!PrivateFolder::isOwnRealFolder(QFile::encodeName(*settings_.cacheFolderPath))) {
    warnAboutNews(QStringLiteral("the feed folder is a link or belongs to someone else"));
    return false;
  }
  // The file is replaced by a rename; a symbolic link in its place would
  // send the write to wherever it points, so it goes first.
  if (QFileInfo(*path).isSymLink() && ::unlink(QFile::encodeName(*path).constData()) != 0) {
    warnAboutNews(QStringLiteral("a link in place of the saved feed cannot be removed (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  // The fetched bytes are written unchanged, not rebuilt from the parsed feed, so the next start
  // parses the same document.
  if (const QString failure = CheckedFileSave::replaceFile(*path, document); !failure.isEmpty()) {
    warnAboutNews(QStringLiteral("the feed cannot be saved (%1)").arg(failure));
    return false;
  }
  return true;
}
