/*
 * Checks that removal, move and copy each yield their own kind of performer, both from the builder
 * directly and through the maker function it hands out.
 */
#include <gtest/gtest.h>

#include "operations/CopyPerformer.h"
#include "operations/MovePerformer.h"
#include "operations/OperationPerformerBuilder.h"
#include "operations/RemovePerformer.h"

namespace {

TEST(OperationPerformerBuilderTest, EachActionGetsItsPerformerForTheFolder) {
  struct Case {
    CollectionAction action;
    bool (*isExpectedKind)(OperationPerformer*);
  };
  const Case cases[] = {
      {CollectionAction::remove, [](OperationPerformer* p) { return dynamic_cast<RemovePerformer*>(p) != nullptr; }},
      {CollectionAction::move, [](OperationPerformer* p) { return dynamic_cast<MovePerformer*>(p) != nullptr; }},
      {CollectionAction::copy, [](OperationPerformer* p) { return dynamic_cast<CopyPerformer*>(p) != nullptr; }},
  };
  // The byte 0xff never occurs in valid UTF-8, so a folder path converted to text and back on its
  // way to the performer would come out changed and fail the comparison.
  const QByteArray folder("/dest/\xff raw");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    const auto made = OperationPerformerBuilder::makePerformer(c.action, folder);
    ASSERT_TRUE(made);
    EXPECT_TRUE(c.isExpectedKind(made.get()));
    EXPECT_EQ(made->destinationFolder(), folder);
    const auto fromMaker = OperationPerformerBuilder::maker()(c.action, folder);
    EXPECT_TRUE(c.isExpectedKind(fromMaker.get()));
  }
}

}  // namespace
