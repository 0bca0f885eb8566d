/*
 * Turns a number into a promo link's source, and a source into its debugging name and its server
 * directory, with one shared list of sources behind the number lookup.
 */
#include "promo/PromoLinkSource.h"

#include "foundation/EnumCases.h"

// The number lookup is given this list, so a new enum case must be added here as well as to both
// switches below.
const std::vector<PromoLinkSource>& allPromoLinkSources() {
  static const std::vector<PromoLinkSource> sources = {PromoLinkSource::base, PromoLinkSource::free,
                                                       PromoLinkSource::pro};
  return sources;
}

std::optional<PromoLinkSource> promoLinkSourceFromRawValue(int rawValue) {
  return enumCaseFromRawValue(allPromoLinkSources(), rawValue);
}

QString promoLinkSourceName(PromoLinkSource source) {
  switch (source) {
    case PromoLinkSource::base:
      return QStringLiteral("base");
    case PromoLinkSource::free:
      return QStringLiteral("free");
    case PromoLinkSource::pro:
      return QStringLiteral("pro");
  }
  return {};
}

// The trailing "/" lets a file name follow directly, as in "/pro-support/v3/trevant-free/" and
// "tools.xml".
QString promoLinkSourceDirectoryPath(PromoLinkSource source) {
  switch (source) {
    case PromoLinkSource::base:
      return QStringLiteral("/pro-support/v3/trevant/");
    case PromoLinkSource::free:
      return QStringLiteral("/pro-support/v3/trevant-free/");
    case PromoLinkSource::pro:
      return QStringLiteral("/pro-support/v3/trevant-pro/");
  }
  return {};
}
