#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "SideBySidePoints.h"

namespace {

// Every point runs, each in a process of its own, and what a point's
// checks find fails the test, naming the point and keeping its words; a
// point that ends without finishing fails it too.
TEST(SideBySidePoints, WhatAPointFindsOrAPointThatNeverFinishesFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(SideBySidePoints::run(3, [](int point) { EXPECT_NE(point, 2) << "the second point"; }),
                          "In point 2 of 3");
  EXPECT_NONFATAL_FAILURE(SideBySidePoints::run(3, [](int point) { EXPECT_NE(point, 3) << "the third point"; }),
                          "the third point");
  EXPECT_FATAL_FAILURE(SideBySidePoints::run(2, [](int point) { ASSERT_NE(point, 1) << "the first point"; }),
                       "the first point");
  // Under ThreadSanitizer the points run in the test's own process.
  if (!SideBySidePoints::inForkedCopies()) return;
  EXPECT_NONFATAL_FAILURE(SideBySidePoints::run(2,
                                                [](int point) {
                                                  if (point == 2) ::raise(SIGKILL);
                                                }),
                          "Point 2 of 2 killed by signal 9");
  const pid_t test = ::getpid();
  static pid_t runIn;
  runIn = test;
  SideBySidePoints::run(2, [](int) { EXPECT_NE(::getpid(), runIn) << "a point runs in a process of its own"; });
}

}  // namespace
