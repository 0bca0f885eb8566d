/*
 * Turns stored settings into checked addresses. Each request reads the standard user defaults
 * anew, drops values that are not text or are blank, and then applies the web or e-mail rule. Site
 * and download addresses take one more step: the root is checked first, then the text joined from
 * root and path is checked again as a whole.
 */
#include "foundation/SiteAddresses.h"

#include "network/NetworkAccessFactory.h"
#include "settings/UserDefaults.h"

#include <QRegularExpression>

namespace {

std::optional<QString> storedSiteText(const char* settingKey) {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(settingKey));
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  // Trimmed before the test, so a setting of spaces alone counts as not configured.
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

bool SiteAddresses::isAllowedWebAddress(const QUrl& address) {
  return NetworkAccessFactory::isAllowedAddress(address);
}

bool SiteAddresses::isPlainEmailAddress(const QString& text) {
  // One addr-spec without display name, comments, quoting or a second
  // recipient: what a mailto: address may safely carry.
  static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9.!#$*+/=^_`{|}~'-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$)"));
  // The expression lets dots stand anywhere before the "@" and inside the host, so a leading dot
  // (".a@host") and doubled dots ("a..b@host") are ruled out here.
  return plain.match(text).hasMatch() && !text.startsWith(QLatin1Char('.')) && !text.contains(QLatin1String(".."));
}

std::optional<QString> SiteAddresses::siteRoot() { return rootAddress(kSiteRootKey); }

std::optional<QUrl> SiteAddresses::siteAddress(const QString& pathAndQuery) {
  return addressUnder(siteRoot(), pathAndQuery);
}

std::optional<QString> SiteAddresses::downloadServerRoot() { return rootAddress(kDownloadServerKey); }

std::optional<QUrl> SiteAddresses::downloadServerAddress(const QString& pathAndQuery) {
  return addressUnder(downloadServerRoot(), pathAndQuery);
}

std::optional<QString> SiteAddresses::rootAddress(const char* settingKey) {
  const std::optional<QString> text = storedSiteText(settingKey);
  // A root ending in "/" is refused, not shortened, since a path such as "/page" would then follow
  // a second slash.
  if (!text || text->endsWith(QLatin1Char('/'))) return std::nullopt;
  const QUrl root(*text, QUrl::StrictMode);
  // Text appended after a "?" or "#" would land in the query or fragment instead of the path.
  if (!isAllowedWebAddress(root) || root.hasQuery() || root.hasFragment()) return std::nullopt;
  return text;
}

std::optional<QUrl> SiteAddresses::addressUnder(const std::optional<QString>& root, const QString& pathAndQuery) {
  if (!root) return std::nullopt;
  // Parsed again after joining, because the appended text can change how the whole address reads,
  // even its host when it does not start with "/", "?" or "#".
  const QUrl address(*root + pathAndQuery, QUrl::StrictMode);
  if (!isAllowedWebAddress(address)) return std::nullopt;
  return address;
}

std::optional<QUrl> SiteAddresses::webAddress(const char* settingKey) {
  const std::optional<QString> text = storedSiteText(settingKey);
  if (!text) return std::nullopt;
  const QUrl address(*text, QUrl::StrictMode);
  if (!isAllowedWebAddress(address)) return std::nullopt;
  return address;
}

std::optional<QString> SiteAddresses::supportEmailAddress() {
  const std::optional<QString> text = storedSiteText(kSupportEmailKey);
  if (!text || !isPlainEmailAddress(*text)) return std::nullopt;
  return text;
}
