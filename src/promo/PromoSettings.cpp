/*
 * Keeps the promotion addresses in one set of values shared by the whole process. LoadTrevantData
 * fills it from SiteAddresses, ObjcLinkManager and PromoLink. The getters work from what is stored
 * and look nothing up again, so a change in those sources shows only after another load. Two pages
 * are kept as text and turned into addresses when asked for.
 */
#include "promo/PromoSettings.h"

#include "foundation/SiteAddresses.h"
#include "foundation/VSLLink.h"
#include "promo/ObjcLinkManager.h"
#include "promo/PromoLink.h"

namespace {

struct LoadedPromoSettings {
  QString appStorePage;
  QString moreProducts;
  std::optional<QUrl> kelvetXML;
  std::optional<QUrl> serverPromoDirectory;
  std::optional<QUrl> newsXML;
  std::optional<QUrl> productPage;
};

LoadedPromoSettings& loadedPromoSettings() {
  static LoadedPromoSettings settings;
  return settings;
}

// An address from a text that LoadTrevantData checked when it stored it.
std::optional<QUrl> promoUrlFromText(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  // Strict parsing turns a malformed text into an invalid QUrl, not into none, so only well-formed
  // texts may be stored.
  return QUrl(text, QUrl::StrictMode);
}

}  // namespace

void PromoSettings::LoadTrevantData() {
  LoadedPromoSettings& settings = loadedPromoSettings();
  const std::optional<QUrl> appStorePage = SiteAddresses::webAddress(SiteAddresses::kAppStorePageKey);
  // The percent-encoded form is plain ASCII, which the strict parsing in promoUrlFromText can read
  // back.
  settings.appStorePage = appStorePage ? QString::fromUtf8(appStorePage->toEncoded()) : QString();
  settings.moreProducts = ObjcLinkManager::strForLinkType(int(VSLLink::Case::downloads)).value_or(QString());
  // One link supplies two values: the address of "tools.xml" and the directory that holds it.
  const PromoLink catalogue(PromoLinkType::tools, PromoLinkSource::free);
  settings.kelvetXML = catalogue.url();
  settings.serverPromoDirectory = catalogue.serverDirectory();
  settings.newsXML = PromoLink::getNewsLink();
  settings.productPage = ObjcLinkManager::urlForLinkType(int(VSLLink::Case::productPage));
}

// PromoManager::getInstance loads only on its first call, so once the manager exists the values
// stay empty after this until LoadTrevantData is called directly.
void PromoSettings::unload() { loadedPromoSettings() = LoadedPromoSettings(); }

QString PromoSettings::getLinkToAppPageInAppStore() { return loadedPromoSettings().appStorePage; }

QString PromoSettings::getRateTheAppButtonName() { return QStringLiteral("Rate the App"); }

std::optional<QUrl> PromoSettings::getRateTheAppLink() { return promoUrlFromText(loadedPromoSettings().appStorePage); }

std::optional<QUrl> PromoSettings::getMoreProductsLink() {
  return promoUrlFromText(loadedPromoSettings().moreProducts);
}

std::optional<QUrl> PromoSettings::getKelvetXMLWebURL() { return loadedPromoSettings().kelvetXML; }

std::optional<QUrl> PromoSettings::getNewsXMLWebURL() { return loadedPromoSettings().newsXML; }

std::optional<QUrl> PromoSettings::getTamrinProductURLonZelvane() { return loadedPromoSettings().productPage; }

std::optional<QUrl> PromoSettings::getServerPromoDirectory() { return loadedPromoSettings().serverPromoDirectory; }
