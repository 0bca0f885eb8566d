#pragma once

#include "foundation/DescribedLink.h"
#include "windows/ZVAboutLinkSource.h"

#include <optional>
#include <vector>

// A web page the About window opens. The maker's site pages hang from the
// configured site root (none without one); the downloads and home pages
// carry the campaign query of the application they are opened from. The
// social pages are settings of their own.
class ZVAboutLinks : public DescribedLink {
 public:
  enum class Case {
    downloads,
    zelvane,
    credits,
    facebook,
    youtube,
    twitter,
    termsConditions,
    privacyPolicy
  };

  static ZVAboutLinks downloads(ZVAboutLinkSource source) { return ZVAboutLinks(Case::downloads, source); }
  static ZVAboutLinks zelvane(ZVAboutLinkSource source) { return ZVAboutLinks(Case::zelvane, source); }
  static ZVAboutLinks credits() { return ZVAboutLinks(Case::credits); }
  static ZVAboutLinks facebook() { return ZVAboutLinks(Case::facebook); }
  static ZVAboutLinks youtube() { return ZVAboutLinks(Case::youtube); }
  static ZVAboutLinks twitter() { return ZVAboutLinks(Case::twitter); }
  static ZVAboutLinks termsConditions() { return ZVAboutLinks(Case::termsConditions); }
  static ZVAboutLinks privacyPolicy() { return ZVAboutLinks(Case::privacyPolicy); }

  // The 18 links: downloads of each source, credits, the home page of each
  // source, then the social, terms and privacy pages.
  static std::vector<ZVAboutLinks> allCases();

  // "?utm_source=<tag>&utm_medium=from_app".
  static QString campaignQuery(ZVAboutLinkSource source);

  Case kind() const { return case_; }
  // The payload of the downloads and home-page links.
  std::optional<ZVAboutLinkSource> source() const { return source_; }

  std::optional<QUrl> url() const override;
  QString description() const override;

  bool operator==(const ZVAboutLinks& other) const { return case_ == other.case_ && source_ == other.source_; }

 private:
  explicit ZVAboutLinks(Case kind, std::optional<ZVAboutLinkSource> source = std::nullopt)
      : case_(kind), source_(source) {}

  Case case_;
  std::optional<ZVAboutLinkSource> source_;
};
