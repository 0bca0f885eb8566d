/*
 * Checks how disk usage categories map to page states, which integers count as states, and how the
 * last viewed page is saved. Saving turns the category into its state's integer and writes that to
 * the standard store.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "promo/AdState.h"

namespace ad_state_test {

TEST(AdState, EachCategoryOpensItsPageWithApplicationsAndLargeFilesCrossingOver) {
  const std::pair<DiskUsageCategoryType, qint64> cases[] = {
      {DiskUsageCategoryType::junkFiles, 1},
      {DiskUsageCategoryType::duplicateFiles, 2},
      {DiskUsageCategoryType::applications, 4},
      {DiskUsageCategoryType::largeAndOldFiles, 3},
  };
  for (const auto& [category, page] : cases) {
    EXPECT_EQ(AdStates::rawValue(AdStates::forCategory(category)), page) << qint64(category);
  }
  EXPECT_EQ(AdStates::forCategory(DiskUsageCategoryType::applications), AdState::applicationsUnused);
  EXPECT_EQ(AdStates::forCategory(DiskUsageCategoryType::largeAndOldFiles), AdState::unusedFiles);
}

TEST(AdState, OnlyZeroToFourAreStates) {
  for (qint64 raw = 0; raw <= 4; ++raw) {
    // Asserted, because the next line dereferences the result.
    ASSERT_TRUE(AdStates::fromRawValue(raw)) << raw;
    EXPECT_EQ(AdStates::rawValue(*AdStates::fromRawValue(raw)), raw);
  }
  for (qint64 raw : {-1LL, 5LL, 100LL}) EXPECT_FALSE(AdStates::fromRawValue(raw)) << raw;
}

TEST(AdState, TheLastViewedPageIsStoredAsItsIntegerAndSynchronised) {
  FreshStandardDefaults defaults;
  AdStates::saveLastViewedSearchResults(DiskUsageCategoryType::applications);
  const QVariant stored = defaults.store().value(QStringLiteral("LastViewedSearchResults"));
  // The stored type matters as well as the number: a 64-bit integer, not a string or an enum.
  EXPECT_EQ(stored.typeId(), QMetaType::LongLong);
  EXPECT_EQ(stored.toLongLong(), 4);
  // One save must synchronise exactly once.
  EXPECT_EQ(defaults.store().synchronizeCount(), 1);
  // A second save replaces the first, so 4 becomes 3.
  AdStates::saveLastViewedSearchResults(DiskUsageCategoryType::largeAndOldFiles);
  EXPECT_EQ(defaults.store().value(QStringLiteral("LastViewedSearchResults")).toLongLong(), 3);
}

}  // namespace ad_state_test
