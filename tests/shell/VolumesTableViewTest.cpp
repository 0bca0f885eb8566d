/*
 * Tests a table whose selected row is marked by one highlight that slides from row to row. The
 * fixture shows six rows of 34 pixels and registers a single recorder as selection delegate,
 * listener and delegate, so calls through all three interfaces land in one list in the order they
 * came. A test asks for a row with selectRow or selectRowIndexes, or by a key or click, runs the
 * event loop until the slide has ended, and then compares the rows told, the notices and the
 * highlight's frame.
 */
#include <gtest/gtest.h>

#include "EventLoop.h"
#include "shell/VolumesTableView.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

class RecordingDelegate : public TableViewWithAnimateSelectionDelegate,
                          public HiglightedRowChangesListener,
                          public VolumesTableViewDelegate {
 public:
  // Holds selectedRow() as read inside the callback, not the row asked for, so it also shows that
  // the table has its new selection by the time it tells.
  QList<int> told;
  QStringList notices;
  bool handleKeys = false;
  bool letTrack = true;
  int keys = 0;
  void onTableViewSelectionChanged(VolumesTableView* table) override {
    told.append(table->selectedRow());
    notices << QStringLiteral("changed %1").arg(table->selectedRow());
  }
  void tableViewSelectionIsChanging(VolumesTableView*) override { notices << QStringLiteral("is changing"); }
  void tableViewSelectionDidChange(VolumesTableView*) override { notices << QStringLiteral("did change"); }
  bool shouldTrackCell(VolumesTableView* table, int row) override {
    // Records the pressed row and the row selected at that moment: "press 3 on 1" means row 3 was
    // pressed while row 1 was still selected.
    notices << QStringLiteral("press %1 on %2").arg(row).arg(table->selectedRow());
    return letTrack;
  }
  bool processKeyDownWith(QKeyEvent*) override {
    ++keys;
    return handleKeys;
  }
};

class SlidingSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    table.resize(200, 400);
    table.setRowCount(6);
    // The expected frames below are built with a height of 34, so this value and theirs must
    // change together.
    for (int row = 0; row < 6; ++row) table.setRowHeight(row, 34);
    table.awakeFromNib();
    table.setSelectionDelegate(delegate);
    table.setListener(delegate);
    table.setDelegate(delegate);
    table.setSlideDurationMs(5);
    table.show();
  }
  void waitForSlide() {
    // May also follow a request that starts no slide, since the condition then holds already.
    ASSERT_TRUE(processEventsUntil([&] { return !table.isSelectionMoving(); }));
  }

  VolumesTableView table;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(SlidingSelection, TheHighlightFrameOfARow) {
  // The highlight keeps the row's top and height but is inset 12 pixels on the left and 11 on the
  // right: 200 - 12 - 11 = 177.
  EXPECT_EQ(VolumesTableView::selectionFrameForRow(QRect(0, 64, 200, 34)), QRect(12, 64, 177, 34));
}

TEST_F(SlidingSelection, TheHighlightKeepsTheRowsWidthWhenTheTableIsLaidOutLater) {
  // At start-up the remembered row is selected before the window has its
  // size; then the sidebar widens, or narrows under a scroll bar.
  table.resize(90, 400);
  QCoreApplication::processEvents();
  table.selectRow(2, false);
  for (const int width : {311, 180}) {
    table.resize(width, 400);
    QCoreApplication::processEvents();
    // The expected width is read from the viewport after the events have run, because the viewport
    // can be narrower than the width given to the table.
    EXPECT_EQ(table.selectionFrame(), VolumesTableView::selectionFrameForRow(QRect(
                                          0, table.rowViewportPosition(2), table.viewport()->width(), 34)))
        << width;
  }
  // During a slide the slide ends on the row's new frame.
  table.setSlideDurationMs(200);
  // The longer slide is still under way when the resize arrives, so an end frame worked out at
  // width 180 has to be replaced by one for width 260.
  table.selectRowIndexes({4});
  table.resize(260, 400);
  waitForSlide();
  EXPECT_EQ(table.selectionFrame(), VolumesTableView::selectionFrameForRow(
                                        QRect(0, table.rowViewportPosition(4), table.viewport()->width(), 34)));
}

TEST_F(SlidingSelection, RowsDrawNoSelectionOrFocusFrameOfTheirOwn) {
  table.setFocus(Qt::TabFocusReason);
  table.selectRow(2, false);
  // Focus and a current cell in the selected row are what would make an item view draw a focus
  // frame; without them the comparison would pass without testing that.
  table.setCurrentCell(2, 0);
  QCoreApplication::processEvents();
  const QImage image = table.viewport()->grab().toImage();
  const int top = table.rowViewportPosition(2);
  const int other = table.rowViewportPosition(4);
  // Beside the sliding highlight the selected row looks like any other row.
  const int width = table.viewport()->width();
  for (int y = 0; y < 34; ++y) {
    // These columns lie outside the highlight, which covers x from 12 to width - 12; inside it
    // rows 2 and 4 differ by design.
    for (const int x : {0, 5, 11, width - 10, width - 1}) {
      ASSERT_EQ(image.pixel(x, top + y), image.pixel(x, other + y)) << x << "," << y;
    }
  }
}

