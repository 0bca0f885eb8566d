/*
 * Checks the arithmetic that divides the main window's width between sidebar, diagram and panel,
 * and the sizes the window opens with, without creating a window. A remembered panel width goes
 * through split for a given window width, and storedWidthFor turns a panel's width back into the
 * value to remember. The tests cover windows at or above the least width, where fixed limits hold,
 * and below it, where sidebar and diagram shrink together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lists/ListMetrics.h"
#include "shell/MainWindowLayout.h"

namespace {

using Layout = MainWindowLayout;

TEST(MainWindowLayout, EveryWidthIsSharedWithoutOverlapAndThePanelHoldsAListBesideThePreview) {
  // The default, nothing, far too much and a negative value: whatever was remembered must come out
  // within the same limits.
  const double stored[] = {double(Layout::panelDefaultWidth()), 0.0, 5000.0, -300.0};
  for (int window = Layout::minimumWidth(); window <= 3000; window += 37) {
    for (const double width : stored) {
      SCOPED_TRACE(testing::Message() << window << " " << width);
      const Layout::Widths split = Layout::split(window, width);
      EXPECT_EQ(split.sidebar + split.diagram + split.panel, window);
      EXPECT_GE(split.panel, ListMetrics::columnWidth() + ListMetrics::previewMinimumWidth());
      EXPECT_GE(split.diagram, Layout::kDiagramMinimumWidth);
      EXPECT_GE(split.sidebar, Layout::kSidebarMinimumWidth);
      EXPECT_LE(split.sidebar, Layout::kSidebarWidth);
      EXPECT_LE(split.panel, Layout::panelMaximumWidth(window));
    }
  }
}

TEST(MainWindowLayout, AWiderWindowGivesItsRoomToTheDiagramAndThePanelAlike) {
  const double stored = Layout::panelDefaultWidth();
  const Layout::Widths usual = Layout::split(Layout::kDefaultWidth, stored);
  EXPECT_EQ(usual.panel, Layout::panelDefaultWidth());
  EXPECT_EQ(usual.sidebar, Layout::kSidebarWidth);
  // The three widths add up to the window, so 200 of the extra 400 to the panel and 200 to the
  // diagram leave the sidebar as it was.
  const Layout::Widths maximised = Layout::split(Layout::kDefaultWidth + 400, stored);
  EXPECT_EQ(maximised.panel - usual.panel, 200);
  EXPECT_EQ(maximised.diagram - usual.diagram, 200);
  // Narrower: the panel gives up room down to its least width, the sidebar
  // last.
  const Layout::Widths least = Layout::split(Layout::minimumWidth(), stored);
  EXPECT_EQ(least.panel, Layout::panelMinimumWidth());
  EXPECT_EQ(least.diagram, Layout::kDiagramMinimumWidth);
  EXPECT_EQ(least.sidebar, Layout::kSidebarMinimumWidth);
}

// A screen smaller than the least size (1600x1000 at twice the scale gives
// 800 wide) forces the window below it: the panel still shows a list and
// the preview whole, and the sidebar and the diagram give up room alike,
// rather than the diagram shrinking to a sliver under the hover panel.
TEST(MainWindowLayout, BelowItsLeastWidthTheSidebarAndTheDiagramShareTheLack) {
  for (int window = 500; window < Layout::minimumWidth(); window += 23) {
    SCOPED_TRACE(window);
    const Layout::Widths split = Layout::split(window, Layout::panelDefaultWidth());
    EXPECT_EQ(split.sidebar + split.diagram + split.panel, window);
    EXPECT_EQ(split.panel, Layout::panelMinimumWidth());
    const double sidebarShare = double(split.sidebar) / Layout::kSidebarMinimumWidth;
    const double diagramShare = double(split.diagram) / Layout::kDiagramMinimumWidth;
    EXPECT_NEAR(sidebarShare, diagramShare, 0.01);
    EXPECT_LE(split.sidebar, Layout::kSidebarMinimumWidth);
    EXPECT_LE(split.diagram, Layout::kDiagramMinimumWidth);
  }
  const Layout::Widths twice = Layout::split(800, Layout::panelDefaultWidth());
  // With the panel at its least width and a sum of 800, this holds only if the sidebar has dropped
  // at least 40 below its own minimum.
  EXPECT_GE(twice.diagram, 800 - Layout::panelMinimumWidth() - Layout::kSidebarMinimumWidth + 40);
}

TEST(MainWindowLayout, TheRememberedWidthComesBackInTheWindowItWasSetIn) {
  for (const int window : {Layout::minimumWidth() + 30, Layout::minimumWidth() + 150, Layout::kDefaultWidth, 1920}) {
    // The cap keeps the asked width reachable in the narrower windows, where split could not give
    // back a panel above its maximum.
    const int panel = std::min(Layout::panelMinimumWidth() + 40, Layout::panelMaximumWidth(window));
    EXPECT_EQ(Layout::split(window, Layout::storedWidthFor(panel, window)).panel, panel) << window;
  }
}

TEST(MainWindowLayout, TheWindowOpensWithinTheScreenAtAnyScaleAndItsLeastSizeFitsAFullHdScreenAtTwice) {
  // The available areas in device-independent pixels: 1600x1000 at 1, 1.5
  // and 2, and 1920x1080 at 2.
  const QRect areas[] = {QRect(0, 0, 1600, 1000), QRect(0, 0, 1066, 666), QRect(0, 0, 800, 500),
                         QRect(0, 0, 960, 540), QRect(1920, 30, 960, 510)};
  // The last area starts away from the origin, so a frame placed from (0, 0) instead of the area's
  // corner fails.
  for (const QRect& area : areas) {
    SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height());
    const QRect frame = Layout::initialFrame(area);
    EXPECT_TRUE(area.contains(frame));
    EXPECT_EQ(frame.center(), area.center());
    const QSize least = Layout::minimumSizeWithin(area);
    EXPECT_LE(least.width(), frame.width());
    EXPECT_LE(least.height(), frame.height());
  }
  EXPECT_EQ(Layout::initialFrame(QRect(0, 0, 1600, 1000)).size(), Layout::defaultSize());
  // The tighter Full HD area of the list: 1920 / 2 = 960 wide, and 1080 / 2 = 540 less the 30 at
  // its top gives 510 high.
  EXPECT_LE(Layout::minimumSize().width(), 960);
  EXPECT_LE(Layout::minimumSize().height(), 510);
}

}  // namespace
