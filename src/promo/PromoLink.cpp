/*
 * Builds download addresses from a link type, a source and an optional sub-bundle ID. The source
 * gives the directory, the type and ID give the file name, and SiteAddresses gives the server.
 * Both urlString and url check the ID before using it in a path, and getNewsLink builds a
 * ready-made link on top of url.
 */
#include "promo/PromoLink.h"

#include <QRegularExpression>

#include "foundation/BundleSubIDManager.h"
#include "foundation/SiteAddresses.h"
#include "runtime/DezazIraduriv.h"

PromoLink::PromoLink(PromoLinkType type, PromoLinkSource source, std::optional<QString> subBundleID)
    : type_(type), source_(source), subBundleID_(std::move(subBundleID)) {
  // An empty ID is stored as none, so later code has one form of absence to handle.
  if (subBundleID_ && subBundleID_->isEmpty()) subBundleID_.reset();
}

std::optional<PromoLink> PromoLink::create(int type, int source, std::optional<QString> subBundleID) {
  const std::optional<PromoLinkType> linkType = promoLinkTypeFromRawValue(type);
  const std::optional<PromoLinkSource> linkSource = promoLinkSourceFromRawValue(source);
  // One unknown number, type or source, is enough to give no link.
  if (!linkType || !linkSource) return std::nullopt;
  return PromoLink(*linkType, *linkSource, std::move(subBundleID));
}

std::optional<QUrl> PromoLink::serverDirectory() const {
  return SiteAddresses::downloadServerAddress(promoLinkSourceDirectoryPath(source_));
}

QString PromoLink::fileName() const { return promoLinkTypeFileName(type_, subBundleID_); }

bool PromoLink::isSubBundleIDSafeInPath() const {
  if (!subBundleID_) return true;
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
  // An ID like "app-2.1" passes, "a/b" fails on the slash and "a..b" on the double dot.
  return plain.match(*subBundleID_).hasMatch() && !subBundleID_->contains(QLatin1String(".."));
}

std::optional<QString> PromoLink::urlString() const {
  const std::optional<QString> root = SiteAddresses::downloadServerRoot();
  if (!root || !isSubBundleIDSafeInPath()) return std::nullopt;
  // The parts are joined with no separator added, so the slashes must come from the parts
  // themselves.
  return *root + promoLinkSourceDirectoryPath(source_) + fileName();
}

std::optional<QUrl> PromoLink::url() const {
  if (!isSubBundleIDSafeInPath()) return std::nullopt;
  return SiteAddresses::downloadServerAddress(promoLinkSourceDirectoryPath(source_) + fileName());
}

QString PromoLink::description() const {
  // The three values go in with one arg call, so a "%1" inside an ID is not itself replaced.
  return QStringLiteral("Promo link: type %1, source %2, sub-bundle ID %3")
      .arg(promoLinkTypeName(type_), promoLinkSourceName(source_), subBundleID_.value_or(QStringLiteral("none")));
}

std::optional<QUrl> PromoLink::getNewsLink() {
  return getNewsLink(DezazIraduriv::isCleanUpSuite(), BundleSubIDManager::subIdForNewsUsage());
}

std::optional<QUrl> PromoLink::getNewsLink(bool isCleanUpSuite, const std::optional<QString>& subId) {
  // Only the type depends on the suite flag; the source is free in both cases.
  const PromoLinkType type = isCleanUpSuite ? PromoLinkType::suiteNewsPro : PromoLinkType::newsPro;
  return PromoLink(type, PromoLinkSource::free, subId).url();
}
