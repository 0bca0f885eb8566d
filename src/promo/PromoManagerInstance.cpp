// The promotion manager's instance: the news component, the catalogue
// downloader and their read state in the settings.
#include "desktop/UserFolders.h"
#include "foundation/BundleSubIDManager.h"
#include "foundation/DefaultsValueKind.h"
#include "foundation/RateDialog.h"
#include "network/HTMLDownloader.h"
#include "promo/KelvetDialogWC.h"
#include "promo/PromoLink.h"
#include "promo/PromoManager.h"
#include "promo/PromoSettings.h"
#include "promo/ZVNewsManager.h"
#include "runtime/DezazIraduriv.h"
#include "settings/UserDefaults.h"

#include <QWidget>

namespace {

const QLatin1String kNewsGroupIdentifier("group.com.zelvane.Sorvik-PRO-SIII");
// Begins with the prefix that initToolsDownloaderData gives the catalogue downloader's keys,
// "PROMO_MANAGER:kelvet_pro:". Renaming it makes a catalogue already seen count as unread again.
const QLatin1String kProCatalogueReadVersionKey("PROMO_MANAGER:kelvet_pro:last_readed_version");
const QLatin1String kCatalogueReadVersionKey("PROMO_MANAGER:kelvet:last_readed_version");
const QLatin1String kAutoshowNewsKeyStem("PROMO_MANAGER:news_pro_ext:autoshow");

// Held in a function so that it exists on first use, whatever the order in which statics are set
// up. Until the shell sets it, it is empty and canNewsBeAutoShown answers false.
std::function<bool()>& mainWindowVisibilityHook() {
  static std::function<bool()> hook;
  return hook;
}

// An empty text lets the key builders append it without a check. Editions with different
// sub-identifiers get separate autoshow and news keys.
QString subIdOrEmpty() { return BundleSubIDManager::subIdForNewsUsage().value_or(QString()); }

UserDefaults& promoDefaults() { return *UserDefaults::standard(); }

// A stored number; any other kind of value counts as none.
std::optional<qint64> storedNumber(const QVariant& value) {
  if (!DefaultsValueKind::isNumber(value)) return std::nullopt;
  return value.toLongLong();
}

}  // namespace

// PromoSettings must be loaded before this runs, as createKelvetDownloader reads the feed address
// from it. The downloader is made before this object becomes the catalogue dialog's delegate,
// because from then on the dialog can ask for it.
PromoManager::PromoManager() {
  kelvetDownloader_ = createKelvetDownloader();
  auto news = std::make_unique<ZVNewsManager>(kNewsGroupIdentifier, PromoLink::getNewsLink(), getSuiteNewsType(),
                                              subIdOrEmpty(), nullptr, blockSuperNews());
  setNewsManager(std::move(news));
  isNeedMakeToolsAlreadyShowed_ = false;
  KelvetDialogWC& catalogue = KelvetDialogWC::sharedController();
  catalogue.setDelegate(this);
  if (QWidget* window = catalogue.window(); window && !window->windowTitle().isEmpty()) {
    window->setWindowTitle(window->windowTitle());
  }
}

// Defined here, where HTMLDownloader is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
PromoManager::~PromoManager() = default;

bool PromoManager::isCleanUpSuite() { return DezazIraduriv::isCleanUpSuite(); }

// Only builds the path text and creates no folder.
std::optional<QString> PromoManager::subfolderNameInApplicationSupport() {
  const QString dataHome = UserFolders::dataHome();
  if (dataHome.isEmpty()) return std::nullopt;
  QString name = bundleIdentifier();
  if (name.isEmpty()) name = getAppName();
  return dataHome + QLatin1Char('/') + name;
}

void PromoManager::setMainWindowVisibilityHook(std::function<bool()> isMainWindowVisible) {
  mainWindowVisibilityHook() = std::move(isMainWindowVisible);
}

void PromoManager::initToolsDownloaderData(HTMLDownloaderInitData& data) {
  initDownloaderData(data, QStringLiteral("kelvet_pro"));
}

// The root "kelvet_pro" gives the prefix "PROMO_MANAGER:kelvet_pro:". After a change of root,
// values stored under the old keys are no longer found.
void PromoManager::initDownloaderData(HTMLDownloaderInitData& data, const QString& keysRoot) {
  data.configureKeysWithPrefix(QStringLiteral("PROMO_MANAGER:%1:").arg(keysRoot));
}

// With the sub-identifier "Ab1" this is "PROMO_MANAGER:news_proAb1:", without one
// "PROMO_MANAGER:news_pro:".
QString PromoManager::newsDownloaderKeyPrefix() {
  return QStringLiteral("PROMO_MANAGER:%1:").arg(QStringLiteral("news_pro") + subIdOrEmpty());
}

QString PromoManager::keyOf(const QString& key, const QString& type) { return key + type; }

QString PromoManager::autoshowNewsKey() { return kAutoshowNewsKeyStem + subIdOrEmpty(); }

