/*
 * Creates the one promotion manager and answers questions about the application's name, versions
 * and help page by passing them to ProductIdentity. The first getInstance call loads PromoSettings
 * and only then constructs the manager, whose constructor reads from it. Opening the product page
 * reports through a completion, which gets false when there is no address.
 */
#include "promo/PromoManager.h"

#include "foundation/ProductIdentity.h"
#include "promo/PromoSettings.h"

namespace {

// Without an address `done` runs at once, before this function returns. An empty `done` is allowed
// and is tested first, since calling an empty std::function throws.
void openPromoAddressIfAny(const std::optional<QUrl>& address, DesktopOpener::Completion done) {
  if (address) {
    DesktopOpener::open(*address, std::move(done));
  } else if (done) {
    done(false);
  }
}

}  // namespace

PromoManager& PromoManager::getInstance() {
  // The lambda runs once, on the first call. Nothing it calls may come back to getInstance,
  // because the static would still be under initialisation.
  static PromoManager& instance = []() -> PromoManager& {
    // Must come before the constructor, which takes the catalogue feed's address from
    // PromoSettings; loaded later, the downloader would be made without one.
    PromoSettings::LoadTrevantData();
    // Never destroyed: the news window and the catalogue dialog, which also
    // live to the end, keep asking it.
    static PromoManager* made = new PromoManager;
    return *made;
  }();
  return instance;
}

void PromoManager::openHelpURL(DesktopOpener::Completion done) { ProductIdentity::openHelp(std::move(done)); }

bool PromoManager::canOpenHelpURL() { return ProductIdentity::canOpenHelp(); }

void PromoManager::openProductPageInZelvaneCom(DesktopOpener::Completion done) {
  openPromoAddressIfAny(PromoSettings::getTamrinProductURLonZelvane(), std::move(done));
}

// The product's identity lives in the foundation; these forward to it.
QString PromoManager::getAppName() { return ProductIdentity::appName(); }

QString PromoManager::getAppName(const Bundle& bundle) { return ProductIdentity::appName(bundle); }

QString PromoManager::bundleIdentifier() { return ProductIdentity::bundleIdentifier(); }

std::optional<QString> PromoManager::getAppReleaseVersion() { return ProductIdentity::releaseVersion(); }

std::optional<QString> PromoManager::getAppBuildVersion() { return ProductIdentity::buildVersion(); }

std::optional<QString> PromoManager::getAppBuildVersionWithSubId() { return ProductIdentity::buildVersionWithSubId(); }

QString PromoManager::getAppReleaseVersionWithBuildNumber() { return ProductIdentity::releaseVersionWithBuildNumber(); }

QString PromoManager::getAppReleaseVersionWithBuildNumberWithMarks() {
  return ProductIdentity::releaseVersionWithBuildNumberWithMarks();
}

std::optional<QString> PromoManager::buildVersionWithSubId(const Bundle& bundle,
                                                           const std::optional<QString>& subId) {
  return ProductIdentity::buildVersionWithSubId(bundle, subId);
}

QString PromoManager::releaseVersionWithBuildNumber(const Bundle& bundle, const std::optional<QString>& subId) {
  return ProductIdentity::releaseVersionWithBuildNumber(bundle, subId);
}

QString PromoManager::releaseVersionWithBuildNumberWithMarks(const Bundle& bundle,
                                                             const std::optional<QString>& subId) {
  return ProductIdentity::releaseVersionWithBuildNumberWithMarks(bundle, subId);
}
