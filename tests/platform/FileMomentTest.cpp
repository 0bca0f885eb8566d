#include <gtest/gtest.h>

#include "platform/FileMoment.h"

namespace {

// The text root's helpers are handed reads back to the same moment, and
// nothing else passes for one.
TEST(FileMoment, TextReadsBackAndNothingElsePasses) {
  for (const int64_t nanoseconds : {int64_t{0}, int64_t{5}, int64_t{1'700'000'000'123'456'789}, int64_t{-1'500'000'000}}) {
    const FileMoment moment{nanoseconds};
    EXPECT_EQ(FileMoment::parse(moment.text()), moment) << moment.text().constData();
  }
  EXPECT_EQ(FileMoment{1'700'000'000'000'000'001}.text(), "1700000000.000000001");
  for (const char* bad : {"", "1", "1.", ".000000000", "1.5", "1.0000000000", "1.00000000x", "x.000000000",
                          "1.000000000 ", "+1.000000000", "1:000000000", "9999999999999.000000000", "-.000000000"}) {
    EXPECT_EQ(FileMoment::parse(bad), std::nullopt) << bad;
  }
}

// An object stamped in the scan's own tick of the coarse clock may have been
// made after it began: only one made strictly before counts as read by it.
TEST(FileMoment, OnlyWhatWasMadeStrictlyBeforeTheScanCounts) {
  const FileMoment began{1000};
  EXPECT_TRUE(began.isAfter(FileMoment{999}));
  EXPECT_FALSE(began.isAfter(FileMoment{1000}));
  EXPECT_FALSE(began.isAfter(FileMoment{1001}));
  EXPECT_FALSE(began.isAfter(std::nullopt)) << "an object of unknown age is not taken";
  EXPECT_TRUE(began.isAfterFolder(std::nullopt)) << "a folder of unknown birth is judged by its identity";
  EXPECT_FALSE(began.isAfterFolder(FileMoment{1000}));
}

}  // namespace
