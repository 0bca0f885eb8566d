/*
 * Builds the product's name, version and contact texts from bundle data, and opens its help page.
 * The overloads without a bundle pass the main bundle, and where needed the current
 * sub-identifier, to the overloads that do the work, so the formatting rules can be run on any
 * bundle. The version texts build on each other: the sub-identifier is joined to the build first,
 * and the result is then set beside the release.
 */
#include "foundation/ProductIdentity.h"

#include "foundation/Bundle.h"
#include "foundation/BundleSubIDManager.h"
#include "foundation/LinkManager.h"
#include "foundation/SiteAddresses.h"
#include "foundation/VSLLink.h"

namespace {

// The edition marks a marked version text ends in; none is added twice.
const QLatin1String kIdentityProMark(" Pro");
const QLatin1String kIdentityProMarkUpper(" PRO");

QString releaseAndBuild(const QString& release, const QString& build) {
  // The two-argument arg() replaces both places in one pass, so a "%" sequence inside the release
  // text is not taken for a place marker.
  return QStringLiteral("%1 (%2)").arg(release, build);
}

}  // namespace

QString ProductIdentity::appName() { return appName(Bundle::main()); }

QString ProductIdentity::appName(const Bundle& bundle) { return bundle.bundleName().value_or(QStringLiteral("Vestrel")); }

QString ProductIdentity::bundleIdentifier() {
  // A missing key gives an invalid QVariant, whose toString() is an empty string.
  return Bundle::main().infoDictionary().value(QStringLiteral("CFBundleIdentifier")).toString();
}

std::optional<QString> ProductIdentity::releaseVersion() { return Bundle::main().shortVersionString(); }

std::optional<QString> ProductIdentity::buildVersion() { return Bundle::main().bundleVersion(); }

std::optional<QString> ProductIdentity::buildVersionWithSubId() {
  return buildVersionWithSubId(Bundle::main(), BundleSubIDManager::subIdForUserDisplay());
}

QString ProductIdentity::releaseVersionWithBuildNumber() {
  return releaseVersionWithBuildNumber(Bundle::main(), BundleSubIDManager::subIdForUserDisplay());
}

QString ProductIdentity::releaseVersionWithBuildNumberWithMarks() {
  return releaseVersionWithBuildNumberWithMarks(Bundle::main(), BundleSubIDManager::subIdForUserDisplay());
}

std::optional<QString> ProductIdentity::buildVersionWithSubId(const Bundle& bundle,
                                                              const std::optional<QString>& subId) {
  const std::optional<QString> build = bundle.bundleVersion();
  // An empty sub-identifier would leave a dangling "113." on screen.
  if (!build || !subId || subId->isEmpty()) return build;
  // Build "113" with sub-identifier "2" gives "113.2".
  return QStringLiteral("%1.%2").arg(*build, *subId);
}

QString ProductIdentity::releaseVersionWithBuildNumber(const Bundle& bundle, const std::optional<QString>& subId) {
  const std::optional<QString> release = bundle.shortVersionString();
  const std::optional<QString> build = buildVersionWithSubId(bundle, subId);
  // The comparison uses the build with its sub-identifier: release "113" and build "113" give
  // "113" alone, but with sub-identifier "2" they differ and give "113 (113.2)". Without a release
  // the result is empty, even when a build is known.
  if (release && build && *release != *build) return releaseAndBuild(*release, *build);
  return release.value_or(QString());
}

QString ProductIdentity::releaseVersionWithBuildNumberWithMarks(const Bundle& bundle,
                                                                const std::optional<QString>& subId) {
  const std::optional<QString> release = bundle.shortVersionString();
  const std::optional<QString> build = buildVersionWithSubId(bundle, subId);
  QString text = release && build ? releaseAndBuild(*release, *build) : release.value_or(QString());
  // With a build the text ends in ")", so the mark is added: "2.4 (113)" becomes "2.4 (113) Pro".
  // The test matters when the release stands alone and already carries a mark, as in "2.4 Pro".
  if (!text.endsWith(kIdentityProMark) && !text.endsWith(kIdentityProMarkUpper)) text += kIdentityProMark;
  return text;
}

std::optional<QUrl> ProductIdentity::helpAddress() { return LinkManager::urlForLinkType(int(VSLLink::Case::help)); }

bool ProductIdentity::canOpenHelp() { return helpAddress().has_value(); }

void ProductIdentity::openHelp(DesktopOpener::Completion done) {
  if (const std::optional<QUrl> address = helpAddress()) {
    DesktopOpener::open(*address, std::move(done));
  } else if (done) {
    // Runs before openHelp() returns, so the caller must be ready for its callback at once.
    done(false);
  }
}

std::optional<QString> ProductIdentity::supportEmailAddress() { return SiteAddresses::supportEmailAddress(); }
