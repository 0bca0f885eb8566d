#pragma once

#include <QString>
#include <optional>

#include "promo/DiskUsageCategoryType.h"

// The page the disk-usage panel shows: its overview or one category's
// detail page.
enum class AdState : qint64 {
  overall = 0,
  junkFiles = 1,
  duplicates = 2,
  unusedFiles = 3,
  applicationsUnused = 4,
};

namespace AdStates {

// The user-defaults key under which the panel keeps the raw value of the
// detail page opened last. The panel writes it and never reads it.
inline const QString kLastViewedSearchResultsKey = QStringLiteral("LastViewedSearchResults");

// The state of a raw value; none outside 0 to 4.
std::optional<AdState> fromRawValue(qint64 raw);
qint64 rawValue(AdState state);

// The detail page of a category. Applications and large and old files
// cross over: their pages are 4 and 3.
AdState forCategory(DiskUsageCategoryType category);

// Stores the page of `category` under "LastViewedSearchResults" in the
// standard user defaults, at once.
void saveLastViewedSearchResults(DiskUsageCategoryType category);

}  // namespace AdStates
