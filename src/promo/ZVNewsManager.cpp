#include "promo/ZVNewsManager.h"

// Stand-in until the news component lands: holds no news.
ZVNewsManager::ZVNewsManager(const QString&, const std::optional<QUrl>& xmlUrl, int newsType, const QString&,
                             const ZVEmbeddedNewsConfigurator*, bool blockSuperNews)
    : ZVNewsManager(NewsFeedDownloader::Settings{xmlUrl, std::nullopt, QString()}, newsType, blockSuperNews) {}

ZVNewsManager::ZVNewsManager(NewsFeedDownloader::Settings settings, int newsType, bool blockSuperNews)
    : downloader_(std::make_unique<NewsFeedDownloader>(std::move(settings))),
      newsType_(newsType),
      blockSuperNews_(blockSuperNews) {}

ZVNewsManager::~ZVNewsManager() = default;

void ZVNewsManager::setDelegate(ZVNewsManagerDelegate* delegate) { delegate_ = delegate; }
bool ZVNewsManager::hasFreshNews() const { return false; }
int ZVNewsManager::autoshowType() const { return 0; }
void ZVNewsManager::showAutomatically() {}
void ZVNewsManager::showWindowAutomatically() {}
void ZVNewsManager::showAtPosition(QPoint, QPoint) {}
qint64 ZVNewsManager::lastShownId() const { return 0; }
