#pragma once

#include "network/NewsFeedDownloader.h"
#include "promo/AbstractNewsManager.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// News compiled into the program; this application has none.
class ZVEmbeddedNewsConfigurator;

// The news component: a NewsFeedDownloader keeps the feed, the news window
// (NewsDialogWC) shows it. News is fresh when an item's id is above the last
// id shown ("<key prefix>lastShownId" in the standard settings, under the
// news downloader's key prefix); showing the window marks every item seen.
class ZVNewsManager : public AbstractNewsManager {
 public:
  // The feed is kept in the News folder of the promotion layer's data folder
  // and the read state under its news key prefix; with no feed address
  // nothing is fetched. The group and sub-identifier are not needed here.
  ZVNewsManager(const QString& groupBundleId, const std::optional<QUrl>& xmlUrl, int newsType, const QString& subID,
                const ZVEmbeddedNewsConfigurator* embeddedNewsConfigurator, bool blockSuperNews);
  // The same over given downloader settings (tests give a clock and folders).
  ZVNewsManager(NewsFeedDownloader::Settings settings, int newsType, bool blockSuperNews);
  ~ZVNewsManager() override;

  void setDelegate(ZVNewsManagerDelegate* delegate) override;
  bool hasFreshNews() const override;
  int autoshowType() const override;
  void showAutomatically() override;
  void showWindowAutomatically() override;
  void showAtPosition(QPoint position, QPoint anchor) override;

  int newsType() const { return newsType_; }
  bool blockSuperNews() const { return blockSuperNews_; }
  NewsFeedDownloader& downloader() { return *downloader_; }
  // The highest id the user has seen; 0 before any.
  qint64 lastShownId() const;

 private:
  static NewsFeedDownloader::Settings applicationDownloaderSettings(const std::optional<QUrl>& xmlUrl);
  QString lastShownIdKey() const;
  // Stores the newest id of the feed as the last one shown.
  void markNewsAsSeen();

  std::unique_ptr<NewsFeedDownloader> downloader_;
  ZVNewsManagerDelegate* delegate_ = nullptr;
  int newsType_ = 1;
  bool blockSuperNews_ = true;
};
