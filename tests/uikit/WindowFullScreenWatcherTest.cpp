/*
 * Tests that entering and leaving full screen give two calls apiece, one before and one after the
 * change, collected in order in `calls`. The second call arrives through the event loop, so the
 * test waits for it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "uikit/WindowFullScreenWatcher.h"

namespace {

TEST(WindowFullScreenWatcher, EachFullScreenChangeIsAnnouncedBeforeAndAfterAndNothingElseIs) {
  QWidget window;
  window.resize(300, 200);
  window.show();
  std::vector<std::string> calls;
  new WindowFullScreenWatcher(
      window, [&](bool on) { calls.push_back(on ? "will enter" : "will exit"); },
      [&](bool on) { calls.push_back(on ? "did enter" : "did exit"); });

  window.showFullScreen();
  ASSERT_EQ(calls, std::vector<std::string>{"will enter"}) << "the first half comes with the change itself";
  processEventsUntil([&] { return calls.size() == 2; });
  EXPECT_EQ(calls, (std::vector<std::string>{"will enter", "did enter"}));

  window.showNormal();
  processEventsUntil([&] { return calls.size() == 4; });
  EXPECT_EQ(calls, (std::vector<std::string>{"will enter", "did enter", "will exit", "did exit"}));

  window.showMaximized();
  window.showNormal();
  window.showMinimized();
  window.showNormal();
  // Lets calls still queued arrive, so that a late one would be counted below.
  QCoreApplication::processEvents();
  EXPECT_EQ(calls.size(), 4u) << "maximising and minimising are no full-screen change";
}

}  // namespace
