#pragma once

#include <QString>
#include <optional>
#include <vector>

// Which feed file on the download server a promo link names.
enum class PromoLinkType : int {
  tools = 0,
  news = 1,
  newsPro = 2,
  suiteNews = 3,
  suiteNewsPro = 4,
  suiteNewsSuitePro = 5,
};

// Every type in number order.
const std::vector<PromoLinkType>& allPromoLinkTypes();
// The type of a number; none outside 0...5.
std::optional<PromoLinkType> promoLinkTypeFromRawValue(int rawValue);
// The case's name ("newsPro"), for debugging texts.
QString promoLinkTypeName(PromoLinkType type);
// The feed's file name: "news3Pro.xml", or with a sub-bundle identifier
// "news3Pro_<sub>.xml"; the suite's pro news joins the sub without "_", and
// the tools and suite-pro files never take one.
QString promoLinkTypeFileName(PromoLinkType type, const std::optional<QString>& subBundleID);
