#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScannedSmallTree.h"
#include "ShownMainNib.h"
#include "TempDir.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "diagram/SectorItem.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "lists/FileCellView.h"
#include "lists/FolderOutlineView.h"
#include "lists/ListMetrics.h"
#include "lists/OutlineColumnsController.h"
#include "lists/OutlineFileCellView.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/OutlineListItem.h"
#include "lists/OutlineListModel.h"
#include "scan/FolderSystemItem.h"
#include "selected/DoCollectionController.h"
#include "shell/MainWindowContent.h"
#include "shell/MainWindowLayout.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/VolumeItemCellView.h"
#include "shell/VolumesTableController.h"
#include "shell/VolumesTableView.h"

namespace {

// The last component of an item's path, for messages.
std::string nameOf(const FileSystemItem* item) {
  if (!item) return "<none>";
  const QByteArray path = item->getFullPath();
  return path.mid(path.lastIndexOf('/') + 1).toStdString();
}

// The whole main window over a scanned temporary tree:
//   Music/song.mp3, Photos/{2019/a.jpg, 2020/b.jpg, c.jpg},
//   Videos/{clips/{one.mp4, two.mp4}, raw/take.mov, trailer.mp4}, notes.txt
class MainWindowBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_.show();
    for (const char* folder : {"Music", "Photos", "Photos/2019", "Photos/2020", "Videos", "Videos/clips", "Videos/raw"})
      dir_.makeDir(folder);
    const std::pair<const char*, int> files[] = {
        {"Music/song.mp3", 15},
        {"Photos/2019/a.jpg", 40},
        {"Photos/2020/b.jpg", 30},
        {"Photos/c.jpg", 10},
        {"Videos/clips/one.mp4", 60},
        {"Videos/clips/two.mp4", 30},
        {"Videos/raw/take.mov", 20},
        {"Videos/trailer.mp4", 50},
        {"notes.txt", 2},
    };
    for (const auto& [name, blocks] : files) ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir_.file(name), blocks));
    processEventsFor(20);
    bool ended = false;
    NotificationObserverScope observers;
    observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
    nib().treeController()->doScanFolder(QByteArray::fromStdString(dir_.path()));
    ASSERT_TRUE(processEventsUntil(
        [&] { return ended && !nib().treeController()->isProcessing() && !nib().rightPane()->isAnimating(); },
        60000));
    processEventsFor(20);
    ASSERT_EQ(nib().rightPane()->selectedSegment(), 0) << "the folder browser shows";
    ASSERT_GE(browser().numberOfColumns(), 1);
  }

  MainNib& nib() { return *shown_.nib; }
  AppMainWindow& window() { return nib().window(); }
  MainWindowContent& content() { return *window().findChild<MainWindowContent*>(); }
  OutlineColumnsController& browser() { return *nib().rightPane()->outlineBrowser(); }
  OutlineListConrtoller& column(int index) { return *browser().columns().at(index); }

  void resizeTo(QSize size) {
    window().setMinimumSize(1, 1);
    window().resize(size);
    processEventsFor(30);
  }

  // The row of the item called `name` in the column, or -1.
  static int rowNamed(OutlineListConrtoller& column, const std::string& name) {
    for (int row = 0; row < column.model().rowCount(); ++row) {
      if (nameOf(column.model().rowItem(row)->systemItem()) == name) return row;
    }
    return -1;
  }
  // The user clicks the row called `name` in the column, on its name.
  void clickRow(int index, const std::string& name) {
    OutlineListConrtoller& target = column(index);
    const int row = rowNamed(target, name);
    ASSERT_GE(row, 0) << name << " in column " << index;
    target.outlineView()->scrollTo(target.model().index(row, 0));
    const QRect cell = target.outlineView()->visualRect(target.model().index(row, 0));
    QTest::mouseClick(target.outlineView()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 70, cell.center().y()));
    processEventsFor(30);
  }

  // Waits until the diagram has drilled and the pane has followed.
  void waitForTheDiagram() {
    const auto& diagram = nib().radialController();
    ASSERT_TRUE(processEventsUntil([&] { return !diagram->isRDAnimating() && !diagram->isDrillAnimating(); }));
    processEventsFor(50);
  }
  // The user clicks the middle of the item's segment on the diagram, once
  // the diagram stands still: a click during its animation is dropped.
  void clickSegment(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(waitForTheDiagram());
    const auto& diagram = nib().radialController();
    FileSystemItem* item = nullptr;
    for (OutlineListConrtoller* open : browser().columns()) {
      const int row = rowNamed(*open, name);
      if (row >= 0) item = open->model().rowItem(row)->systemItem();
    }
    ASSERT_NE(item, nullptr) << name << " is in no column";
    SectorItem sector;
    ASSERT_TRUE(diagram->fillSectorItem(sector, DiagramObject::forItem(item))) << name << " has no segment";
    const RingGeometry& rings = diagram->geometry();
    const double radius = (rings.radiusAt(sector.m_nSubLevel() - 1) + rings.radiusAt(sector.m_nSubLevel())) / 2.0;
    // From the segment's start on to where the next item begins.
    double end = sector.m_dSkAngle();
    while (end < 1.0 && diagram->getItemByPoint(rings.pointAt(radius, end + 0.002)).object.item() == item) end += 0.002;
    const QPointF middle = rings.pointAt(radius, (sector.m_dSkAngle() + end) / 2.0);
    ASSERT_EQ(diagram->getItemByPoint(middle).object.item(), item);
    QTest::mouseClick(content().radialView(), Qt::LeftButton, {}, middle.toPoint());
    waitForTheDiagram();
  }
  void clickDiagramCentre() {
    ASSERT_NO_FATAL_FAILURE(waitForTheDiagram());
    QTest::mouseClick(content().radialView(), Qt::LeftButton, {}, nib().radialController()->geometry().center().toPoint());
    waitForTheDiagram();
  }

  // Every column but the last highlights exactly the folder the column after
  // it shows; empty when so, else what differs.
  std::string picksOutOfStep() {
    std::ostringstream problems;
    const std::vector<OutlineListConrtoller*>& columns = browser().columns();
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
      FolderSystemItem* next = OutlineColumnsController::folderOf(*columns[i + 1]);
      if (!next) continue;  // blanked after the focus moved left
      const std::vector<FileSystemItem*> picked = columns[i]->selectedSystemItems(false).value_or(std::vector<FileSystemItem*>{});
      if (picked.size() != 1 || picked.front() != next) {
        problems << "column " << i << " highlights";
        for (const FileSystemItem* item : picked) problems << " " << nameOf(item);
        problems << " beside " << nameOf(next) << "'s column; ";
      }
    }
    return problems.str();
  }
  // What the pane shows of the strip: every column and the preview that
  // come into sight stand whole, no room wider than a quarter column is left
  // empty, and `wholeColumns` columns show; empty when so.
  std::string cutOrEmpty(int wholeColumns, bool preview) {
    std::ostringstream problems;
    const QScrollArea& strip = *browser().scrollView();
    const QRect shown(strip.horizontalScrollBar()->value(), 0, strip.viewport()->width(), 1);
    const int column = browser().stripColumnWidth();
    if (column < ListMetrics::columnMinimumWidth()) problems << "columns " << column << " wide; ";
    std::vector<std::pair<std::string, QRect>> parts;
    for (size_t i = 0; i < browser().columns().size(); ++i) {
      if (browser().columns()[i]->isVisible()) parts.emplace_back("column " + std::to_string(i), browser().columns()[i]->geometry());
    }
    if (browser().previewView()->isVisible()) parts.emplace_back("preview", browser().previewView()->geometry());
    if (browser().previewView()->isVisible() != preview) problems << "the preview " << (preview ? "hides" : "shows") << "; ";
    int whole = 0;
    int coveredTo = shown.left();
    for (const auto& [name, rect] : parts) {
      const int left = std::max(rect.left(), shown.left());
      const int right = std::min(rect.right(), shown.right());
      if (left > right) continue;
      if (rect.left() < shown.left() || rect.right() > shown.right()) {
        problems << name << " at " << rect.left() << ".." << rect.right() << " is cut by " << shown.left() << ".."
                 << shown.right() << "; ";
      } else if (name != "preview") {
        ++whole;
      }
      if (left - coveredTo > column / 4) problems << left - coveredTo << " px empty before " << name << "; ";
      coveredTo = std::max(coveredTo, right + 1);
    }
    if (shown.right() + 1 - coveredTo > column / 4) problems << shown.right() + 1 - coveredTo << " px empty at the end; ";
    if (whole != wholeColumns) problems << whole << " whole columns; ";
    return problems.str();
  }
  // The user clicks the row called `name` in the column with Ctrl held,
  // taking it out of the selection.
  void ctrlClickRow(int index, const std::string& name) {
    OutlineListConrtoller& target = column(index);
    const int row = rowNamed(target, name);
    ASSERT_GE(row, 0) << name << " in column " << index;
    const QRect cell = target.outlineView()->visualRect(target.model().index(row, 0));
    QTest::mouseClick(target.outlineView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(cell.left() + 70, cell.center().y()));
    processEventsFor(30);
  }

  std::vector<std::string> shownFolders() {
    std::vector<std::string> names;
    for (OutlineListConrtoller* open : browser().columns()) names.push_back(nameOf(OutlineColumnsController::folderOf(*open)));
    return names;
  }

  ShownMainNib shown_;
  TempDir dir_;
};

