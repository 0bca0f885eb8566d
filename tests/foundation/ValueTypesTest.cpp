/*
 * Checks two small holders: a result that gives a null value pointer on failure and an empty error
 * on success, and a list wrapper that its owners share.
 */
#include "foundation/ArrayRef.h"
#include "foundation/TaskResult.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TaskResult, CarriesEitherAValueOrAnError) {
  auto good = TaskResult<QString>::succeeded("done");
  ASSERT_TRUE(good.isSucceeded());
  ASSERT_NE(good.value(), nullptr);
  EXPECT_EQ(*good.value(), "done");
  EXPECT_FALSE(good.error().has_value());

  Error failure{"com.zelvane.bashtask", 3, "The script failed.", {{"helpURL", "https://example.org/help"}}};
  auto bad = TaskResult<QString>::failed(failure);
  EXPECT_TRUE(bad.isFailed());
  EXPECT_EQ(bad.value(), nullptr);
  EXPECT_EQ(bad.error(), failure);
}

TEST(ArrayRef, OwnersShareOneListAndSeeChangesInPlace) {
  auto pending = std::make_shared<ArrayRef<QString>>();
  EXPECT_TRUE(pending->source().isEmpty());
  std::shared_ptr<ArrayRef<QString>> otherOwner = pending;
  pending->source().append("first sheet");
  otherOwner->source().append("second sheet");
  EXPECT_EQ(pending->source(), (QStringList{"first sheet", "second sheet"}));
  // Replaces the whole list, and the first owner sees it too, because both pointers lead to one
  // ArrayRef.
  otherOwner->setSource({"only"});
  EXPECT_EQ(pending->source(), QStringList{"only"});
}
