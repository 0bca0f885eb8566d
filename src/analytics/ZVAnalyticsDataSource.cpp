/*
 * Holds the analytics configuration and derives the version texts and anonymous identifiers sent
 * with events. The shorter constructor reads the machine identifier once and delegates to the
 * longer one, which takes it as an argument. The same split runs through the methods: instance
 * versions supply the main bundle, user name or stored identifier, and static overloads compute
 * from their arguments alone.
 */
#include "analytics/ZVAnalyticsDataSource.h"

#include "analytics/Md5Hex.h"
#include "foundation/Bundle.h"
#include "foundation/PathsGenerator.h"
#include "network/MachineIdentity.h"
#include "runtime/BuildInfo.h"

#include <QStringList>
#include <QSysInfo>

ZVAnalyticsDataSource::ZVAnalyticsDataSource(bool isCleanUpSuite, std::optional<QString> googleTrackingID,
                                             bool sendEvents, std::optional<QString> eventServiceApiKey,
                                             std::optional<QString> subID, QString appModeIdentifier,
                                             QString appName)
    : ZVAnalyticsDataSource(isCleanUpSuite, std::move(googleTrackingID), sendEvents, std::move(eventServiceApiKey),
                            std::move(subID), std::move(appModeIdentifier), std::move(appName), readHardwareUUID()) {}

ZVAnalyticsDataSource::ZVAnalyticsDataSource(bool isCleanUpSuite, std::optional<QString> googleTrackingID,
                                             bool sendEvents, std::optional<QString> eventServiceApiKey,
                                             std::optional<QString> subID, QString appModeIdentifier,
                                             QString appName, std::optional<QString> hardwareUUID)
    : sendEvents_(sendEvents),
      isCleanUpSuite_(isCleanUpSuite),
      googleTrackingID_(std::move(googleTrackingID)),
      eventServiceApiKey_(std::move(eventServiceApiKey)),
      subID_(std::move(subID)),
      appModeIdentifier_(std::move(appModeIdentifier)),
      appName_(std::move(appName)),
      hardwareUUID_(std::move(hardwareUUID)) {
  // Reads the member because the parameter has been moved from. Without a machine identifier the
  // disguised one stays absent too.
  if (hardwareUUID_) disguisedHUUID_ = disguise(*hardwareUUID_);
}

QString ZVAnalyticsDataSource::bundleAppName() const { return bundleAppName(Bundle::main()); }
QString ZVAnalyticsDataSource::bundleAppVersion() const { return bundleAppVersion(Bundle::main()); }
QString ZVAnalyticsDataSource::versionWithBuild() const { return versionWithBuild(Bundle::main()); }

QString ZVAnalyticsDataSource::hashedUserName() const {
  return hashedUserName(PathsGenerator::GetInstance().userName(), hardwareUUID_);
}

QString ZVAnalyticsDataSource::bundleAppName(const Bundle& bundle) {
  // The fallback covers only an absent name; a name that is present but empty is returned as it
  // is.
  return bundle.bundleName().value_or(QStringLiteral("App Name"));
}

QString ZVAnalyticsDataSource::bundleAppVersion(const Bundle& bundle) {
  return bundle.shortVersionString().value_or(QStringLiteral("App Version"));
}

QString ZVAnalyticsDataSource::versionWithBuild(const Bundle& bundle) {
  // Version "2.1" with build "345" gives "2.1(345)"; a bundle with neither gives "App
  // Version(build)".
  return bundleAppVersion(bundle) + u'(' + bundle.bundleVersion().value_or(QStringLiteral("build")) + u')';
}

QString ZVAnalyticsDataSource::hashedUserName(const QString& userName, const std::optional<QString>& hardwareUUID) {
  if (userName.isEmpty() || !hardwareUUID || hardwareUUID->isEmpty()) return {};
  // toUtf8 would replace lone surrogates, so different malformed names could end up with the same
  // hash.
  if (!userName.isValidUtf16()) return {};
  // The machine identifier is the key and the user name the message, so the same name gives
  // different results on different machines.
  const QByteArray digest = MachineIdentity::hmacSha256(hardwareUUID->toUtf8(), userName.toUtf8());
  // SHA-256 gives 64 hex digits; the first 32 are kept, which is 128 bits.
  return QString::fromLatin1(digest.toHex().left(32));
}

std::optional<QString> ZVAnalyticsDataSource::readHardwareUUID() {
  return MachineIdentity::applicationSpecificId(QString::fromUtf8(BuildInfo::kBundleIdentifier));
}

// Swaps the first and last five characters before hashing. "01234-56789-abcde" loses its hyphens
// and becomes "abcde5678901234", whose MD5 is returned. Changing the order would change the
// identifier of every installation.
std::optional<QString> ZVAnalyticsDataSource::disguise(const QString& hardwareUUID) {
  QString u = hardwareUUID;
  u.remove(u'-');
  const QString head = u.left(5);
  const QString tail = u.right(5);
  // Up to ten characters leave no middle, and below ten the two ends overlap: "1234567" becomes
  // "3456712345".
  const QString middle = u.size() > 10 ? u.mid(5, u.size() - 10) : QString();
  return md5Hex(tail + middle + head);
}

QString ZVAnalyticsDataSource::systemVersion() { return systemVersion(QSysInfo::productVersion()); }

QString ZVAnalyticsDataSource::systemVersion(const QString& productVersion) {
  const QStringList parts = productVersion.split(u'.');
  QStringList numbers;
  for (int index = 0; index < 3; ++index) {
    bool ok = false;
    // A missing or non-numeric part counts as 0, so "rolling" gives "0.0.0".
    const uint number = index < parts.size() ? parts[index].toUInt(&ok) : 0;
    numbers << QString::number(ok ? number : 0u);
  }
  return numbers.join(u'.');
}