// Into a folder through the browser, then through the diagram, deeper in
// the browser and out again at the diagram's centre: at every step each
// column highlights the folder whose content the next column lists.
TEST_F(MainWindowBrowser, AfterEveryDrillEachColumnHighlightsTheFolderTheNextOneLists) {
  const std::string top = nameOf(browser().rootItem());
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string deepest;
  };
  const Step steps[] = {
      {"Photos clicked in the first column", [&] { clickRow(0, "Photos"); }, "Photos"},
      {"the Videos segment clicked", [&] { clickSegment("Videos"); }, "Videos"},
      {"clips clicked in the browser", [&] { clickRow(1, "clips"); }, "clips"},
      {"the diagram's centre clicked", [&] { clickDiagramCentre(); }, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(step.act());
    const std::vector<std::string> shown = shownFolders();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), top);
    if (!step.deepest.empty()) {
      EXPECT_EQ(shown.back(), step.deepest);
    }
    EXPECT_EQ(picksOutOfStep(), "");
  }
  EXPECT_EQ(browser().rootItem()->getFullPath(), QByteArray::fromStdString(dir_.path())) << "the centre drills out";
}

// At the least size, a smaller one and the default, three columns deep: the
// pane shows two whole columns, or the last one with the preview beside it,
// before and after the preview closes, and leaves no room empty.
TEST_F(MainWindowBrowser, AtEverySizeThePaneShowsWholeColumnsAndNoEmptyRoom) {
  for (const QSize size : {MainWindowLayout::minimumSize(), QSize(1100, 720), MainWindowLayout::defaultSize()}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    clickRow(0, "Videos");
    clickRow(1, "clips");
    ASSERT_EQ(shownFolders(), (std::vector<std::string>{nameOf(browser().rootItem()), "Videos", "clips"}));
    EXPECT_EQ(cutOrEmpty(2, false), "") << "a folder picked";

    clickRow(2, "one.mp4");
    EXPECT_EQ(cutOrEmpty(1, true), "") << "a file previewed";

    ctrlClickRow(2, "one.mp4");
    EXPECT_EQ(cutOrEmpty(2, false), "") << "once the preview closed";

    // The window changes size under the preview, then it closes.
    clickRow(2, "two.mp4");
    resizeTo(size + QSize(37, 0));
    resizeTo(size);
    EXPECT_EQ(cutOrEmpty(1, true), "") << "a file previewed, the window resized";
    ctrlClickRow(2, "two.mp4");
    EXPECT_EQ(cutOrEmpty(2, false), "") << "once the preview closed after the resize";
  }
}

