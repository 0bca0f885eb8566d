/*
 * Decides whether the downloaded feed holds unread news, hands it to the shared news window and
 * records how far the user has read. Both sides of that decision are read anew on each call: the
 * newest id from the downloader's feed, the last one shown from the standard settings. The three
 * show methods end in the same marking step, but only showAutomatically checks freshness and
 * consults the delegate.
 */
#include "promo/ZVNewsManager.h"

#include "promo/NewsDialogWC.h"
#include "promo/PromoManager.h"
#include "settings/UserDefaults.h"

namespace {

const QLatin1String kLastShownIdKey("lastShownId");
const QLatin1String kNewsFolderName("/News");

}  // namespace

ZVNewsManager::ZVNewsManager(const QString&, const std::optional<QUrl>& xmlUrl, int newsType, const QString&,
                             const ZVEmbeddedNewsConfigurator*, bool blockSuperNews)
    : ZVNewsManager(applicationDownloaderSettings(xmlUrl), newsType, blockSuperNews) {}

ZVNewsManager::ZVNewsManager(NewsFeedDownloader::Settings settings, int newsType, bool blockSuperNews)
    : downloader_(std::make_unique<NewsFeedDownloader>(std::move(settings))),
      newsType_(newsType),
      blockSuperNews_(blockSuperNews) {}

ZVNewsManager::~ZVNewsManager() = default;

NewsFeedDownloader::Settings ZVNewsManager::applicationDownloaderSettings(const std::optional<QUrl>& xmlUrl) {
  NewsFeedDownloader::Settings settings;
  settings.feedUrl = xmlUrl;
  // Without a subfolder name, cacheFolderPath keeps the default that Settings gives it.
  if (const std::optional<QString> data = PromoManager::subfolderNameInApplicationSupport()) {
    settings.cacheFolderPath = *data + kNewsFolderName;
  }
  settings.keyPrefix = PromoManager::newsDownloaderKeyPrefix();
  return settings;
}

// The pointer is not owned: the delegate must outlive this object or be replaced first; null is
// accepted.
void ZVNewsManager::setDelegate(ZVNewsManagerDelegate* delegate) { delegate_ = delegate; }

bool ZVNewsManager::hasFreshNews() const {
  const std::optional<NewsFeed>& feed = downloader_->feed();
  return feed && feed->newestId() > lastShownId();
}

int ZVNewsManager::autoshowType() const {
  const std::optional<NewsFeed>& feed = downloader_->feed();
  return feed ? feed->autoshowType : 0;
}

// A refusal by the delegate leaves the stored id alone, so the same news is offered again on the
// next call. newsWereShown comes after the marking, when the new id is already stored.
void ZVNewsManager::showAutomatically() {
  if (!hasFreshNews()) return;
  if (delegate_ && !delegate_->canNewsBeAutoShown(*this)) return;
  NewsDialogWC::sharedController().showFeed(downloader_->feed());
  markNewsAsSeen();
  if (delegate_) delegate_->newsWereShown(*this);
}

void ZVNewsManager::showWindowAutomatically() {
  NewsDialogWC::sharedController().showFeed(downloader_->feed());
  markNewsAsSeen();
}

void ZVNewsManager::showAtPosition(QPoint position, QPoint) {
  NewsDialogWC::sharedController().showFeed(downloader_->feed(), position);
  markNewsAsSeen();
}

qint64 ZVNewsManager::lastShownId() const {
  return UserDefaults::standard()->integerValue(lastShownIdKey()).value_or(0);
}

QString ZVNewsManager::lastShownIdKey() const { return downloader_->settings().keyPrefix + kLastShownIdKey; }

void ZVNewsManager::markNewsAsSeen() {
  const std::optional<NewsFeed>& feed = downloader_->feed();
  // The stored id only rises: with 9 stored, a feed whose newest id is 7 changes nothing.
  if (!feed || feed->newestId() <= lastShownId()) return;
  UserDefaults& defaults = *UserDefaults::standard();
  defaults.setValue(lastShownIdKey(), feed->newestId());
  defaults.synchronize();
}
