/*
 * Sends mouse events to a bar of four disk usage segments in a real window and checks what
 * follows: page requests at a recording delegate, popovers above the hovered segment, and cursor
 * changes. The fixture scales animation durations to zero, so most results can be checked right
 * after an event, and builds the bar in makeBar(), which some tests call again for a clean start.
 * Tests that expect a hover to work activate the window first, because the bar ignores the pointer
 * in an inactive one.
 */
#include "promo/DiskUsageDiagramViewController.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "EventLoop.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "promo/DiskUsageCategoryDelegate.h"
#include "promo/SegmentInfoPopover.h"
#include "uikit/AttributedTextField.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/WidgetTestSupport.h"

namespace {

// The panel's side of the bar: which pages were asked for.
class RecordingCategoryDelegate : public DiskUsageCategoryDelegate {
 public:
  void rescanCategory(qint64 category) override { rescans.push_back(category); }
  void showView(qint64 category) override { shownViews.push_back(category); }

  // Raw category values in call order; comparing the whole vector also catches a request made
  // twice.
  std::vector<qint64> rescans;
  std::vector<qint64> shownViews;
};

// The panel's bar in a window, 406 wide, every category sized alike so that
// each segment shows at 100 of the 400 pixels left between three gaps.
class DiagramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factor is a static setting that outlives the test, so TearDown() puts it back to 1.
    DiskUsageAnimationTiming::setDurationFactor(0);
    makeBar();
  }
  void makeBar() {
    bar = std::make_unique<DiskUsageDiagramViewController>();
    bar->setDelegate(&delegate);
    bar->view()->setParent(window.get());
    bar->view()->setGeometry(10, 60, 406, 12);
    bar->view()->show();
    for (const DiskUsageCategoryType category : DiskUsageCategory::allCases()) bar->setSegmentSize(1000, category);
    QCoreApplication::processEvents();
    // Nowhere near the bar to begin with.
    QTest::mouseMove(window.get(), QPoint(390, 280));
  }
  void TearDown() override {
    // The bar goes while its window and delegate still exist; it was given the delegate as a plain
    // pointer.
    bar.reset();
    DiskUsageAnimationTiming::setDurationFactor(1);
  }

  DiskUsageDiagramViewController::SegmentView* segment(DiskUsageCategoryType category) {
    return bar->segments().value(category);
  }
  // Aims at the middle of a segment 100 wide and 12 high.
  void hover(DiskUsageCategoryType category) { QTest::mouseMove(segment(category), QPoint(50, 6)); }
  void styleLabels() {
    DiskUsageDiagramViewController::DiagramUIConfigurator style;
    style.segmentPopoverUIConfigurator =
        DiagramSegmentPopoverUIConfigurator{6, std::make_shared<EmptyAttributedStringGenerator>(), QColor(Qt::white)};
    bar->setStyleConfigurator(style);
  }

  ShownWindow window{QSize(440, 300)};
  RecordingCategoryDelegate delegate;
  std::unique_ptr<DiskUsageDiagramViewController> bar;
};