// Drilled in the diagram while the biggest files show, the folder columns
// come back on the current folder: Ctrl+1 shows its column whole.
TEST_F(MainWindowBrowser, FoldersOutlineAfterDrillingFromTheBiggestFilesShowsTheCurrentFolder) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QTest::keyClick(&window(), Qt::Key_2, Qt::ControlModifier);
  processEventsFor(30);
  ASSERT_EQ(nib().rightPane()->selectedSegment(), 1);
  resizeTo(MainWindowLayout::minimumSize());
  ASSERT_NO_FATAL_FAILURE(clickSegment("Videos"));
  ASSERT_NO_FATAL_FAILURE(clickSegment("clips"));
  ASSERT_EQ(nameOf(browser().rootItem()), "clips");

  QTest::keyClick(&window(), Qt::Key_1, Qt::ControlModifier);
  processEventsFor(50);
  ASSERT_EQ(nib().rightPane()->selectedSegment(), 0);
  ASSERT_EQ(shownFolders().back(), "clips");
  const QScrollArea& strip = *browser().scrollView();
  const int shownLeft = strip.horizontalScrollBar()->value();
  const int shownRight = shownLeft + strip.viewport()->width() - 1;
  const QRect current = browser().columns().back()->geometry();
  EXPECT_TRUE(current.left() >= shownLeft && current.right() <= shownRight)
      << "the current folder's column at " << current.left() << ".." << current.right() << ", the strip shows "
      << shownLeft << ".." << shownRight;
}

