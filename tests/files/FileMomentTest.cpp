#include <gtest/gtest.h>

#include <ctime>

#include "files/FileMoment.h"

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

// A moment as the kernel's file times give it, the form a handover's note
// and a stopped walk compare change times with: whole seconds and the
// nanoseconds after them, never negative, before the epoch too.
TEST(FileMoment, AsTheKernelsTimesGiveItTheNanosecondsAreNeverNegative) {
  struct Case {
    int64_t nanoseconds;
    time_t seconds;
    long fraction;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1'700'000'000'123'456'789, 1'700'000'000, 123'456'789},
      {-1'500'000'000, -2, 500'000'000},
      {-1, -1, 999'999'999},
      {-2'000'000'000, -2, 0},
  };
  for (const Case& c : cases) {
    const struct timespec moment = FileMoment{c.nanoseconds}.asTimespec();
    EXPECT_EQ(moment.tv_sec, c.seconds) << c.nanoseconds;
    EXPECT_EQ(moment.tv_nsec, c.fraction) << c.nanoseconds;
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

// When an object came to be: its birth time, else its change time. A
// kernel's time in whole seconds (ext4 with small inodes) may mean any
// moment of its second, so only a scan begun after that second read it; a
// FAT or exFAT driver's, the last write's time cut down to its step, stands
// for itself, so that what was written before the scan began is the
// object the scan read.
TEST(FileMoment, AWholeSecondMeansItsWholeSecondFromTheKernelAndItselfFromADriver) {
  constexpr int64_t kSecond = 1'000'000'000;
  struct statx changed {};
  changed.stx_mask = STATX_CTIME;
  changed.stx_ctime = {1000, 0, 0};
  using Stamps = FileMoment::Stamps;
  EXPECT_FALSE(FileMoment{1000 * kSecond + kSecond - 1}.isAfter(FileMoment::madeAt(changed)));
  EXPECT_TRUE(FileMoment{1001 * kSecond}.isAfter(FileMoment::madeAt(changed))) << "a scan begun the next second";
  EXPECT_TRUE(FileMoment{1000 * kSecond + 1}.isAfter(FileMoment::madeAt(changed, Stamps::driver)));
  EXPECT_FALSE(FileMoment{1000 * kSecond}.isAfter(FileMoment::madeAt(changed, Stamps::driver)));

  changed.stx_ctime = {1000, 5, 0};
  for (const Stamps stamps : {Stamps::kernel, Stamps::driver})
    EXPECT_EQ(FileMoment::madeAt(changed, stamps), FileMoment{1000 * kSecond + 5}) << "a fine time means itself";
  struct statx born = changed;
  born.stx_mask |= STATX_BTIME;
  born.stx_btime = {900, 7, 0};
  EXPECT_EQ(FileMoment::madeAt(born), FileMoment{900 * kSecond + 7});
  const struct statx unknown {};
  EXPECT_EQ(FileMoment::madeAt(unknown), std::nullopt);
}

}  // namespace