TEST_F(SlidingSelection, AClickSlidesAndTellsOnceAfterTheSlideAndTheSameRowTellsNothing) {
  table.selectRow(1, false);
  EXPECT_EQ(delegate->told, QList<int>{1}) << "without animation the delegate hears at once";
  table.selectRowIndexes({3});
  EXPECT_TRUE(table.isSelectionMoving());
  EXPECT_EQ(delegate->told, QList<int>{1}) << "nobody hears during the slide";
  waitForSlide();
  EXPECT_EQ(delegate->told, (QList<int>{1, 3}));
  EXPECT_EQ(table.selectionFrame(), VolumesTableView::selectionFrameForRow(
                                        QRect(0, table.rowViewportPosition(3), table.viewport()->width(), 34)));
  table.selectRowIndexes({3});
  waitForSlide();
  EXPECT_EQ(delegate->told, (QList<int>{1, 3}));
}

TEST_F(SlidingSelection, AClickDuringTheSlideIsDroppedAndNotRemembered) {
  table.selectRow(0, false);
  table.selectRowIndexes({2});
  table.selectRowIndexes({4});
  // No events have run yet, so the slide is still on, and currentSelectedRow() already answers
  // with its target.
  EXPECT_EQ(table.currentSelectedRow(), 2);
  waitForSlide();
  EXPECT_EQ(table.selectedRow(), 2);
  EXPECT_EQ(delegate->told, (QList<int>{0, 2}));
  // The dropped row, clicked again later, is a change.
  table.selectRowIndexes({4});
  waitForSlide();
  EXPECT_EQ(delegate->told, (QList<int>{0, 2, 4}));
}

TEST_F(SlidingSelection, AnEmptySelectionLeavesTheHighlightAndTellsNobody) {
  table.selectRow(2, false);
  const QRect frame = table.selectionFrame();
  table.selectRowIndexes({});
  // With no row selected the frame still holds row 2's rectangle, so the frame alone does not tell
  // whether a row is selected.
  EXPECT_EQ(table.selectedRow(), -1);
  EXPECT_EQ(table.selectionFrame(), frame);
  EXPECT_EQ(delegate->told, QList<int>{2});
}

TEST_F(SlidingSelection, ClicksAndArrowKeysGoThroughTheSameEntryAndKeysGoToTheListenerFirst) {
  table.selectRow(0, false);
  // Gives the Down key a row to start from: it moves from row 0 to row 1.
  table.setCurrentCell(0, 0);
  waitForSlide();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  delegate->handleKeys = true;
  QApplication::sendEvent(&table, &down);
  EXPECT_EQ(table.selectedRow(), 0) << "a handled key goes no further";
  delegate->handleKeys = false;
  QApplication::sendEvent(&table, &down);
  waitForSlide();
  EXPECT_EQ(table.selectedRow(), 1);
  EXPECT_EQ(delegate->keys, 2);
  EXPECT_EQ(delegate->told, (QList<int>{0, 1}));
}

TEST_F(SlidingSelection, AChangeIsUnderWayFromTheRequestToTheEndOfTheSlide) {
  table.selectRow(1, false);
  EXPECT_EQ(delegate->notices, (QStringList{"is changing", "did change", "changed 1"}));
  delegate->notices.clear();
  table.selectRowIndexes({3});
  EXPECT_EQ(delegate->notices, QStringList{"is changing"}) << "the slide runs";
  waitForSlide();
  EXPECT_EQ(delegate->notices, (QStringList{"is changing", "did change", "changed 3"}));
  delegate->notices.clear();
  table.selectRowIndexes({3});
  waitForSlide();
  EXPECT_TRUE(delegate->notices.isEmpty()) << "the same row is no change";
  table.selectRowIndexes({});
  EXPECT_EQ(delegate->notices, (QStringList{"is changing", "did change"})) << "an empty selection is one";
}

TEST_F(SlidingSelection, APressIsReportedBeforeTheTableActsOnItAndMayBeRefused) {
  table.selectRow(1, false);
  delegate->notices.clear();
  const auto press = [&](int row) {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(40, table.rowViewportPosition(row) + 10));
  };
  delegate->letTrack = false;
  press(3);
  EXPECT_EQ(delegate->notices, QStringList{"press 3 on 1"});
  EXPECT_EQ(table.selectedRow(), 1) << "a refused press selects nothing";
  delegate->letTrack = true;
  press(3);
  waitForSlide();
  EXPECT_EQ(table.selectedRow(), 3);
  // The refused press left its notice at index 0 and the list was not cleared, so index 1 is the
  // first notice of the accepted press, ahead of any "is changing".
  EXPECT_EQ(delegate->notices.value(1), QStringLiteral("press 3 on 1"));
}

}  // namespace
