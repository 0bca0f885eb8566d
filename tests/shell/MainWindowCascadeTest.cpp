/*
 * Checks where a new main window opens so that it does not cover the ones already open. The first
 * test runs cascadedTopLeft over a table of taken corners and window sizes on one fixed screen.
 * The second gives two cascades an OpenWindowPlaces on the same folder, which is how the second
 * window learns where the first stands and, later, where it has moved.
 */
#include "shell/MainWindowCascade.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "EventLoop.h"
#include "TempDir.h"

namespace {

TEST(MainWindowCascade, ANewWindowStepsOffTheOthersAndStartsOverAtTheEdge) {
  const QRect screen(0, 0, 1600, 1000);
  const QSize size(1100, 720);
  const QPoint home(120, 80);
  const QPoint step(MainWindowCascade::kStep, MainWindowCascade::kStep);
  struct Case {
    const char* what;
    QList<QPoint> taken;
    QSize size;
    QPoint expected;
  };
  // A taken corner blocks a place when it is merely near: (123, 78) rules out home at (120, 80).
  // With kStep at 28, the third step, (204, 164), would put the bottom of an 860 high window at
  // 1024, past 1000, so the search starts over at the screen's corner.
  const Case cases[] = {
      {"no other window", {}, size, home},
      {"another one elsewhere", {QPoint(600, 300)}, size, home},
      {"one at home", {home}, size, home + step},
      {"one a few pixels off home", {home + QPoint(3, -2)}, size, home + step},
      {"two in a cascade", {home, home + step}, size, home + 2 * step},
      {"the next step leaves the screen", {home, home + step, home + 2 * step}, QSize(1100, 860), screen.topLeft()},
      {"the start over is taken too", {home, home + step, screen.topLeft()}, QSize(1100, 890), screen.topLeft() + step},
      {"too big for the screen anyway", {home}, QSize(1700, 720), home + step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MainWindowCascade::cascadedTopLeft(home, c.taken, c.size, screen), c.expected);
  }
  // A window as big as the free area has no room to step within it.
  EXPECT_EQ(MainWindowCascade::cascadedTopLeft(screen.topLeft(), {screen.topLeft()}, screen.size(), screen),
            screen.topLeft() + step);
}

TEST(MainWindowCascade, TheSecondWindowOpensOffTheFirstAndEachFollowsItsMoves) {
  TempDir dir;
  const QString folder = dir.qpath() + "/windows";
  QWidget firstWindow;
  firstWindow.setGeometry(120, 80, 300, 200);
  MainWindowCascade first(firstWindow, std::make_unique<OpenWindowPlaces>(folder));
  first.place();
  EXPECT_EQ(firstWindow.pos(), QPoint(120, 80));

  QWidget secondWindow;
  secondWindow.setGeometry(120, 80, 300, 200);
  auto secondPlaces = std::make_unique<OpenWindowPlaces>(folder);
  // Fetched before the move empties secondPlaces, so the test can still ask the second window's
  // list afterwards.
  OpenWindowPlaces* seen = secondPlaces.get();
  MainWindowCascade second(secondWindow, std::move(secondPlaces));
  second.place();
  EXPECT_EQ(secondWindow.pos(), QPoint(148, 108));
  EXPECT_EQ(seen->others(), QList<QPoint>{QPoint(120, 80)});

  firstWindow.show();
  firstWindow.move(400, 300);
  EXPECT_TRUE(processEventsUntil([&] { return seen->others() == QList<QPoint>{QPoint(400, 300)}; }));
}

}  // namespace
