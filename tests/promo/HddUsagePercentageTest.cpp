#include <gtest/gtest.h>

#include <sys/statvfs.h>
#include "VolumeFigures.h"

#include "promo/HddUsagePercentage.h"

namespace hdd_usage_percentage_test {

TEST(HddUsagePercentage, TheUsedShareIsCutTowardZero) {
  const struct {
    int64_t capacity;
    int64_t freeSize;
    const char* text;
  } cases[] = {
      {1000, 250, "75%"},
      {1000, 661, "33%"},  // 33.9 % used
      {1000, 900, "10%"},  // exactly 10 %, which floating point would make 9
      {1000, 1000, "0%"},
      {1000, 0, "100%"},
      {3, 2, "33%"},
      {int64_t(1) << 62, int64_t(1) << 61, "50%"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(HddUsagePercentage::text(volumeFigures(row.capacity, row.freeSize)), row.text)
        << row.freeSize << " free of " << row.capacity;
  }
}

TEST(HddUsagePercentage, AnUnreadableOrEmptyFileSystemShowsADash) {
  EXPECT_EQ(HddUsagePercentage::text(std::nullopt), "-");
  EXPECT_EQ(HddUsagePercentage::text(volumeFigures(0, 0)), "-");
}

TEST(HddUsagePercentage, TheStartupVolumeIsReadThroughStatvfs) {
  struct statvfs sizes {};
  ASSERT_EQ(statvfs("/", &sizes), 0);
  const std::optional<FolderFileSystem> read = HddUsagePercentage::readStartupVolume();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->capacity, int64_t(sizes.f_blocks) * int64_t(sizes.f_frsize));
  EXPECT_TRUE(HddUsagePercentage::text(read).endsWith('%'));
}

}  // namespace hdd_usage_percentage_test
