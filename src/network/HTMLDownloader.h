#pragma once

#include "network/BoundedFetch.h"
#include "network/FeedUpdateSchedule.h"
#include "network/HTMLDownloaderFeed.h"
#include "network/HTMLDownloaderInitData.h"
#include "network/HTMLDownloaderStore.h"
#include "network/HTMLDownloaderValues.h"
#include "network/HTMLPageCache.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;

// Keeps one catalogue page up to date from the download server. At most once
// a period it fetches the feed (an XML document whose root and tags the
// configuration names), checks every value against its range, fetches the
// page the feed names from the feed's own origin and saves it as
// <cache>/<prefix><version>/<file name>. The values of the last good feed
// are kept in the settings under the key prefix, with the time of the last
// attempt. A failure keeps the last good copy and logs one line. When a
// fetched page is saved it posts the page-changed notification, and when the
// major version changes the major-version notification (default centre).
class HTMLDownloader : public QObject {
 public:
  // The feed's values, with where the page to show is.
  struct ContentData : HTMLDownloaderValues {
    // The saved page, or empty while there is none (then the built-in page
    // named by embeddedFileName shows).
    QString htmlFilePath;
    QString embeddedFileName;
    bool isEmbedded() const { return htmlFilePath.isEmpty(); }
  };

  // Starts the first check from the event loop (when a period has passed
  // since the last attempt and the feed is configured).
  explicit HTMLDownloader(HTMLDownloaderInitData data, QObject* parent = nullptr);
  ~HTMLDownloader() override;

  // What the last good feed said, or the built-in values.
  ContentData buildContentData() const;
  // The same values without looking for the saved page.
  const HTMLDownloaderValues& values() const { return values_; }
  const HTMLDownloaderInitData& initData() const { return data_; }

  // Fetches now when a period has passed since the last attempt.
  void updateIfNeeded();
  // Whether a fetch is under way.
  bool isUpdating() const;

 private:
  // How often a running downloader asks itself whether a period has passed.
  static constexpr int kRecheckIntervalMs = 60 * 60 * 1000;

  void feedFetched(const BoundedFetch::Result& result);
  void pageFetched(const HTMLDownloaderValues& values, const BoundedFetch::Result& result);
  // Makes `values` the last good copy and tells the observers what changed.
  void adopt(const HTMLDownloaderValues& values, bool pageChanged);
  void refuse(const QString& reason);
  BoundedFetch::Limits limits(qint64 maxBodyBytes) const;

  HTMLDownloaderInitData data_;
  HTMLDownloaderStore store_{data_};
  FeedUpdateSchedule schedule_{data_.keyPrefix() + QStringLiteral("lastUpdateCheck"), data_.seconds_between_update(),
                               data_.now};
  HTMLPageCache cache_{data_};
  HTMLDownloaderValues values_;
  QNetworkAccessManager* manager_ = nullptr;
  QTimer recheckTimer_;
  bool updating_ = false;
};
