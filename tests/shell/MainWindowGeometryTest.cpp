#include <gtest/gtest.h>

#include <QLayout>

#include "EventLoop.h"
#include "ShownMainNib.h"
#include "diagram/RadialView.h"
#include "lists/ListMetrics.h"
#include "platform/UserDefaults.h"
#include "shell/MainWindowContent.h"
#include "shell/MainWindowLayout.h"
#include "shell/ResizePanelView.h"

namespace {

// The rectangle of `widget` in the window's coordinates.
QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint()), widget->size()); }

class MainWindowGeometry : public ::testing::Test {
 protected:
  void SetUp() override { shown_.show(); }
  AppMainWindow& window() { return shown_.nib->window(); }
  MainWindowContent& content() { return *window().findChild<MainWindowContent*>(); }
  void resizeTo(QSize size) {
    window().setMinimumSize(1, 1);
    window().resize(size);
    processEventsFor(20);
  }
  // Nothing lies under anything else and nothing reaches past the window.
  void expectSharedWithoutOverlap() {
    const QRect sidebar = inWindow(content().sidebar());
    const QRect diagram = inWindow(content().radialView());
    const QRect panel = inWindow(content().sidePanel());
    const int width = window().width();
    EXPECT_EQ(panel.right(), inWindow(&content()).right())
        << "the panel ends at the window's edge " << inWindow(&content()).x() << " " << content().width();
    EXPECT_LE(panel.right(), width - 1);
    EXPECT_LE(sidebar.right(), diagram.left());
    EXPECT_LE(diagram.right(), panel.left());
    EXPECT_GE(diagram.width(), MainWindowLayout::kDiagramMinimumWidth);
    EXPECT_GE(panel.width(), ListMetrics::paneMinimumWidth());
  }

  ShownMainNib shown_;
};

TEST_F(MainWindowGeometry, AtTheDefaultAndTheLeastSizeThePanelHoldsAListAndThePreviewAndNothingOverlaps) {
  for (const QSize size : {MainWindowLayout::defaultSize(), MainWindowLayout::minimumSize(), QSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    expectSharedWithoutOverlap();
  }
}

TEST_F(MainWindowGeometry, APanelWidenedInALargeWindowFitsTheWindowItShrinksTo) {
  resizeTo(QSize(1920, 1080));
  ResizePanelView* grip = content().resizeGrip();
  grip->beginResize(1000, window().width());
  grip->dragTo(0);
  grip->endResize();
  processEventsFor(20);
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(1920));

  resizeTo(MainWindowLayout::defaultSize());
  expectSharedWithoutOverlap();
  EXPECT_LE(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(MainWindowLayout::kDefaultWidth));
  resizeTo(MainWindowLayout::minimumSize());
  expectSharedWithoutOverlap();
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMinimumWidth());
  // Back in the large window the panel is as wide as the user made it.
  resizeTo(QSize(1920, 1080));
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(1920));
}

TEST_F(MainWindowGeometry, AMaximisedWindowGivesThePanelPartOfItsNewRoom) {
  resizeTo(MainWindowLayout::defaultSize());
  const int usual = content().sidePanel()->width();
  const int usualDiagram = content().radialView()->width();
  resizeTo(QSize(MainWindowLayout::kDefaultWidth + 600, 1000));
  EXPECT_GE(content().sidePanel()->width() - usual, 250);
  EXPECT_GE(content().radialView()->width() - usualDiagram, 250);
}

}  // namespace