// A missing value, one that is not a number and zero all mean no.
bool PromoManager::isNeedAutoShowNews() {
  const std::optional<qint64> stored = storedNumber(promoDefaults().value(autoshowNewsKey()));
  return stored && *stored != 0;
}

void PromoManager::setIsNeedAutoShowNews(bool value) {
  if (value) {
    promoDefaults().setValue(autoshowNewsKey(), true);
  } else {
    // Off is stored as no value at all, which isNeedAutoShowNews reads as no.
    promoDefaults().removeValue(autoshowNewsKey());
  }
  promoDefaults().synchronize();
}

bool PromoManager::hasFreshCleanUpToolsBaseOnCurrentVersion(int currentVersion, bool proVersion) {
  const QString key = proVersion ? kProCatalogueReadVersionKey : kCatalogueReadVersionKey;
  const std::optional<qint64> readVersion = storedNumber(promoDefaults().value(key));
  // With 3 stored, version 4 is fresh and version 3 is not. With nothing stored even version 0 is
  // fresh.
  return !readVersion || *readVersion < currentVersion;
}

void PromoManager::setReadedCleanUpToolsVersion(int version) {
  promoDefaults().setValue(kProCatalogueReadVersionKey, version);
  promoDefaults().synchronize();
}

// The feed address is copied from PromoSettings at this moment, so a later load there does not
// reach a downloader already made.
std::unique_ptr<HTMLDownloader> PromoManager::createKelvetDownloader() const {
  HTMLDownloaderInitData data;
  initToolsDownloaderData(data);
  data.setHtmlChangedNotificationName(KelvetDialogWC::HtmlChangedNotificationName());
  data.setMajorVersionUpdatedNotificationName(KelvetDialogWC::MajorVersionUpdatedNotificationName());
  data.version.embedded = 0;
  data.majorVersion.embedded = 0;
  data.width.embedded = 812;
  data.height.embedded = 471;
  data.setEmbedded_file_name(QStringLiteral("kelvet_Free.html"));
  // Seven days: 7 * 24 * 3600 seconds.
  data.setSeconds_between_update(604800);
  data.setXml_url(PromoSettings::getKelvetXMLWebURL());
  data.setXml_root_tag(QStringLiteral("kelvet"));
  data.version.xmlTag = QStringLiteral("version");
  data.majorVersion.xmlTag = QStringLiteral("majorVersion");
  data.setXml_content_url_tag(QStringLiteral("url"));
  data.width.xmlTag = QStringLiteral("width");
  data.height.xmlTag = QStringLiteral("height");
  data.customDataTag = QStringLiteral("data");
  data.setFile_name_to_load(QStringLiteral("kelvet.html"));
  data.setCache_folder_path(subfolderNameInApplicationSupport());
  data.setHtml_folder_prefix(QStringLiteral("Kelvet_v"));
  return std::make_unique<HTMLDownloader>(std::move(data));
}

bool PromoManager::isHasFreshNews() const { return newsManager_ && newsManager_->hasFreshNews(); }

int PromoManager::getSuiteNewsType() { return isCleanUpSuite() ? 3 : 1; }

bool PromoManager::hasFreshCleanUpToolsForProVersion(bool proVersion) const {
  // Without a downloader the version counts as 0, which is fresh only while no version of 0 or
  // higher is stored as read.
  const int current = kelvetDownloader_ ? kelvetDownloader_->values().majorVersion : 0;
  return hasFreshCleanUpToolsBaseOnCurrentVersion(current, proVersion);
}

void PromoManager::markCleanUpToolsAsReaded() {
  if (kelvetDownloader_) setReadedCleanUpToolsVersion(kelvetDownloader_->values().majorVersion);
}

// The manager held before is destroyed here, so pointers taken earlier from newsManager() are no
// longer valid. Null leaves the application without news, which isHasFreshNews and PromotionCover
// allow for. Setting the delegate here makes a replacement ask this object too.
void PromoManager::setNewsManager(std::unique_ptr<AbstractNewsManager> manager) {
  newsManager_ = std::move(manager);
  if (newsManager_) newsManager_->setDelegate(this);
}

bool PromoManager::canNewsBeAutoShown(AbstractNewsManager& manager) {
  const std::function<bool()>& isMainWindowVisible = mainWindowVisibilityHook();
  // The hook is tested before it is called, as an empty std::function throws. No hook counts as a
  // hidden window.
  if (!isMainWindowVisible || !isMainWindowVisible()) return false;
  if (!RateDialog::isNeedShowNewsAutomatically()) return false;
  return manager.autoshowType() == 1;
}

// Presenting the catalogue is what marks it read: its current major version is stored, and it
// becomes fresh again when the downloader has a higher one.
void PromoManager::toolsDialogWCWasPreseted(KelvetDialogWC&) { getInstance().markCleanUpToolsAsReaded(); }
