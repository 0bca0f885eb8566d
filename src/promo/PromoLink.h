#pragma once

#include "foundation/DescribedLink.h"
#include "promo/PromoLinkSource.h"
#include "promo/PromoLinkType.h"

#include <optional>

// One feed file on the download server: the directory of its source, then
// the file of its type, in the variant of an edition sub-identifier when one
// is given. No address while the download server is not configured.
class PromoLink : public DescribedLink {
 public:
  // An empty sub-bundle identifier counts as none.
  PromoLink(PromoLinkType type, PromoLinkSource source, std::optional<QString> subBundleID = std::nullopt);
  // The same from numbers; none when either is out of range.
  static std::optional<PromoLink> create(int type, int source, std::optional<QString> subBundleID = std::nullopt);

  PromoLinkType type() const { return type_; }
  PromoLinkSource source() const { return source_; }
  const std::optional<QString>& subBundleID() const { return subBundleID_; }

  // The source's directory on the download server.
  std::optional<QUrl> serverDirectory() const;
  QString fileName() const;
  // The directory's address followed by the file name. None as well when
  // the sub-bundle identifier holds anything but letters, digits, ".", "-"
  // and "_" (or ".."), which could lead the address out of the directory.
  std::optional<QString> urlString() const;
  std::optional<QUrl> url() const override;
  // A one-line text naming type, source and sub-bundle identifier.
  QString description() const override;

  // This application's news feed: the pro news (the suite's inside the
  // cleaning suite) of the free directory, for the edition sub-identifier.
  static std::optional<QUrl> getNewsLink();
  static std::optional<QUrl> getNewsLink(bool isCleanUpSuite, const std::optional<QString>& subId);

  bool operator==(const PromoLink& other) const {
    return type_ == other.type_ && source_ == other.source_ && subBundleID_ == other.subBundleID_;
  }

 private:
  bool isSubBundleIDSafeInPath() const;

  PromoLinkType type_;
  PromoLinkSource source_;
  std::optional<QString> subBundleID_;
};
