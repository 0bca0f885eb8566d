/*
 * Checks the text formatByteSize gives for byte counts from below zero up to 1024 TB.
 */
#include <gtest/gtest.h>

#include "uikit/FormatByteSize.h"

namespace {

TEST(FormatByteSize, UnitsAndDecimalsFollowTheValue) {
  // The unit steps up at 1000 but divides by 1024: 1000 / 1024 is 0.98 KB.
  const std::pair<int64_t, const char*> cases[] = {
      {999, "999 bytes"},
      {-5, "-5 bytes"},
      {0, "0 bytes"},
      {1000, "0.98 KB"},
      {1023, "1.00 KB"},
      {10'240, "10.0 KB"},
      {102'400, "100 KB"},
      {1'023'999, "1000 KB"},
      {1'024'000, "0.98 MB"},
      {1'073'741'824, "1.00 GB"},
      {1'099'511'627'776, "1.00 TB"},
      {1'125'899'906'842'624, "1024 TB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(formatByteSize(bytes), text) << bytes;
}

}  // namespace
