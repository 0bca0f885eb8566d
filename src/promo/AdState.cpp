/*
 * Converts between panel pages, their raw numbers and disk-usage categories, and stores the page
 * of a category in the user defaults.
 */
#include "promo/AdState.h"

#include <array>

#include "foundation/DefaultsWriting.h"
#include "settings/UserDefaults.h"

namespace AdStates {

std::optional<AdState> fromRawValue(qint64 raw) {
  if (raw < rawValue(AdState::overall) || raw > rawValue(AdState::applicationsUnused)) return std::nullopt;
  return AdState(raw);
}

qint64 rawValue(AdState state) { return qint64(state); }

AdState forCategory(DiskUsageCategoryType category) {
  // Indexed by the category's raw value.
  static constexpr std::array<AdState, 4> pages{AdState::junkFiles, AdState::duplicates, AdState::applicationsUnused,
                                                AdState::unusedFiles};
  // The table is not in numeric order: category 2 gives page 4 and category 3 gives page 3. A raw
  // value outside the table makes at() throw instead of reading past its end.
  return pages.at(size_t(DiskUsageCategory::rawValue(category)));
}

void saveLastViewedSearchResults(DiskUsageCategoryType category) {
  DefaultsWriting::writeAndSynchronize(*UserDefaults::standard(), kLastViewedSearchResultsKey,
                                       rawValue(forCategory(category)));
}

}  // namespace AdStates
