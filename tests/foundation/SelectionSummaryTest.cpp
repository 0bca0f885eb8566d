#include <gtest/gtest.h>

#include "foundation/BaseSelectionInfo.h"
#include "foundation/FilesSizeViewControllerLocalizable.h"
#include "runtime/StringsBundle.h"

namespace {

TEST(SelectionSummary, StartsEmptyShowingCountAndSizeWithThePluralLabel) {
  const BaseSelectionInfo info;
  EXPECT_EQ(info.selectedCount(), 0);
  EXPECT_EQ(info.selectedSize(), 0);
  EXPECT_EQ(info.mode(), KWBSelectionInfoMode::countAndSize);
  EXPECT_EQ(static_cast<int>(info.mode()), 2);
  EXPECT_EQ(info.countMetrix(), "Items");
}

TEST(SelectionSummary, CountLabelFollowsTheCountOnEveryRead) {
  const std::pair<int64_t, const char*> cases[] = {{1, "Item"}, {2, "Items"}, {-1, "Items"}, {5'000'000'000, "Items"}};
  BaseSelectionInfo info;
  for (const auto& [count, label] : cases) {
    info.setSelectedCount(count);
    EXPECT_EQ(info.countMetrix(), label) << count;
  }
  info.setSelectedSize(-7);
  info.setMode(KWBSelectionInfoMode::sizeOnly);
  const KWBSelectionInfo& read = info;
  EXPECT_EQ(read.selectedSize(), -7);
  EXPECT_EQ(read.mode(), KWBSelectionInfoMode::sizeOnly);
}

TEST(SelectionSummary, ModeExistsOnlyForItsThreeRawValues) {
  const std::pair<int, std::optional<KWBSelectionInfoMode>> cases[] = {
      {-1, std::nullopt},
      {0, KWBSelectionInfoMode::sizeOnly},
      {1, KWBSelectionInfoMode::countOnly},
      {2, KWBSelectionInfoMode::countAndSize},
      {3, std::nullopt},
  };
  for (const auto& [raw, mode] : cases) EXPECT_EQ(selectionInfoModeFromRawValue(raw), mode) << raw;
}

TEST(SelectionSummary, CompiledTableHoldsEveryEnglishTextExactly) {
  const std::optional<QHash<QString, QString>> table = StringsBundle::main().table(
      QString::fromLatin1(FilesSizeViewControllerLocalizable::kTable), QStringLiteral("en"));
  ASSERT_TRUE(table.has_value());
  const auto& english = FilesSizeViewControllerLocalizable::englishTexts();
  EXPECT_EQ(table->size(), static_cast<qsizetype>(english.size()));
  for (const auto& [key, text] : english) EXPECT_EQ(table->value(key), text) << key.toStdString();
  EXPECT_EQ(FilesSizeViewControllerLocalizable::fileLabel(), "File");
}

}  // namespace
