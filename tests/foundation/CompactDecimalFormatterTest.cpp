/*
 * Checks the shortening of whole numbers to a few leading digits plus K, M, B or T. Extra digits
 * are cut and trailing zeros after the point disappear, but the integer part is kept in full even
 * when the digit limit is smaller.
 */
#include "foundation/CompactDecimalFormatter.h"

#include <gtest/gtest.h>

namespace {

TEST(CompactDecimalFormatter, ShowsThreeLeadingDigitsWithTheGroupSuffix) {
  const CompactDecimalFormatter formatter;
  ASSERT_EQ(formatter.maxDigitsToShow(), 3);
  const std::vector<std::pair<qint64, const char*>> cases = {
      {0, "0"},
      {-1, "-1"},
      {-123456, "-123456"},  // every value up to 999 is written as is
      {999, "999"},
      {1000, "1K"},
      {1234, "1.23K"},
      {1500, "1.5K"},
      {1999, "1.99K"},  // cut, never rounded
      {12345, "12.3K"},
      {100000, "100K"},
      {123456, "123K"},
      {999999, "999K"},
      {1000000, "1M"},
      {1234567, "1.23M"},
      {1050000000, "1.05B"},
      {999999999999999LL, "999T"},
      {1000000000000000LL, "999T+"},
      {std::numeric_limits<qint64>::max(), "999T+"},
  };
  // For 1050000000 the three leading digits 105 give 1.05B, while 1500 gives 1.50 and loses its
  // zero. From 1000000000000000 on, the text stays at "999T+".
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(formatter.format(value).toStdString(), expected) << value;
  }
}

TEST(CompactDecimalFormatter, OtherDigitCountsKeepTheIntegerDigits) {
  CompactDecimalFormatter formatter(5);
  EXPECT_EQ(formatter.format(1234567), "1.2345M");
  EXPECT_EQ(formatter.format(1200000), "1.2M");
  // One digit would leave just "1" of 123456, which would misstate the size, so the group's whole
  // integer part 123 stays.
  formatter.setMaxDigitsToShow(1);
  EXPECT_EQ(formatter.format(1234), "1K");
  EXPECT_EQ(formatter.format(123456), "123K");  // fewer digits than the group's integer part
  formatter.setMaxDigitsToShow(0);
  EXPECT_EQ(formatter.format(45678), "45K");
}

}  // namespace