// File ▸ Scan (Ctrl+R) scans the folder again, and the browser keeps the
// columns the user had open: each folder still there is listed again from
// the new scan, picked in the column before it; a folder gone since opens
// no column, and the columns above it stay.
TEST_F(MainWindowBrowser, ScanningAgainKeepsTheOpenColumnsThatStillExist) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  const std::string top = nameOf(browser().rootItem());
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, {top, "Videos", "clips"}},
      {"clips removed", [&] { TempDir::removeTree(dir_.file("Videos/clips")); }, {top, "Videos"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clickRow(0, "Videos");
    clickRow(1, "clips");
    ASSERT_EQ(shownFolders(), (std::vector<std::string>{top, "Videos", "clips"}));
    FolderSystemItem* before = browser().rootItem();
    c.meanwhile();

    bool ended = false;
    NotificationObserverScope observers;
    observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_R,
                    Qt::ControlModifier);
    ASSERT_TRUE(processEventsUntil(
        [&] { return ended && !nib().treeController()->isProcessing() && !nib().rightPane()->isAnimating(); },
        60000));
    processEventsFor(50);

    ASSERT_NE(browser().rootItem(), before) << "no new scan";
    EXPECT_EQ(shownFolders(), c.after);
    EXPECT_EQ(picksOutOfStep(), "");
    for (OutlineListConrtoller* open : browser().columns()) {
      const FolderSystemItem* folder = OutlineColumnsController::folderOf(*open);
      EXPECT_TRUE(folder && folder->getTopParent() == browser().rootItem()) << nameOf(folder) << " of the old tree";
    }
  }
}

// The same tree with a folder of a thousand files.
class MainWindowBrowserOverManyFiles : public MainWindowBrowser {
 protected:
  void SetUp() override {
    dir_.makeDir("Many");
    for (int i = 1000; i < 2000; ++i) {
      ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir_.file("Many/file " + std::to_string(i)), 1));
    }
    MainWindowBrowser::SetUp();
  }
};

