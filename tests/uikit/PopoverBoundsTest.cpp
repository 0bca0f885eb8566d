/*
 * Checks where a popover is placed next to its anchor and which area it has to stay in. The first
 * test is plain arithmetic on rectangles; the second uses a real window, whose area is cut down to
 * the part on its screen.
 */
#include "uikit/PopoverBounds.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>

#include "EventLoop.h"

namespace {

TEST(PopoverBounds, APopoverGoesAboveItsAnchorElseBelowAndShiftsSidewaysToStayInside) {
  const QRect bounds(100, 100, 600, 400);
  const QSize size(200, 80);
  const int gap = 4;
  struct Case {
    const char* name;
    QRect anchor;
    QPoint origin;
  };
  // Above, y is 300 - 80 - 4 = 216. An anchor at 150 would need y 66, above the bounds' top of
  // 100, so the popover goes below at 150 + 20 + 4 = 174. With room on neither side the larger
  // space wins, 70 below against 30 above, and the popover then leaves the bounds.
  const Case cases[] = {
      {"room above: centred above", QRect(390, 300, 20, 20), QPoint(300, 216)},
      {"no room above: below", QRect(390, 150, 20, 20), QPoint(300, 174)},
      {"at the right edge: shifted left", QRect(680, 300, 20, 20), QPoint(500, 216)},
      {"at the left edge: shifted right", QRect(100, 300, 20, 20), QPoint(100, 216)},
      {"in the top right corner: below and shifted left", QRect(680, 104, 16, 16), QPoint(500, 124)},
      {"room on neither side, more below", QRect(390, 130, 20, 300), QPoint(300, 434)},
      {"room on neither side, more above", QRect(390, 160, 20, 300), QPoint(300, 76)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PopoverBounds::origin(c.anchor, size, bounds, gap), c.origin) << c.name;
  }
  EXPECT_EQ(PopoverBounds::origin(QRect(390, 300, 20, 20), QSize(800, 80), bounds, gap).x(), 100)
      << "wider than the bounds: at their left edge";
}

TEST(PopoverBounds, TheBoundsAreTheAnchorsWindowOnItsScreen) {
  QWidget window;
  window.setGeometry(120, 90, 300, 200);
  QWidget button(&window);
  button.setGeometry(250, 170, 20, 20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(PopoverBounds::of(button), QRect(window.mapToGlobal(QPoint(0, 0)), QSize(300, 200)));

  // A window partly off its screen: only the part on the screen.
  const QRect screen = window.screen()->availableGeometry();
  window.move(screen.right() - 100, 90);
  // Moving a window may take effect later, so the test waits for the new position before it reads
  // the frame.
  ASSERT_TRUE(processEventsUntil([&] { return window.mapToGlobal(QPoint(0, 0)).x() >= screen.right() - 100; }));
  const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
  // If the window were kept wholly on the screen, the intersection below would prove nothing, so
  // the test stops here.
  ASSERT_GT(frame.right(), screen.right());
  EXPECT_EQ(PopoverBounds::of(button), frame.intersected(screen));
}

}  // namespace
