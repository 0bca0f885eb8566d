#include "promo/PromoManager.h"

#include "foundation/Bundle.h"

PromoManager& PromoManager::getInstance() {
  static PromoManager instance;
  return instance;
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

std::optional<QString> PromoManager::getAppBuildVersionWithSubId() { return getAppBuildVersion(); }

QString PromoManager::getAppReleaseVersionWithBuildNumber() {
  return releaseVersionWithBuildNumber(Bundle::main(), std::nullopt);
}

QString PromoManager::getAppReleaseVersionWithBuildNumberWithMarks() {
  return releaseVersionWithBuildNumberWithMarks(Bundle::main(), std::nullopt);
}

QString PromoManager::releaseVersionWithBuildNumber(const Bundle& bundle, const std::optional<QString>&) {
  return bundle.shortVersionString().value_or(QString());
}

QString PromoManager::releaseVersionWithBuildNumberWithMarks(const Bundle& bundle, const std::optional<QString>&) {
  return bundle.shortVersionString().value_or(QString());
}
