/*
 * Turns a link case, with its source where it has one, into an address and a description. Site
 * pages are built from a path or query handed to SiteAddresses, while the social pages are looked
 * up there by key. The address may be absent, so callers must test it before opening.
 */
#include "windows/ZVAboutLinks.h"

#include "foundation/SiteAddresses.h"

std::vector<ZVAboutLinks> ZVAboutLinks::allCases() {
  std::vector<ZVAboutLinks> links;
  for (ZVAboutLinkSource source : allZVAboutLinkSources()) links.push_back(downloads(source));
  links.push_back(credits());
  for (ZVAboutLinkSource source : allZVAboutLinkSources()) links.push_back(zelvane(source));
  links.insert(links.end(), {facebook(), youtube(), twitter(), termsConditions(), privacyPolicy()});
  return links;
}

QString ZVAboutLinks::campaignQuery(ZVAboutLinkSource source) {
  // For vsl this gives "?utm_source=VSL_4&utm_medium=from_app". The tag is inserted without
  // percent-encoding, so it must hold only characters allowed in a query value.
  return QStringLiteral("?utm_source=") + aboutLinkSourceCampaignTag(source) + QStringLiteral("&utm_medium=from_app");
}

std::optional<QUrl> ZVAboutLinks::url() const {
  switch (case_) {
    case Case::downloads:
      // The source can be dereferenced here because the constructor is private and the downloads
      // and zelvane factories both require one.
      return SiteAddresses::siteAddress(QStringLiteral("/downloads") + campaignQuery(*source_));
    // The home page's query follows the host directly, without a slash.
    case Case::zelvane:
      return SiteAddresses::siteAddress(campaignQuery(*source_));
    case Case::credits:
      return SiteAddresses::siteAddress(QStringLiteral("/products/credits"));
    case Case::facebook:
      return SiteAddresses::webAddress(SiteAddresses::kFacebookPageKey);
    case Case::youtube:
      return SiteAddresses::webAddress(SiteAddresses::kYouTubeChannelKey);
    case Case::twitter:
      return SiteAddresses::webAddress(SiteAddresses::kTwitterPageKey);
    case Case::termsConditions:
      return SiteAddresses::siteAddress(QStringLiteral("/terms-conditions"));
    case Case::privacyPolicy:
      return SiteAddresses::siteAddress(QStringLiteral("/privacy-policy"));
  }
  return std::nullopt;
}

QString ZVAboutLinks::description() const {
  // Call this only for the two cases that carry a source. For downloads from vsl it yields "Press
  // 'Zelvane Products' btn (in VSL app)".
  const auto inApp = [this](const char* prefix) {
    return QString::fromLatin1(prefix) + aboutLinkSourceShortName(*source_) + QStringLiteral(" app)");
  };
  switch (case_) {
    case Case::downloads:
      return inApp("Press 'Zelvane Products' btn (in ");
    case Case::zelvane:
      return inApp("It opens Zelvane main page (in ");
    case Case::credits:
      return QStringLiteral("Press 'Credits' btn");
    case Case::facebook:
      return QStringLiteral("Click Facebook icon");
    case Case::youtube:
      return QStringLiteral("Click YouTube icon");
    case Case::twitter:
      return QStringLiteral("Click Twitter icon");
    case Case::termsConditions:
      return QStringLiteral("Terms & Conditions link");
    case Case::privacyPolicy:
      return QStringLiteral("Privacy Policy link");
  }
  return {};
}
