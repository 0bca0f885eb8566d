/*
 * Checks that PromoManager gives the same name, bundle identifier, marked version and help
 * availability as ProductIdentity, and that its current target is the number 2.
 */
#include "promo/PromoManager.h"

#include <gtest/gtest.h>

#include "foundation/ProductIdentity.h"

TEST(PromoManagerIdentity, AnswersWithTheProductsIdentity) {
  EXPECT_EQ(PromoManager::getAppName(), ProductIdentity::appName());
  EXPECT_EQ(PromoManager::bundleIdentifier(), ProductIdentity::bundleIdentifier());
  EXPECT_EQ(PromoManager::getAppReleaseVersionWithBuildNumberWithMarks(),
            ProductIdentity::releaseVersionWithBuildNumberWithMarks());
  EXPECT_EQ(PromoManager::canOpenHelpURL(), ProductIdentity::canOpenHelp());
  EXPECT_EQ(PromoManager::currentTarget(), 2);
}
