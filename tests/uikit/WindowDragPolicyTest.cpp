/*
 * Tests which views let a mouse drag move their window and which keep input to themselves.
 * WindowSystemMovesScope swaps in a recorder, so a drag leaves an entry in its requests and the
 * window stays put. The drag tests press on a point of DraggableBackgroundWindow and then move,
 * either through the window's handle, where Qt picks the view, or through sendMouse, which picks
 * it itself and lets a test leave out the release. BackgroundWindowDrag holds the pending press
 * between these events, whichever view they go to, so a press left open matters to the events
 * after it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "WidgetTestSupport.h"
#include "WindowSystemMovesDouble.h"
#include "uikit/BackgroundWindowDrag.h"
#include "uikit/NSImageViewDrable.h"
#include "uikit/NSViewWindowDraggable.h"
#include "uikit/NSViewWindowNotDraggable.h"
#include "uikit/NSVisualEffectViewDrable.h"
#include "uikit/NotEventTransparentView.h"

namespace {

// A plain view that notes the presses, keys and wheel turns that reach it.
class Recorder : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int keys = 0;
  int wheels = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    // QWidget's own handler ignores the press, so Qt offers it to the parent next, and a parent
    // Recorder counts it too.
    QWidget::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    ++keys;
    QWidget::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    ++wheels;
    QWidget::wheelEvent(event);
  }
};

// A window whose background is draggable, with a region that is not and a
// plain view inside that region.
struct DraggableBackgroundWindow {
  DraggableBackgroundWindow() {
    auto* background = new NSViewWindowDraggable(window.get());
    background->setGeometry(0, 0, 300, 200);
    auto* region = new NSViewWindowNotDraggable(background);
    region->setGeometry(0, 0, 100, 100);
    auto* plain = new QWidget(region);
    plain->setGeometry(0, 0, 50, 50);
    // Children added to a window that is already visible stay hidden until they are shown.
    background->show();
    region->show();
    plain->show();
  }
  QWindow* handle() { return window->windowHandle(); }

  ShownWindow window{QSize(300, 200)};
  // (200, 150) is outside the 100 by 100 region, (80, 80) is in the region but outside the 50 by
  // 50 plain view, and (10, 10) is in that view. Changing a geometry above means checking these
  // points.
  static constexpr QPoint kBackground{200, 150};
  static constexpr QPoint kRegion{80, 80};
  static constexpr QPoint kPlainInRegion{10, 10};
};

TEST(WindowDragPolicy, DraggingADraggableBackgroundMovesTheWindowButNotARegionThatIsNot) {
  // Declared before the window, so the recorder is still in place while the window is destroyed.
  WindowSystemMovesScope system;
  DraggableBackgroundWindow shown;
  const QPoint beyond(startDragDistance(), 0);
  struct Case {
    const char* name;
    QPoint at;
    QPoint travel;
    Qt::MouseButton button;
    int moves;
  };
  // Travel equal to the drag distance is already a drag: were it 10, moving by 10 asks for a move
  // and by 9 does not.
  const Case cases[] = {
      {"a click on the background", DraggableBackgroundWindow::kBackground, QPoint(), Qt::LeftButton, 0},
      {"a press and release a pixel short of the drag distance on the background",
       DraggableBackgroundWindow::kBackground, QPoint(startDragDistance() - 1, 0), Qt::LeftButton, 0},
      {"a drag of the background", DraggableBackgroundWindow::kBackground, beyond, Qt::LeftButton, 1},
      {"a drag of the background upwards and left", DraggableBackgroundWindow::kBackground, -beyond - QPoint(0, 5),
       Qt::LeftButton, 1},
      {"a drag of the region that is not draggable", DraggableBackgroundWindow::kRegion, beyond, Qt::LeftButton, 0},
      {"a drag of a plain view inside that region", DraggableBackgroundWindow::kPlainInRegion, beyond,
       Qt::LeftButton, 0},
      {"a drag of the background with the right button", DraggableBackgroundWindow::kBackground, beyond,
       Qt::RightButton, 0},
  };
  for (const Case& c : cases) {
    system.moves->requests.clear();
    pressMoveAndRelease(shown.handle(), c.at, c.travel, c.button);
    EXPECT_EQ(system.moves->moveCount(), c.moves) << c.name;
    // Without a move there is no request, and back() on an empty vector is undefined.
    if (c.moves == 0) continue;
    EXPECT_EQ(system.moves->requests.back().window, shown.window.get()) << c.name;
    EXPECT_FALSE(BackgroundWindowDrag::isPending()) << c.name << ": one drag asks for one move";
  }
}

// A mouse event of `type` at `at` in `window`, sent to the view there as
// the window system's dispatch would send it.
void sendMouse(QWidget& window, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  // childAt gives the innermost visible child at the point, or null where the window has none.
  QWidget* view = window.childAt(at);
  if (!view) view = &window;
  const QPoint local = view->mapFrom(&window, at);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, view->mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(view, &event);
}

TEST(WindowDragPolicy, APressOnTheBackgroundThatEndedUnseenIsNotMovedByALaterDrag) {
  WindowSystemMovesScope system;
  DraggableBackgroundWindow shown;
  QWidget& window = *shown.window.get();
  const QPoint beyond(startDragDistance() + 5, 0);
  const QPoint background = DraggableBackgroundWindow::kBackground;
  const QPoint region = DraggableBackgroundWindow::kRegion;

  // The release went elsewhere: the next press, on a view that keeps its
  // presses, and that press's drag leave the window where it is.
  sendMouse(window, QEvent::MouseButtonPress, background, Qt::LeftButton);
  ASSERT_TRUE(BackgroundWindowDrag::isPending());
  sendMouse(window, QEvent::MouseButtonPress, region, Qt::LeftButton);
  // The travel is the drag distance plus 5. Were the distance 10, the move would end at (95, 80),
  // still inside the 100-wide region.
  sendMouse(window, QEvent::MouseMove, region + beyond, Qt::LeftButton);
  EXPECT_EQ(system.moves->moveCount(), 0) << "a press elsewhere forgets the background's";

  // The pointer came back with the button up: the press is over.
  sendMouse(window, QEvent::MouseButtonPress, background, Qt::LeftButton);
  sendMouse(window, QEvent::MouseMove, background + QPoint(1, 0), Qt::NoButton);
  // The button is down again, but no press event came with it, so there is nothing to start a drag
  // from.
  sendMouse(window, QEvent::MouseMove, background + beyond, Qt::LeftButton);
  EXPECT_EQ(system.moves->moveCount(), 0) << "a move without the button forgets the press";
  EXPECT_FALSE(BackgroundWindowDrag::isPending());
}

// The window system is told where the drag began, not only where the
// pointer is when it takes over: it moves the window by the whole travel, so
// the point pressed stays under the pointer.
TEST(WindowDragPolicy, ADragTellsTheWindowSystemWhereItBegan) {
  WindowSystemMovesScope system;
  DraggableBackgroundWindow shown;
  QWidget& window = *shown.window.get();
  // The last travel goes up and left; with a distance of 10 neither side reaches it alone, yet it
  // has to count as a drag.
  const QPoint travels[] = {QPoint(60, 40), QPoint(startDragDistance(), 0), QPoint(-7, -9)};
  for (const QPoint travel : travels) {
    SCOPED_TRACE(testing::Message() << "travel " << travel.x() << "," << travel.y());
    system.moves->requests.clear();
    const QPoint pressed = window.mapToGlobal(DraggableBackgroundWindow::kBackground);
    sendMouse(window, QEvent::MouseButtonPress, DraggableBackgroundWindow::kBackground, Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, DraggableBackgroundWindow::kBackground + travel, Qt::LeftButton);
    ASSERT_EQ(system.moves->moveCount(), 1);
    EXPECT_EQ(system.moves->requests.back().globalPress, std::optional<QPoint>(pressed));
    // Ends this drag, so the next travel starts from a press of its own.
    sendMouse(window, QEvent::MouseButtonRelease, DraggableBackgroundWindow::kBackground + travel, Qt::NoButton);
  }
}

TEST(WindowDragPolicy, EachViewKindGivesItsFixedAnswer) {
  EXPECT_TRUE(NSViewWindowDraggable().mouseDownCanMoveWindow());
  EXPECT_TRUE(NSVisualEffectViewDrable().mouseDownCanMoveWindow());
  EXPECT_TRUE(NSImageViewDrable().mouseDownCanMoveWindow());
  EXPECT_FALSE(NSViewWindowNotDraggable().mouseDownCanMoveWindow());
}

TEST(NotEventTransparentView, NothingReachesTheViewsBelowOrItsParent) {
  ShownWindow window{QSize(200, 200)};
  auto* parent = new Recorder(window.get());
  parent->setGeometry(0, 0, 200, 200);
  auto* below = new Recorder(parent);
  below->setGeometry(0, 0, 200, 200);
  // Created last, the cover is stacked above its sibling and takes the clicks meant for that
  // place.
  auto* cover = new NotEventTransparentView(parent);
  cover->setGeometry(0, 0, 200, 200);
  cover->setFocusPolicy(Qt::StrongFocus);
  parent->show();
  below->show();
  cover->show();
  window.activate();
  cover->setFocus();

  // Sent to the window's handle, the clicks go to whichever view Qt finds there. The key and the
  // wheel go to the cover itself, and would pass to its parent if it ignored them.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(50, 50));
  QTest::keyClick(cover, Qt::Key_A);
  QWheelEvent wheel(QPointF(50, 50), cover->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(cover, &wheel);
  for (const Recorder* recorder : {parent, below}) {
    EXPECT_EQ(recorder->presses, 0);
    EXPECT_EQ(recorder->keys, 0);
    EXPECT_EQ(recorder->wheels, 0);
  }
}

}  // namespace
