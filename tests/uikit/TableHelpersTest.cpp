/*
 * Tests the table helpers: hover tracking over rows, a table the wheel does not scroll, and the
 * registry that keeps cell objects per table under their class names. The hover tests share
 * FlatTable, which sends move and leave events straight to the table's viewport; they then read
 * the hovered row and the change signals from a HoverableTableRowView attached to that table. The
 * registry tests use the cell classes below, whose meta-objects come from the moc output included
 * at the end.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "WidgetTestSupport.h"
#include "uikit/HoverableTableRowView.h"
#include "uikit/NotScrollableTableView.h"
#include "uikit/TableViewCells.h"

// Cell classes as a table registers them.
class WantedTestCell : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Q_INVOKABLE lets the class's QMetaObject call this constructor, so a cell can be made from
  // staticMetaObject alone.
  Q_INVOKABLE explicit WantedTestCell(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
};

class OtherTestCell : public QStyledItemDelegate {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit OtherTestCell(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
};

class UnregistrableTestCell : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Without Q_INVOKABLE the QMetaObject has no constructor to call, so registering this class by
  // its staticMetaObject yields no cell.
  explicit UnregistrableTestCell(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
};

namespace {

// A flat table of `rows` rows in an active window.
struct FlatTable {
  explicit FlatTable(int rows) {
    for (int row = 0; row < rows; ++row) model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(row)));
    table = new NotScrollableTableView(window.get());
    table->setRootIsDecorated(false);
    table->setHeaderHidden(true);
    table->setUniformRowHeights(true);
    table->setModel(&model);
    table->setGeometry(0, 0, 200, 100);
    table->show();
    window.activate();
  }
  QPoint rowPoint(int row) const {
    // visualRect answers in viewport coordinates, the ones moveTo expects.
    return table->visualRect(model.index(row, 0)).center();
  }
  void moveTo(const QPoint& point) {
    // The event goes to the viewport directly, so it arrives even when the window is not active,
    // and the real pointer stays where it is.
    QMouseEvent move(QEvent::MouseMove, QPointF(point), table->viewport()->mapToGlobal(QPointF(point)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &move);
  }
  void leave() {
    QEvent leaveEvent(QEvent::Leave);
    QCoreApplication::sendEvent(table->viewport(), &leaveEvent);
  }

  // Members are destroyed in reverse order: the model goes before the window that owns the table.
  // An item view lets go of a model that is destroyed.
  ShownWindow window;
  QStandardItemModel model;
  NotScrollableTableView* table = nullptr;
};

TEST(HoverableTableRowView, FollowsThePointerAcrossRowsAndReportsEachChangeOnce) {
  FlatTable fixture(20);
  HoverableTableRowView hover(*fixture.table);
  QSignalSpy changes(&hover, &HoverableTableRowView::hoveredRowChanged);

  fixture.moveTo(fixture.rowPoint(1));
  // Still inside row 1, so this second move must add no change signal.
  fixture.moveTo(fixture.rowPoint(1) + QPoint(5, 1));
  EXPECT_TRUE(hover.isHovered(1));
  fixture.moveTo(fixture.rowPoint(2));
  EXPECT_TRUE(hover.isHovered(2));
  EXPECT_FALSE(hover.isHovered(1));
  fixture.leave();
  EXPECT_EQ(hover.hoveredRow(), -1);

  // Four events, three changes: row 1, row 2 and -1 for no row.
  ASSERT_EQ(changes.count(), 3);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 1);
  EXPECT_EQ(changes.at(1).at(0).toInt(), 2);
  EXPECT_EQ(changes.at(2).at(0).toInt(), -1);
}

TEST(HoverableTableRowView, CountsMovesOnlyInTheActiveWindowButLeavingAlways) {
  FlatTable fixture(5);
  HoverableTableRowView hover(*fixture.table);
  fixture.moveTo(fixture.rowPoint(0));
  ASSERT_TRUE(hover.isHovered(0));
  // The returned window has to stay alive, as destroying it could make the table's window active
  // again.
  auto other = activateOtherWindow();
  fixture.moveTo(fixture.rowPoint(1));
  EXPECT_TRUE(hover.isHovered(0));
  fixture.leave();
  EXPECT_EQ(hover.hoveredRow(), -1);
}

TEST(HoverableTableRowView, ARowOutsideTheVisibleViewportIsNotHoveredAtTheNextUpdate) {
  FlatTable fixture(20);
  HoverableTableRowView hover(*fixture.table);
  QSignalSpy changes(&hover, &HoverableTableRowView::hoveredRowChanged);
  placePointer(fixture.table->viewport()->mapToGlobal(fixture.rowPoint(1)));
  // The row is looked up from the pointer's position here, with no move event sent by the test.
  // The second call finds the same row and must not report it again.
  hover.updateTrackingAreas();
  hover.updateTrackingAreas();
  EXPECT_TRUE(hover.isHovered(1));
  EXPECT_EQ(changes.count(), 1);
  // Below the viewport, over a row laid out beyond its visible part.
  placePointer(fixture.table->viewport()->mapToGlobal(QPoint(10, fixture.table->viewport()->height() + 5)));
  hover.updateTrackingAreas();
  EXPECT_EQ(hover.hoveredRow(), -1);
}

TEST(NotScrollableTableView, TheWheelMovesNeitherTheTableNorItsScrollArea) {
  QStandardItemModel model;
  for (int row = 0; row < 100; ++row) model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(row)));
  QScrollArea area;
  auto* content = new QWidget;
  content->resize(300, 2000);
  auto* table = new NotScrollableTableView(content);
  table->setModel(&model);
  table->setGeometry(0, 0, 300, 150);
  // The area takes ownership of the content and with it the table. Declared after the model, it is
  // destroyed first.
  area.setWidget(content);
  area.resize(320, 200);
  area.show();
  // Both bars start above zero with room below, so a turn that got through would show.
  table->verticalScrollBar()->setValue(3);
  area.verticalScrollBar()->setValue(10);

  QWheelEvent wheel(QPointF(10, 10), table->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // A wheel event that a widget ignores is passed to its parent, so the outer area is checked as
  // well as the table.
  QCoreApplication::sendEvent(table->viewport(), &wheel);
  EXPECT_EQ(table->verticalScrollBar()->value(), 3);
  EXPECT_EQ(area.verticalScrollBar()->value(), 10);
}

TEST(TableViewCells, MakesRegisteredCellsOfTheirOwnClassOnly) {
  QTreeView table;
  EXPECT_EQ(TableViewCells::identifier(WantedTestCell::staticMetaObject), QStringLiteral("WantedTestCell"));

  // Nothing registered: none, then a fresh cell under the class's name.
  EXPECT_EQ(TableViewCells::makeView<WantedTestCell>(table), nullptr);
  WantedTestCell* created = TableViewCells::makeOrCreateView<WantedTestCell>(table);
  ASSERT_NE(created, nullptr);
  // Creating also registers: the later lookup gives back the same object.
  EXPECT_EQ(TableViewCells::makeView<WantedTestCell>(table), created);

  // A cell of another class under the identifier is not handed out.
  QTreeView other;
  TableViewCells::registerCell(other, QStringLiteral("WantedTestCell"), new OtherTestCell);
  EXPECT_EQ(TableViewCells::makeView<WantedTestCell>(other), nullptr);
  WantedTestCell* fresh = TableViewCells::makeOrCreateView<WantedTestCell>(other);
  ASSERT_NE(fresh, nullptr);
  // The fresh cell has taken the identifier over from the one of the wrong class.
  EXPECT_EQ(TableViewCells::registeredCell(other, QStringLiteral("WantedTestCell")), fresh);
}

TEST(TableViewCells, RegistersClassesInOrderAndLeavesUnmakableOnesEmpty) {
  QTreeView table;
  // The third class has no invokable constructor, so its lookup finds nothing, while the two
  // listed before it are still registered.
  TableViewCells::registerCellNibs(table, {&WantedTestCell::staticMetaObject, &OtherTestCell::staticMetaObject,
                                           &UnregistrableTestCell::staticMetaObject});
  EXPECT_NE(TableViewCells::makeView<WantedTestCell>(table), nullptr);
  EXPECT_NE(TableViewCells::makeView<OtherTestCell>(table), nullptr);
  EXPECT_EQ(TableViewCells::makeView<UnregistrableTestCell>(table), nullptr);
  // Registering again replaces the cell; none removes it.
  WantedTestCell* first = TableViewCells::makeView<WantedTestCell>(table);
  TableViewCells::registerCellNibs(table, {&WantedTestCell::staticMetaObject});
  EXPECT_NE(TableViewCells::makeView<WantedTestCell>(table), first);
  TableViewCells::registerCell(table, QStringLiteral("OtherTestCell"), nullptr);
  EXPECT_EQ(TableViewCells::makeView<OtherTestCell>(table), nullptr);
}

}  // namespace

#include "TableHelpersTest.moc"
