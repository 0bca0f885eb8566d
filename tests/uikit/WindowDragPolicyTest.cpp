#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "WidgetTestSupport.h"
#include "WindowSystemMovesDouble.h"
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

TEST(WindowDragPolicy, APressOnADraggableBackgroundMovesTheWindowButNotOnANotDraggableRegion) {
  WindowSystemMovesScope system;
  ShownWindow window{QSize(300, 200)};
  auto* background = new NSViewWindowDraggable(window.get());
  background->setGeometry(0, 0, 300, 200);
  auto* region = new NSViewWindowNotDraggable(background);
  region->setGeometry(0, 0, 100, 100);
  auto* plain = new QWidget(region);
  plain->setGeometry(0, 0, 50, 50);
  background->show();
  region->show();
  plain->show();

  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
  ASSERT_EQ(system.moves->requests.size(), 1u);
  EXPECT_TRUE(system.moves->requests[0].move);
  EXPECT_EQ(system.moves->requests[0].window, window.get());

  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(80, 80));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(system.moves->requests.size(), 1u) << "the region and the plain view inside it do not move the window";

  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(200, 150));
  EXPECT_EQ(system.moves->requests.size(), 1u) << "only the main button drags";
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
  auto* cover = new NotEventTransparentView(parent);
  cover->setGeometry(0, 0, 200, 200);
  cover->setFocusPolicy(Qt::StrongFocus);
  parent->show();
  below->show();
  cover->show();
  window.activate();
  cover->setFocus();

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