// The request has to come from the release: the list is still empty after the press and holds
// exactly one raw value afterwards.
TEST_F(DiagramFixture, AClickOnASegmentAsksForItsCategorysPageOnce) {
  const std::vector<std::pair<DiskUsageCategoryType, qint64>> cases = {
      {DiskUsageCategoryType::junkFiles, 0},
      {DiskUsageCategoryType::duplicateFiles, 1},
      {DiskUsageCategoryType::applications, 2},
      {DiskUsageCategoryType::largeAndOldFiles, 3},
  };
  for (const auto& [category, raw] : cases) {
    SCOPED_TRACE(raw);
    ASSERT_EQ(segment(category)->QWidget::width(), 100);
    QTest::mousePress(segment(category), Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_TRUE(delegate.shownViews.empty()) << "a press alone opens nothing";
    QTest::mouseRelease(segment(category), Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_EQ(delegate.shownViews, std::vector<qint64>{raw});
    EXPECT_FALSE(segment(category)->isMouseDown());
    // The press check of the next round counts on an empty list.
    delegate.shownViews.clear();
  }
  EXPECT_TRUE(delegate.rescans.empty());
}

TEST_F(DiagramFixture, WithoutADelegateAClickDoesNothing) {
  bar->setDelegate(nullptr);
  QTest::mouseClick(segment(DiskUsageCategoryType::applications), Qt::LeftButton, {}, QPoint(40, 6));
  EXPECT_TRUE(delegate.shownViews.empty());
}

TEST_F(DiagramFixture, HoveringInTheActiveWindowOpensTheNamedSizeAboveTheSegment) {
  styleLabels();
  bar->setSegmentSize(1000, DiskUsageCategoryType::junkFiles);
  window.activate();
  hover(DiskUsageCategoryType::junkFiles);
  auto* junk = segment(DiskUsageCategoryType::junkFiles);
  SegmentInfoPopover* popover = junk->segmentInfoPopover();
  ASSERT_TRUE(popover->isShown());
  EXPECT_TRUE(junk->isMouseOverView());
  // 1000 / 1024 = 0.977, shown with two decimals.
  EXPECT_EQ(junk->popoverVC()->sizeLabel->stringValue(), QStringLiteral("Junk Files: 0.98 KB"));
  const QPoint segmentTop = junk->mapToGlobal(QPoint(junk->QWidget::width() / 2, 0));
  // QRect::bottom() is the last row inside the rectangle, so the first row below the popover is
  // bottom() + 1.
  EXPECT_EQ(popover->frameGeometry().bottom() + 1, segmentTop.y()) << "the arrow's tip touches the segment";
  // The segment lies at the window's left edge: the popover stays inside the
  // window and its arrow points at the segment's middle.
  const QWidget* owner = junk->window();
  EXPECT_TRUE(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).contains(popover->frameGeometry()));
  // A probe point in the popover's own coordinates: the centre of the pixel column over the
  // segment's middle, 2.5 pixels below the line where the arrow begins.
  const QPointF arrow(segmentTop.x() - popover->x() + 0.5, popover->height() - SegmentInfoPopover::kArrowHeight + 2.5);
  EXPECT_TRUE(popover->windowShape().contains(arrow)) << "the arrow over the segment";
  EXPECT_FALSE(popover->isActiveWindow()) << "the popover never takes the active state";

  // The pointer goes straight from one segment to another, so one popover has to close and the
  // other open in a single move.
  hover(DiskUsageCategoryType::applications);
  EXPECT_FALSE(popover->isShown()) << "leaving closes it";
  EXPECT_TRUE(segment(DiskUsageCategoryType::applications)->segmentInfoPopover()->isShown());
  EXPECT_EQ(segment(DiskUsageCategoryType::applications)->popoverVC()->sizeLabel->stringValue(),
            QStringLiteral("Applications: 0.98 KB"));
}

TEST_F(DiagramFixture, AnInactiveWindowTracksNoPointer) {
  styleLabels();
  // Keeps the second window alive, and with it the first one inactive, until the test ends.
  auto other = activateOtherWindow();
  hover(DiskUsageCategoryType::duplicateFiles);
  EXPECT_FALSE(segment(DiskUsageCategoryType::duplicateFiles)->segmentInfoPopover()->isShown());
  EXPECT_FALSE(segment(DiskUsageCategoryType::duplicateFiles)->testAttribute(Qt::WA_SetCursor));
}

TEST_F(DiagramFixture, HidingOrDeactivatingTheWindowClosesTheOpenPopover) {
  struct Case {
    const char* name;
    // Ends the hover and hands back any window that must stay alive while the result is checked;
    // null when hiding was enough.
    std::function<std::unique_ptr<QWidget>(QWidget& window, QWidget& barView)> endHover;
  };
  const std::vector<Case> cases = {
      {"the window hides",
       [](QWidget& shown, QWidget&) {
         shown.hide();
         return std::unique_ptr<QWidget>();
       }},
      {"the bar hides", [](QWidget&, QWidget& barView) {
         barView.hide();
         return std::unique_ptr<QWidget>();
       }},
      {"another window becomes active", [](QWidget&, QWidget&) { return activateOtherWindow(); }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // A fresh window each time: the last case left it hidden or inactive.
    bar.reset();
    window = ShownWindow(QSize(440, 300));
    makeBar();
    window.activate();
    auto* apps = segment(DiskUsageCategoryType::applications);
    hover(DiskUsageCategoryType::applications);
    ASSERT_TRUE(apps->segmentInfoPopover()->isShown());
    ASSERT_TRUE(apps->isMouseOverView());

    const auto other = testCase.endHover(*window, *bar->view());
    // A change of active window may only arrive through the event loop, so this waits instead of
    // checking at once.
    ASSERT_TRUE(processEventsUntil([&] { return !apps->segmentInfoPopover()->isShown(); }));
    EXPECT_FALSE(apps->isMouseOverView());
  }
}

TEST_F(DiagramFixture, TheCursorChangesOnlyWhileTheBarAllowsIt) {
  window.activate();
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    makeBar();
    bar->setIsCursorChangingEnabled(allowed);
    auto* large = segment(DiskUsageCategoryType::largeAndOldFiles);
    hover(DiskUsageCategoryType::largeAndOldFiles);
    EXPECT_TRUE(large->segmentInfoPopover()->isShown()) << "the popover opens either way";
    // Qt sets this attribute when a widget is given a cursor of its own, so false means the
    // segment never touched its cursor.
    EXPECT_EQ(large->testAttribute(Qt::WA_SetCursor), allowed);
    if (allowed) {
      EXPECT_EQ(large->cursor().shape(), Qt::PointingHandCursor);
    }
    QTest::mouseMove(large, QPoint(60, 6));
    if (allowed) {
      EXPECT_EQ(large->cursor().shape(), Qt::PointingHandCursor);
    }
    QTest::mouseMove(window.get(), QPoint(390, 280));
    EXPECT_FALSE(large->segmentInfoPopover()->isShown());
    // Leaving sets an arrow cursor and does not unset the hand, so the attribute stays on.
    EXPECT_EQ(large->testAttribute(Qt::WA_SetCursor), allowed);
    if (allowed) {
      EXPECT_EQ(large->cursor().shape(), Qt::ArrowCursor);
    }
  }
}

}  // namespace
