#pragma once

#include <QString>
#include <optional>
#include <vector>

// Which directory of the download server a promo link points into.
enum class PromoLinkSource : int {
  base = 0,
  free = 1,
  pro = 2
};

// Every source in number order.
const std::vector<PromoLinkSource>& allPromoLinkSources();
// The source of a number; none outside 0...2.
std::optional<PromoLinkSource> promoLinkSourceFromRawValue(int rawValue);
// The case's name ("free"), for debugging texts.
QString promoLinkSourceName(PromoLinkSource source);
// The directory's path on the server, with leading and trailing "/".
QString promoLinkSourceDirectoryPath(PromoLinkSource source);
