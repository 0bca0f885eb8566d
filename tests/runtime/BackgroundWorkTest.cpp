#include "runtime/BackgroundWork.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Unprivileged.h"

namespace {

std::atomic<bool> workEnded{false};

// Hands the application's pool work that takes a while, and lets the
// application go at once: in a run of its own, where no application exists
// yet.
std::string whetherTheWorkEndedBeforeTheApplication() {
  {
    int argc = 1;
    char name[] = "background-work";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    BackgroundWork::startWithinApplication([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      workEnded = true;
    });
  }
  return workEnded ? "ended" : "still running";
}

}  // namespace

// Work that uses Qt's data for the whole process (the MIME database) must
// not run on while the application and that data go.
TEST(BackgroundWork, TheApplicationWaitsForItsWorkBeforeItGoes) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to start a run of its own";
  EXPECT_EQ(runUnprivilegedInNewProcess(whetherTheWorkEndedBeforeTheApplication), "ended");
}
