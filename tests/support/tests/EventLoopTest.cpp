#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <vector>

#include "EventLoop.h"
#include "runtime/MainThread.h"

// What was handed to the main thread before a test lets the loop run is
// all run, in its order, however little time the test gives it (a busy
// machine may take longer than any window before the first turn): a count
// taken then counts all of it.
TEST(EventLoop, WhatWasPostedRunsInItsOrderHoweverShortTheWindow) {
  std::vector<int> ran;
  MainThread::dispatchAsync([&] { ran.push_back(1); });
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { ran.push_back(2); }, Qt::QueuedConnection);
  MainThread::dispatchAsync([&] { ran.push_back(3); });
  processEventsFor(0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

  // Work handed over from another thread, posted before the wait began.
  QThread* poster = QThread::create([&] { MainThread::dispatchAsync([&] { ran.push_back(4); }); });
  poster->start();
  poster->wait();
  delete poster;
  EXPECT_TRUE(runWhatWasPosted());
  EXPECT_EQ(ran.back(), 4);
}
