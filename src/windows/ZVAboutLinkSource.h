#pragma once

#include <QString>
#include <vector>

// Which of the maker's applications a visitor of the maker's site comes
// from: it picks the campaign tag of the About window's site links. `vsl` is
// this application.
enum class ZVAboutLinkSource {
  qm = 0,
  bq = 1,
  qln = 2,
  vsl = 3,
  tolvern = 4,
  pendrel = 5
};

// Every source in declaration order.
const std::vector<ZVAboutLinkSource>& allZVAboutLinkSources();
// The "utm_source" value ("VSL_4").
QString aboutLinkSourceCampaignTag(ZVAboutLinkSource source);
// The application's short name used in link descriptions ("VSL").
QString aboutLinkSourceShortName(ZVAboutLinkSource source);
