/*
 * Feeds hand-built wheel, mouse and key events to a FolderOutlineView, alone or inside a
 * QDGuidedScrollView, and checks what moved, what was selected and who was told. One fixture nests
 * the outline in a column whose parent counts the wheel events that get past it; the other shows
 * the outline by itself with a listener that records its callbacks. Events go through sendEvent,
 * which returns after delivery, so a result can be read on the next line. Widgets need a running
 * QApplication before a fixture is built.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "lists/FolderOutlineView.h"
#include "lists/HiglightedRowChangesListener.h"
#include "lists/QDGuidedScrollView.h"
#include "lists/TableViewHighlightController.h"

namespace {

// The strip of columns around a column: counts the wheel events it gets.
class ColumnStrip : public QWidget {
 public:
  int wheelEvents = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++wheelEvents;
    event->accept();
  }
};

class RecordingOutlineListener : public HiglightedRowChangesListener {
 public:
  std::vector<int> rows;
  std::vector<int> keys;
  int disabledPresses = 0;
  // Answer given for each key; the key is recorded whether it is handled or declined.
  bool handlesKeys = false;

  void outlineViewDidChange(int row) override { rows.push_back(row); }
  bool processKeyDownWith(QKeyEvent* event) override {
    keys.push_back(event->key());
    return handlesKeys;
  }
  void outlineBecomeFirstResponderOnMouseDownEvent() override {}
  void onDisabledOutlinePressed() override { ++disabledPresses; }
};

std::unique_ptr<QStandardItemModel> rowsModel(int count) {
  auto model = std::make_unique<QStandardItemModel>(count, 1);
  // The model takes ownership of each item, so nothing here deletes them.
  for (int row = 0; row < count; ++row) model->setItem(row, new QStandardItem(QStringLiteral("row %1").arg(row)));
  return model;
}

// A column in its strip: a guided scroll view around an outline of many rows.
struct GuidedColumn {
  // Must stay ahead of the column, whose initializer passes it as parent; the strip then deletes
  // the column as its child.
  ColumnStrip strip;
  QDGuidedScrollView* column = new QDGuidedScrollView(&strip);
  FolderOutlineView* outline = new FolderOutlineView;
  // 300 rows cannot fit in 200 pixels, so the scroll bar has somewhere to go.
  std::unique_ptr<QStandardItemModel> model = rowsModel(300);

  GuidedColumn() {
    outline->setModel(model.get());
    column->setScrollDirection(ScrollDirection::vertical);
    column->setDocumentView(outline);
    column->setGeometry(0, 0, 200, 200);
    strip.resize(200, 200);
    strip.show();
  }
  int position() const { return outline->verticalScrollBar()->value(); }
  // Negative dy moves towards later rows. The angle delta is four times the pixel delta, so -30
  // becomes -120, one notch of an ordinary wheel. A wheel event the column ignores is passed by Qt
  // to the parent, where the strip counts it.
  void wheel(Qt::ScrollPhase phase, int dx, int dy) {
    const QPointF at(50, 50);
    QWheelEvent event(at, outline->viewport()->mapToGlobal(at), QPoint(dx, dy), QPoint(dx * 4, dy * 4),
                      Qt::NoButton, Qt::NoModifier, phase, false);
    QCoreApplication::sendEvent(outline->viewport(), &event);
  }
};

struct WheelStep {
  Qt::ScrollPhase phase;
  int dx;
  int dy;
};

// The column keeps a gesture only if its first event is more vertical than horizontal. Equal
// deltas (-20, -20) go to the strip, and after a zero first event even a purely vertical update of
// -30 does, giving a count of 2.
TEST(QDGuidedScrollView, AGestureGoesToTheAxisOfItsFirstEventAndStaysThere) {
  struct Case {
    const char* name;
    std::vector<WheelStep> gesture;
    bool columnScrolls;
    int passedToStrip;
  };
  const Case cases[] = {
      {"wheel down", {{Qt::NoScrollPhase, 0, -30}}, true, 0},
      {"wheel sideways", {{Qt::NoScrollPhase, -30, 0}}, false, 1},
      {"diagonal, mostly down", {{Qt::ScrollBegin, -10, -30}, {Qt::ScrollUpdate, -10, -30}}, true, 0},
      {"diagonal, mostly sideways", {{Qt::ScrollBegin, -30, -10}, {Qt::ScrollUpdate, -30, -10}}, false, 2},
      {"equal deltas", {{Qt::ScrollBegin, -20, -20}}, false, 1},
      {"zero deltas", {{Qt::ScrollBegin, 0, 0}, {Qt::ScrollUpdate, 0, -30}}, false, 2},
      {"down, then sideways and momentum",
       {{Qt::ScrollBegin, 0, -30}, {Qt::ScrollUpdate, -40, 0}, {Qt::ScrollMomentum, -40, 0}, {Qt::ScrollEnd, 0, 0}},
       true,
       0},
      {"sideways, then down and momentum",
       {{Qt::ScrollBegin, -30, 0}, {Qt::ScrollUpdate, 0, -40}, {Qt::ScrollMomentum, 0, -40}},
       false,
       3},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case keeps scroll position and gesture state from leaking into the
    // next.
    GuidedColumn fixture;
    for (const WheelStep& step : c.gesture) fixture.wheel(step.phase, step.dx, step.dy);
    // Only movement is checked, as the exact value depends on row height and scroll mode.
    EXPECT_EQ(fixture.position() > 0, c.columnScrolls) << c.name;
    EXPECT_EQ(fixture.strip.wheelEvents, c.passedToStrip) << c.name;
  }
}

TEST(QDGuidedScrollView, ANewGestureDecidesAfreshAfterAHeldOne) {
  GuidedColumn fixture;
  fixture.wheel(Qt::ScrollBegin, -30, 0);
  fixture.wheel(Qt::ScrollUpdate, 0, -30);
  EXPECT_EQ(fixture.position(), 0);
  // An event without a phase is a gesture of its own, so it is not held by the sideways one before
  // it: the list scrolls and the strip's count stays at 2.
  fixture.wheel(Qt::NoScrollPhase, 0, -30);
  EXPECT_GT(fixture.position(), 0);
  EXPECT_EQ(fixture.strip.wheelEvents, 2);
}

// An outline of a few rows in a window of its own, with a listener.
struct HoverOutline {
  // Declared before the outline so that it is destroyed after it.
  std::unique_ptr<QStandardItemModel> model = rowsModel(3);
  FolderOutlineView outline;
  RecordingOutlineListener listener;

  HoverOutline() {
    outline.setModel(model.get());
    outline.setListener(&listener);
    outline.resize(200, 300);
    outline.show();
    outline.activateWindow();
    // Handles the pending show and activation events before a test asks for row positions or
    // focus.
    QCoreApplication::processEvents();
  }
  // A small dy gives a second point in the same row, for moves that should not be reported again.
  QPoint pointIn(int row, int dy = 0) const {
    return outline.visualRect(model->index(row, 0)).center() + QPoint(0, dy);
  }
  void moveTo(const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, outline.viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(outline.viewport(), &move);
  }
  int hovered() { return outline.highlightController().higlightedRow(); }
};

TEST(FolderOutlineView, ReportsEachNewHoverRowOnceAndClearsItOutsideTheRows) {
  HoverOutline fixture;
  fixture.moveTo(fixture.pointIn(0, -2));
  fixture.moveTo(fixture.pointIn(0, 2));
  fixture.moveTo(fixture.pointIn(1));
  fixture.moveTo(fixture.pointIn(1, 1));
  EXPECT_EQ(fixture.hovered(), 1);
  // Below the last row there is no index, so the hover is cleared with -1.
  const QPoint belowTheRows(20, fixture.outline.visualRect(fixture.model->index(2, 0)).bottom() + 40);
  fixture.moveTo(belowTheRows);
  fixture.moveTo(fixture.pointIn(2));
  // This point lies outside the viewport, and no leave event is sent: the move alone has to clear
  // the row.
  fixture.moveTo(QPoint(20, fixture.outline.viewport()->height() + 10));
  EXPECT_EQ(fixture.listener.rows, (std::vector<int>{0, 1, -1, 2, -1}));
  EXPECT_EQ(fixture.hovered(), -1);
}

TEST(FolderOutlineView, ADisabledOutlineTakesNoHoverNoFocusAndNoSelectionButReportsThePress) {
  HoverOutline fixture;
  fixture.moveTo(fixture.pointIn(1));
  // Drops any focus gained from window activation, so the later check shows what the click did.
  fixture.outline.clearFocus();
  fixture.listener.rows.clear();
  fixture.outline.setIgnoreMouseEvents(true);
  // Row 1 was hovered, so disabling reports -1 by itself; the move and click that follow must add
  // nothing.
  EXPECT_EQ(fixture.listener.rows, (std::vector<int>{-1}));

  fixture.moveTo(fixture.pointIn(0));
  QTest::mouseClick(fixture.outline.viewport(), Qt::LeftButton, {}, fixture.pointIn(0));
  EXPECT_EQ(fixture.listener.rows, (std::vector<int>{-1}));
  EXPECT_EQ(fixture.listener.disabledPresses, 1);
  EXPECT_FALSE(fixture.outline.selectionModel()->hasSelection());
  EXPECT_FALSE(fixture.outline.hasFocus());
  EXPECT_EQ(fixture.outline.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(fixture.outline.viewport()->cursor().shape(), Qt::PointingHandCursor);

  fixture.outline.setIgnoreMouseEvents(false);
  QTest::mouseClick(fixture.outline.viewport(), Qt::LeftButton, {}, fixture.pointIn(0));
  EXPECT_EQ(fixture.listener.disabledPresses, 1);
  // The empty braces are the invalid parent index, meaning a top-level row.
  EXPECT_TRUE(fixture.outline.selectionModel()->isRowSelected(0, {}));
  EXPECT_NE(fixture.outline.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(FolderOutlineView, KeysGoToTheListenerFirstAndAreDroppedWithoutOne) {
  struct Case {
    const char* name;
    bool withListener;
    bool listenerHandles;
    int key;
    int currentRowAfter;
  };
  // The current row starts at 0, so Down gives 1 only when the list itself acts on the key. Tab
  // has its own case because Qt normally tries it for moving focus first.
  const Case cases[] = {
      {"no listener: dropped", false, false, Qt::Key_Down, 0},
      {"listener declines: the list moves", true, false, Qt::Key_Down, 1},
      {"listener handles: the list stays", true, true, Qt::Key_Down, 0},
      {"tab, handled", true, true, Qt::Key_Tab, 0},
  };
  for (const Case& c : cases) {
    HoverOutline fixture;
    fixture.outline.setCurrentIndex(fixture.model->index(0, 0));
    fixture.listener.handlesKeys = c.listenerHandles;
    if (!c.withListener) fixture.outline.setListener(nullptr);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    // Keys are sent to the outline itself, while mouse and wheel events go to its viewport.
    QCoreApplication::sendEvent(&fixture.outline, &press);
    EXPECT_EQ(fixture.outline.currentIndex().row(), c.currentRowAfter) << c.name;
    EXPECT_EQ(fixture.listener.keys, c.withListener ? std::vector<int>{c.key} : std::vector<int>{}) << c.name;
  }
}

}  // namespace
