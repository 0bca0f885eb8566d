#include <gtest/gtest.h>

#include "tasks/ZVError.h"

namespace {

TEST(ZVError, HoldsCodeDescriptionAndHelpAddress) {
  const Error full = ZVError::nsError(1001, QStringLiteral("The source is missing."), QStringLiteral("https://help.example/x"));
  EXPECT_EQ(full.domain, "com.zelvane");
  EXPECT_EQ(full.code, 1001);
  EXPECT_EQ(full.localizedDescription, "The source is missing.");
  EXPECT_EQ(full.userInfo, (QVariantMap{{"zelvane:HelpURL", QStringLiteral("https://help.example/x")}}));

  const Error bare = ZVError::nsError(-5, std::nullopt, std::nullopt);
  EXPECT_EQ(bare.code, -5);
  EXPECT_TRUE(bare.localizedDescription.isEmpty());
  EXPECT_TRUE(bare.userInfo.isEmpty());
}

}  // namespace