// With every row of a long list selected, a click on one row's tick box
// collects that item and leaves the list where it was scrolled: a folder
// column of a thousand files, and the hundred biggest files.
TEST_F(MainWindowBrowserOverManyFiles, ATickBoxAmongManySelectedRowsLeavesTheListWhereItWas) {
  struct Case {
    const char* name;
    // Shows the list and answers its view, its number of rows and the item
    // and tick box of a row.
    std::function<QAbstractItemView*()> open;
    int rows;
    std::function<FileSystemItem*(int row)> item;
    std::function<QRect(const QRect& cell)> box;
  };
  const Case cases[] = {
      {"a folder column",
       [&]() -> QAbstractItemView* {
         clickRow(0, "Many");
         return column(1).outlineView();
       },
       1000, [&](int row) { return column(1).model().rowItem(row)->systemItem(); },
       [](const QRect& cell) { return OutlineFileCellView::accessoryRect(cell); }},
      {"the biggest files",
       [&]() -> QAbstractItemView* {
         QTest::keyClick(&window(), Qt::Key_2, Qt::ControlModifier);
         processEventsFor(30);
         return nib().rightPane()->biggestList()->tableView();
       },
       100, [&](int row) { return nib().rightPane()->biggestList()->displayFiles().at(static_cast<size_t>(row)); },
       [](const QRect& cell) { return FileCellView::accessoryRect(cell); }},
  };
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAbstractItemView* list = c.open();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->model()->rowCount(), c.rows);
    QWidget* rows = list->viewport();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(first.left() + 70, first.center().y()));
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    processEventsFor(30);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), c.rows);
    QScrollBar& bar = *list->verticalScrollBar();
    bar.setValue(bar.maximum() / 2);
    processEventsFor(30);
    const int scrolled = bar.value();
    ASSERT_GT(scrolled, 0);

    const QModelIndex middle = list->indexAt(rows->rect().center());
    ASSERT_TRUE(middle.isValid());
    FileSystemItem* ticked = c.item(middle.row());
    ASSERT_FALSE(ticked->isCollected());
    QTest::mouseClick(rows, Qt::LeftButton, {}, c.box(list->visualRect(middle)).center());
    processEventsFor(50);
    EXPECT_TRUE(ticked->isCollected());
    int collected = 0;
    for (int row = 0; row < c.rows; ++row) collected += c.item(row)->isCollected();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(bar.value(), scrolled) << "the list jumped";
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), c.rows);
    // The next case starts with nothing collected.
    nib().collection()->removeFromCollectionItem(ticked);
    processEventsFor(30);
    ASSERT_FALSE(ticked->isCollected());
  }
}

// The item of the first row a column shows, or null.
FileSystemItem* firstVisibleItem(OutlineListConrtoller& column) {
  const QModelIndex first = column.outlineView()->indexAt(QPoint(1, 1));
  return first.isValid() ? column.model().rowItem(first.row())->systemItem() : nullptr;
}

// A scan again, by Ctrl+R or by the round arrow of the folder's sidebar row,
// keeps the column the user had open and her place in it: the column of a
// thousand files scrolled to its 229th row comes back with that row first.
TEST_F(MainWindowBrowserOverManyFiles, ScanningAgainKeepsThePlaceInTheOpenColumn) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  const QByteArray scanned = QByteArray::fromStdString(dir_.path());
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Ctrl+R",
       [&] {
         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_R,
                         Qt::ControlModifier);
       }},
      {"the round arrow",
       [&] {
         VolumesTableController& sidebar = *nib().volumesController();
         for (int row = 0; row < sidebar.getTableView()->rowCount(); ++row) {
           const auto item = sidebar.getItemByRow(row);
           if (!item || item->getPathBytes() != scanned) continue;
           auto* cell = dynamic_cast<VolumeItemCellView*>(sidebar.getTableView()->cellWidget(row, 0));
           if (cell) cell->actionBtn()->click();
         }
       }},
  };
  const std::string top = nameOf(browser().rootItem());
  for (const auto& [way, scanAgain] : ways) {
    SCOPED_TRACE(way);
    clickRow(0, "Many");
    ASSERT_EQ(shownFolders(), (std::vector<std::string>{top, "Many"}));
    FolderOutlineView& rows = *column(1).outlineView();
    rows.scrollTo(column(1).model().index(228, 0), QAbstractItemView::PositionAtTop);
    processEventsFor(30);
    const std::string first = nameOf(firstVisibleItem(column(1)));
    ASSERT_EQ(first, nameOf(column(1).model().rowItem(228)->systemItem()));
    FolderSystemItem* before = browser().rootItem();

    bool ended = false;
    NotificationObserverScope observers;
    observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
    scanAgain();
    ASSERT_TRUE(processEventsUntil(
        [&] { return ended && !nib().treeController()->isProcessing() && !nib().rightPane()->isAnimating(); },
        60000));
    processEventsFor(50);

    ASSERT_NE(browser().rootItem(), before) << "no new scan";
    ASSERT_EQ(shownFolders(), (std::vector<std::string>{top, "Many"}));
    EXPECT_EQ(nameOf(firstVisibleItem(column(1))), first);
    EXPECT_EQ(picksOutOfStep(), "");
  }
}

}  // namespace
