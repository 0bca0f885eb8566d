#include "promo/PromoManager.h"

#include "foundation/Bundle.h"
#include "foundation/BundleSubIDManager.h"
#include "foundation/LinkManager.h"
#include "foundation/VSLLink.h"
#include "promo/PromoSettings.h"

namespace {

// The edition marks a marked version text ends in; none is added twice.
const QLatin1String kProMark(" Pro");
const QLatin1String kProMarkUpper(" PRO");

void openPromoAddressIfAny(const std::optional<QUrl>& address, DesktopOpener::Completion done) {
  if (address) {
    DesktopOpener::open(*address, std::move(done));
  } else if (done) {
    done(false);
  }
}

QString releaseAndBuild(const QString& release, const QString& build) {
  return QStringLiteral("%1 (%2)").arg(release, build);
}

}  // namespace

PromoManager& PromoManager::getInstance() {
  static PromoManager& instance = [] () -> PromoManager& {
    PromoSettings::LoadTrevantData();
    // Never destroyed: the news window and the catalogue dialog, which also
    // live to the end, keep asking it.
    static PromoManager* made = new PromoManager;
    return *made;
  }();
  return instance;
}

void PromoManager::openHelpURL(DesktopOpener::Completion done) {
  openPromoAddressIfAny(LinkManager::urlForLinkType(int(VSLLink::Case::help)), std::move(done));
}

bool PromoManager::canOpenHelpURL() { return LinkManager::urlForLinkType(int(VSLLink::Case::help)).has_value(); }

void PromoManager::openProductPageInZelvaneCom(DesktopOpener::Completion done) {
  openPromoAddressIfAny(PromoSettings::getTamrinProductURLonZelvane(), std::move(done));
}

QString PromoManager::getAppName() { return getAppName(Bundle::main()); }

QString PromoManager::getAppName(const Bundle& bundle) {
  return bundle.bundleName().value_or(QStringLiteral("Vestrel"));
}

QString PromoManager::bundleIdentifier() {
  return Bundle::main().infoDictionary().value(QStringLiteral("CFBundleIdentifier")).toString();
}

std::optional<QString> PromoManager::getAppReleaseVersion() { return Bundle::main().shortVersionString(); }

std::optional<QString> PromoManager::getAppBuildVersion() { return Bundle::main().bundleVersion(); }

std::optional<QString> PromoManager::getAppBuildVersionWithSubId() {
  return buildVersionWithSubId(Bundle::main(), BundleSubIDManager::subIdForUserDisplay());
}

QString PromoManager::getAppReleaseVersionWithBuildNumber() {
  return releaseVersionWithBuildNumber(Bundle::main(), BundleSubIDManager::subIdForUserDisplay());
}

QString PromoManager::getAppReleaseVersionWithBuildNumberWithMarks() {
  return releaseVersionWithBuildNumberWithMarks(Bundle::main(), BundleSubIDManager::subIdForUserDisplay());
}

std::optional<QString> PromoManager::buildVersionWithSubId(const Bundle& bundle,
                                                           const std::optional<QString>& subId) {
  const std::optional<QString> build = bundle.bundleVersion();
  // An empty sub-identifier would leave a dangling "113." on screen.
  if (!build || !subId || subId->isEmpty()) return build;
  return QStringLiteral("%1.%2").arg(*build, *subId);
}

QString PromoManager::releaseVersionWithBuildNumber(const Bundle& bundle, const std::optional<QString>& subId) {
  const std::optional<QString> release = bundle.shortVersionString();
  const std::optional<QString> build = buildVersionWithSubId(bundle, subId);
  if (release && build && *release != *build) return releaseAndBuild(*release, *build);
  return release.value_or(QString());
}

QString PromoManager::releaseVersionWithBuildNumberWithMarks(const Bundle& bundle,
                                                             const std::optional<QString>& subId) {
  const std::optional<QString> release = bundle.shortVersionString();
  const std::optional<QString> build = buildVersionWithSubId(bundle, subId);
  QString text = release && build ? releaseAndBuild(*release, *build) : release.value_or(QString());
  if (!text.endsWith(kProMark) && !text.endsWith(kProMarkUpper)) text += kProMark;
  return text;
}
