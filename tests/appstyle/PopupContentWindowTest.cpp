/*
 * Sends real press, move and release sequences to a shown popup window and counts how often it
 * asks the window system to move it. A recording double stands in for the window system, so
 * nothing on the screen moves. Each case must give one request for a drag and none for a click.
 */
#include "appstyle/PopupContentWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include "appstyle/PopupWindowMainView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/WindowSystemMovesDouble.h"

namespace {

TEST(PopupContentWindow, ItsBackgroundMovesItOnlyWhenDraggedNotWhenClicked) {
  WindowSystemMovesScope system;
  PopupContentWindow window(QSize(400, 300));
  window.setTitle(QStringLiteral("News"));
  window.setBody(new QWidget);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint band(300, 8);
  const QPoint title = window.headerTitle()->mapTo(&window, window.headerTitle()->rect().center());
  const QPoint margin(200, 290);
  // The points are first shown to hit the intended widgets; otherwise a missing move could simply
  // mean a wrong position.
  ASSERT_EQ(window.childAt(band), window.background());
  ASSERT_EQ(window.childAt(title), window.headerTitle()) << "the title passes its presses on to the background";
  const QPoint beyond(startDragDistance(), startDragDistance());
  struct Case {
    const char* name;
    QPoint at;
    QPoint travel;
    int moves;
  };
  const Case cases[] = {
      {"a click on the header band", band, QPoint(), 0},
      {"a click on the title", title, QPoint(), 0},
      {"a click on the bottom margin", margin, QPoint(), 0},
      {"a press and release two pixels apart on the band", band, QPoint(1, 1), 0},
      {"a drag of the header band", band, beyond, 1},
      {"a drag of the title", title, beyond, 1},
      {"a drag of the bottom margin", margin, -beyond, 1},
  };
  for (const Case& c : cases) {
    // The double is shared by the cases, so old requests must go before each count.
    system.moves->requests.clear();
    pressMoveAndRelease(window.windowHandle(), c.at, c.travel);
    EXPECT_EQ(system.moves->moveCount(), c.moves) << c.name;
    if (c.moves) {
      EXPECT_EQ(system.moves->requests.back().window, &window) << c.name;
    }
  }
}

}  // namespace
