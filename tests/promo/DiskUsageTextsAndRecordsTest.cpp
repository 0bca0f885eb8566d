#include <gtest/gtest.h>

#include "promo/DiskUsageCategoryInfo.h"
#include "promo/DiskUsageCategoryType.h"
#include "promo/DiskUsageFileInfo.h"
#include "promo/DiskUsageLocalizable.h"

namespace disk_usage_texts_test {

using Text = QString (*)();

// The application carries no "DiskUsageLocalizable" table, so every text is
// its English one.
TEST(DiskUsageLocalizable, EveryTextIsItsEnglishDefaultWithoutATable) {
  const std::pair<Text, const char*> texts[] = {
      {&DiskUsageLocalizable::junkFilesCategoryName, "Junk Files"},
      {&DiskUsageLocalizable::duplicateFilesCategoryName, "Duplicate Files"},
      {&DiskUsageLocalizable::applicationsCategoryName, "Applications"},
      {&DiskUsageLocalizable::largeAndOldFilesCategoryName, "Large & Old Files"},
      {&DiskUsageLocalizable::reviewAndCleanUpTitle, "Manage my Mac"},
      {&DiskUsageLocalizable::diskUsageSectionTitle, "Disk Usage"},
      {&DiskUsageLocalizable::diskUsageRemovableFilesLabel, "Removable"},
      {&DiskUsageLocalizable::cachesSubcategory, "Caches"},
      {&DiskUsageLocalizable::downloadsSubcategory, "Downloads"},
      {&DiskUsageLocalizable::uncleanedTrashSubcategory, "Uncleaned Trash"},
      {&DiskUsageLocalizable::potentialDuplicatesSubcategory, "Potential Duplicates"},
      {&DiskUsageLocalizable::usedSpaceSubcategory, "Used Space"},
      {&DiskUsageLocalizable::biggestFilesSubcategory, "Biggest Files"},
      {&DiskUsageLocalizable::scanningLabel, "Scanning..."},
      {&DiskUsageLocalizable::analyzeDiskLabel, "Analyze Disk"},
  };
  for (const auto& [text, english] : texts) EXPECT_EQ(text(), QString::fromUtf8(english));
}

TEST(DiskUsageLocalizable, TheButtonTextsTakeTheProductNameAsItIs) {
  const std::tuple<QString, const char*, const char*> names[] = {
      {QStringLiteral("Pellor"), "Open Pellor", "Get Pellor"},
      {QStringLiteral("Sorvik Pro"), "Open Sorvik Pro", "Get Sorvik Pro"},
      {QStringLiteral("%@ 100%"), "Open %@ 100%", "Get %@ 100%"},
      {QString(), "Open ", "Get "},
  };
  for (const auto& [name, open, get] : names) {
    EXPECT_EQ(DiskUsageLocalizable::openAppLabelWithAppName(name), open) << name.toStdString();
    EXPECT_EQ(DiskUsageLocalizable::getAppLabelWithAppName(name), get) << name.toStdString();
  }
}

TEST(DiskUsageCategory, RawValuesNamesAndProductsFollowTheCaseOrder) {
  using Type = DiskUsageCategoryType;
  const std::tuple<qint64, Type, const char*, const char*, const char*> cases[] = {
      {0, Type::junkFiles, "Junk Files", "", "Sorvik Pro"},
      {1, Type::duplicateFiles, "Duplicate Files", "Potential Duplicates", "Quillon"},
      {2, Type::applications, "Applications", "Applications", "Pellor"},
      {3, Type::largeAndOldFiles, "Large & Old Files", "Biggest Files", "Vestrel"},
  };
  ASSERT_EQ(DiskUsageCategory::allCases().size(), std::size(cases));
  for (size_t index = 0; index < std::size(cases); ++index) {
    const auto& [raw, type, name, subcategory, product] = cases[index];
    SCOPED_TRACE(raw);
    EXPECT_EQ(DiskUsageCategory::allCases()[index], type);
    EXPECT_EQ(DiskUsageCategory::fromRawValue(raw), type);
    EXPECT_EQ(DiskUsageCategory::rawValue(type), raw);
    EXPECT_EQ(DiskUsageCategory::categoryName(type), name);
    EXPECT_EQ(DiskUsageCategory::subcategoryName(type), subcategory);
    EXPECT_EQ(DiskUsageCategory::productName(type), product);
  }
  for (const qint64 raw : {qint64(-1), qint64(4), std::numeric_limits<qint64>::max()}) {
    EXPECT_EQ(DiskUsageCategory::fromRawValue(raw), std::nullopt) << raw;
  }
}

TEST(DiskUsageCategory, TheColourTableStartsEmptyAndTakesEntriesOrAWholeTable) {
  using Type = DiskUsageCategoryType;
  DiskUsageCategory::setCategoryColors({});
  EXPECT_EQ(DiskUsageCategory::categoryColor(Type::junkFiles), QColor(Qt::transparent));
  DiskUsageCategory::setCategoryColor(Type::junkFiles, Qt::red);
  DiskUsageCategory::setCategoryColor(Type::applications, Qt::green);
  EXPECT_EQ(DiskUsageCategory::categoryColor(Type::junkFiles), QColor(Qt::red));
  EXPECT_EQ(EnumWithCategoryDescription<Type>::categoryColor(Type::applications), QColor(Qt::green));
  DiskUsageCategory::setCategoryColors({{Type::largeAndOldFiles, Qt::blue}});
  EXPECT_EQ(DiskUsageCategory::categoryColor(Type::junkFiles), QColor(Qt::transparent)) << "a whole table replaces";
  EXPECT_EQ(DiskUsageCategory::categoryColor(Type::largeAndOldFiles), QColor(Qt::blue));
  DiskUsageCategory::setCategoryColors({});
}

struct TotalCase {
  const char* name;
  DiskUsageCategoryType category;
  quint64 caches, downloads, trash, size, count;
  quint64 total;
};

TEST(DiskUsageFileInfo, TheTotalOfJunkIsItsThreePartsAndOfAnyOtherItsSize) {
  using Type = DiskUsageCategoryType;
  const DiskUsageFileInfo fresh;
  EXPECT_EQ(fresh.fileCategory(), Type::junkFiles);
  EXPECT_EQ(fresh.getTotalSize(), 0u) << "a new record";
  const TotalCase cases[] = {
      {"junk", Type::junkFiles, 100, 50, 25, 999, 7, 175},
      {"junk without parts", Type::junkFiles, 0, 0, 0, 4096, 3, 0},
      {"duplicates", Type::duplicateFiles, 100, 50, 25, 4096, 3, 4096},
      {"applications", Type::applications, 1, 2, 3, 0, 12, 0},
      {"large and old", Type::largeAndOldFiles, 0, 0, 0, 1ull << 40, 1, 1ull << 40},
      {"junk near the top", Type::junkFiles, 1ull << 62, 1ull << 62, 1ull << 62, 0, 0, 3ull << 62},
  };
  for (const TotalCase& c : cases) {
    DiskUsageFileInfo record;
    record.setFileCategory(c.category);
    record.setCachesSize(c.caches);
    record.setDownloadsSize(c.downloads);
    record.setTrashSize(c.trash);
    record.setSize(c.size);
    record.setCount(c.count);
    EXPECT_EQ(record.getTotalSize(), c.total) << c.name;
  }
}

TEST(DiskUsageFileInfo, ARecordMovedFromJunkToAnotherCategoryTotalsItsSize) {
  std::shared_ptr<DiskUsageFileInfoProtocol> record = std::make_shared<DiskUsageFileInfo>();
  record->setCachesSize(10);
  record->setSize(300);
  EXPECT_EQ(record->getTotalSize(), 10u);
  record->setFileCategory(DiskUsageCategoryType::duplicateFiles);
  EXPECT_EQ(record->getTotalSize(), 300u);
  EXPECT_EQ(record->cachesSize(), 10u) << "the junk parts stay, unused";
}

TEST(DiskUsageCategoryInfo, ARecordIsMadeWithItsCategoryAndNoSize) {
  static_assert(!std::is_default_constructible_v<DiskUsageCategoryInfo>);
  DiskUsageCategoryInfo info(DiskUsageCategoryType::largeAndOldFiles);
  EXPECT_EQ(info.type(), DiskUsageCategoryType::largeAndOldFiles);
  EXPECT_EQ(info.size(), std::nullopt);
}

}  // namespace disk_usage_texts_test
