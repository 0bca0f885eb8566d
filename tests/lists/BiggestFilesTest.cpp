/*
 * Drives the list of biggest files inside a shown window, mostly over small trees built by hand
 * and once over a real walk of a temporary folder. Files reach it in two ways: updateWithItem
 * shows the files of a tree, and the scan object takes them one by one and shares its list while
 * the shown root is the scanned one. Recording versions of the diagram, the collection and the
 * preview keep the calls they receive, and the tests compare those. Some results arrive through
 * the event loop, so tests let it run before they look.
 */
#include <gtest/gtest.h>

#include <set>

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "appstyle/StyledLineLabel.h"
#include "foundation/ObservableBoolean.h"
#include "foundation/PathListCodec.h"
#include "foundation/RateDialog.h"
#include "lists/BiggestFilesDiagram.h"
#include "lists/BiggestFilesModel.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "lists/FileCellView.h"
#include "lists/FileContextMenuContoller.h"
#include "lists/FileTypeCache.h"
#include "lists/ListMetrics.h"
#include "lists/ListsCollection.h"
#include "lists/SelectionPreview.h"
#include "lists/SelectionPreviewPanel.h"
#include "lists/WorkspaceIcons.h"
#include "runtime/NotificationCenter.h"
#include "scan/BiggestFilesController.h"
#include "scan/CModel.h"
#include "scan/ScanningInfoObserver.h"

namespace {

// Keeps the arguments of the calls that the tests look at. Drill-in, folder scans and the Quick
// Look calls that take a path are ignored and leave no trace. The stored item pointers belong to
// the test's tree.
struct BiggestRecordingDiagram : BiggestFilesDiagram {
  std::vector<FileSystemItem*> hilites, quickLooks, visibleQuickLooks;
  std::vector<std::vector<FileSystemItem*>> selections;
  std::vector<QList<QByteArray>> revealed, infos;
  int focusToMenu = 0;
  // The answer given to isSelectedScanningRoot; the drag test sets it to have a drag refused.
  bool scanningRoot = false;
  void setHiliteOnRadial(FileSystemItem* item) override { hilites.push_back(item); }
  void startDrillInAnumation(FolderSystemItem*) override {}
  void startScanFolder(const QByteArray&) override {}
  void openFileItemsInFinder(const QList<QByteArray>& paths) override { revealed.push_back(paths); }
  void openItemInfoInFinder(const QList<QByteArray>& paths) override { infos.push_back(paths); }
  void openQuickLookInFinder(FileSystemItem* item) override { quickLooks.push_back(item); }
  void openQuickLookInFinder(const QByteArray&) override {}
  void openQuickLookInFinderIfVisible(FileSystemItem* item) override { visibleQuickLooks.push_back(item); }
  void openQuickLookInFinderIfVisible(const QByteArray&) override {}
  void selectItems(const std::vector<FileSystemItem*>& items, const BiggestFilesController*) override {
    selections.push_back(items);
  }
  bool isSelectedScanningRoot() const override { return scanningRoot; }
  void moveFocusToMenu() override { ++focusToMenu; }
};

// Records requests without carrying them out: an item passed to addItemsToCollection does not
// become collected. Tests that need that state call setCollected on the item.
struct BiggestRecordingCollection : ListsCollection {
  std::vector<std::vector<FileSystemItem*>> added, trashed;
  std::vector<FileSystemItem*> removed;
  bool addItemsToCollection(const std::vector<FileSystemItem*>& items) override {
    added.push_back(items);
    return true;
  }
  void removeFromCollectionItem(FileSystemItem* item) override { removed.push_back(item); }
  void removeFromCollectionItems(const std::vector<FileSystemItem*>&) override {}
  void setIsDragging(bool) override {}
  void doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) override { trashed.push_back(items); }
  void doMoveFilesFromArray(const std::vector<FileSystemItem*>&) override {}
  void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>&) override {}
};

// The widget is a member of the preview, and its parentWidget() tells a test whether the list has
// placed the preview or taken it away.
struct BiggestRecordingPreview : SelectionPreview {
  QWidget widget;
  std::vector<std::vector<FileSystemItem*>> configured;
  QWidget* view() override { return &widget; }
  void configureWithItems(const std::vector<FileSystemItem*>& items) override { configured.push_back(items); }
};

// The list inside a shown host, as the pane places it.
struct BiggestHarness {
  QWidget host;
  // A child of host, which deletes it. Members declared later are destroyed first, so the harness
  // has let go of the diagram and the collection by then.
  BiggestFilesViewController* list = new BiggestFilesViewController(&host);
  std::shared_ptr<BiggestRecordingDiagram> diagram = std::make_shared<BiggestRecordingDiagram>();
  std::shared_ptr<BiggestRecordingCollection> collection = std::make_shared<BiggestRecordingCollection>();
  BiggestHarness() {
    host.resize(600, 500);
    list->resize(600, 500);
    list->setRadialController(diagram);
    list->setDoCollectionController(collection);
    host.show();
  }
  BiggestFilesController& scan() { return *list->scanObject(); }
  // A scan of `root` that has found each of its children.
  void scanChildrenOf(FolderSystemItem* root) {
    scan().InitScanning(root);
    // Adds the files in the order of the children and leaves the scan open; a test that needs it
    // finished calls StopScanning.
    for (FileSystemItem* item : root->childrenArray()) scan().tryAddtoScanArray(item, nullptr, false);
  }
  // Reads the list behind the table and not the table's model. Sizes can stand for files here
  // because biggestRoot gives each file a size of its own.
  std::vector<int> sizesShown() const {
    std::vector<int> sizes;
    for (FileSystemItem* item : list->displayFiles()) sizes.push_back(static_cast<int>(item->gettotalsize()));
    return sizes;
  }
};

// A root of files sized 1..count (in that order of arrival).
FolderSystemItem* biggestRoot(TreeFixture& fixture, int count, const char* path = "/scan") {
  FolderSystemItem* root = fixture.root(path);
  // The list shows the largest first, so row r holds size count - r: with a count of 4 the rows
  // read 4, 3, 2, 1.
  for (int index = 1; index <= count; ++index) fixture.file(root, "f" + std::to_string(index), index);
  TreeFixture::finish(root, false);
  return root;
}

}  // namespace

// ---------------------------------------------------------------- Live list

namespace {

// Rows checked against the tree at every refresh of a real scan.
class CheckingBiggestList : public BiggestFilesViewController {
 public:
  using BiggestFilesViewController::BiggestFilesViewController;
  // Must be set before the first refresh, which reads its children without a null check.
  FolderSystemItem* root = nullptr;
  int refreshes = 0;
  // Gathered during the walk and checked once after it, so one failing refresh does not hide how
  // the later ones went.
  std::vector<std::string> failures;
  void reloadDuringScan() override {
    // The base class refreshes first, so the rows read below are the ones this refresh put on the
    // table.
    BiggestFilesViewController::reloadDuringScan();
    ++refreshes;
    // The files attached so far (one flat folder).
    std::vector<FileSystemItem*> attached(root->childrenArray().begin(), root->childrenArray().end());
    // Works out the expected rows from the tree alone, without the list's own sorting: all files
    // attached so far, largest first, cut at a hundred.
    std::stable_sort(attached.begin(), attached.end(),
                     [](FileSystemItem* a, FileSystemItem* b) { return a->gettotalsize() > b->gettotalsize(); });
    if (attached.size() > 100) attached.resize(100);
    // Sizes: the walk's end sorts the folder, after which the tree no
    // longer tells the arrival order of equal sizes.
    std::vector<int64_t> shown, expected;
    for (int row = 0; row < model().rowCount(); ++row) shown.push_back(model().item(row)->gettotalsize());
    for (FileSystemItem* item : attached) expected.push_back(item->gettotalsize());
    // Comparing whole vectors also catches a wrong number of rows, such as a table still short of
    // a file that is already attached.
    if (shown != expected) failures.push_back("refresh " + std::to_string(refreshes));
  }
};

// Reserves real disk space for the whole length, so the file is not a sparse one with a length but
// no blocks. Returns void because ASSERT macros can only be used in such a function.
void allocateFile(const std::string& path, off_t bytes) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::posix_fallocate(fd, 0, bytes), 0);
  ::close(fd);
}

}  // namespace

TEST(BiggestFilesLive, EveryRefreshShowsTheHundredLargestAttachedSoFarAndTheEndKeepsThenRefills) {
  TempDir dir;
  // Distinct sizes, and runs of equal ones whose arrival order must hold.
  for (int blocks = 1; blocks <= 140; ++blocks) allocateFile(dir.path() + "/d" + std::to_string(blocks), blocks * 4096);
  // Adds twenty files of 60 blocks and twenty of 100 to d60 and d100, so each of these sizes
  // occurs 21 times. Of the 180 files the hundred largest are 40 above 100 blocks, the 21 of 100
  // and the 39 from 99 down to 61, which puts the cut right before the run of 60.
  for (int index = 0; index < 40; ++index) {
    allocateFile(dir.path() + "/t" + std::to_string(index), (index % 2 ? 100 : 60) * 4096);
  }
  QWidget host;
  auto* list = new CheckingBiggestList(&host);
  host.show();
  CModel model;
  model.setAttachInterval(std::chrono::milliseconds(1));
  FolderSystemItem* root = model.StartWalkWithPath(QByteArray::fromStdString(dir.path()), 0, list->scanObject());
  // Set before the test returns to the event loop, so a refresh delivered by the loop finds the
  // root in place.
  list->root = root;
  list->scanObject()->InitScanning(root);
  list->updateWithItem(root);
  bool ended = false;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
  ASSERT_TRUE(processEventsUntil([&] { return ended; }, 60000));
  // On a busy machine the walk may end before the first refresh is due.
  processEventsUntil([&] { return list->refreshes >= 1; });
  // Lets refreshes that are still due run, so that the list copied below is the settled one.
  processEventsFor(30);
  EXPECT_GE(list->refreshes, 1);
  EXPECT_TRUE(list->failures.empty()) << list->failures.front();
  // Taken as a copy, because displayFiles refers to the live list, which the steps below may
  // change.
  const std::vector<FileSystemItem*> atEnd = list->displayFiles();
  ASSERT_EQ(atEnd.size(), 100u);

  list->scanObject()->StopScanning();
  EXPECT_EQ(list->displayFiles(), atEnd) << "the end of the scan leaves the list on screen";
  // Fills the list again from the tree. Only sizes are compared afterwards, since files of equal
  // size may come back in another order.
  list->updateWithItem(root);
  ASSERT_EQ(list->displayFiles().size(), 100u);
  for (size_t row = 0; row < 100; ++row) {
    EXPECT_EQ(list->displayFiles()[row]->gettotalsize(), atEnd[row]->gettotalsize()) << row;
  }
  EXPECT_EQ(list->model().rowCount(), 100);
}

TEST(BiggestFilesLive, TheSelectionFollowsItsNeighbourWhileLargerFilesArrive) {
  struct Case {
    const char* name;
    int selected;
    int expected;  // row selected after the refresh, by the items' sizes
  };
  // 100 files sized 1..100 shown largest first: row r holds size 100 - r.
  // Two files of 1000 and 999 arrive.
  const Case cases[] = {
      {"row 0 keeps index 0: the new largest", 0, 0},
      {"row 5 follows the item that was above it (size 96) and lands below it", 5, 7},
      {"anchor on the last row: the last row", 99, 99},
  };
  for (const Case& c : cases) {
    TreeFixture fixture;
    FolderSystemItem* root = biggestRoot(fixture, 100);
    BiggestHarness harness;
    harness.scanChildrenOf(root);
    harness.list->updateWithItem(root);
    harness.list->selectRows({c.selected});
    for (int64_t size : {1000, 999}) {
      harness.scan().tryAddtoScanArray(fixture.file(root, "n" + std::to_string(size), size), nullptr, false);
    }
    // After the refresh the rows read 1000, 999, 100 down to 3. Size 96 has moved from row 4 to
    // row 6, so the selection from row 5 lands on row 7, where size 95 now is. Sizes 2 and 1 have
    // fallen off the end, so row 99 stays selected but holds size 3.
    harness.scan().doUpdateTableByScanning();
    EXPECT_EQ(harness.list->selectedRowIndexes(), std::vector<int>{c.expected}) << c.name;
    // No anchor may be left behind once the refresh has placed the selection.
    EXPECT_EQ(harness.list->selectionAnchor(), nullptr) << c.name;
  }
}

// The rows' types are matched on the pool before the refresh: the refresh
// runs on the main thread once they are known, and each row's icon is the one
// a fresh match of its name gives.
TEST(BiggestFilesLive, TheRowsInViewAreTypedBeforeTheRefreshAsAFreshMatchTypesThem) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/typed");
  // No other test here uses these names. The type cache is shared by the whole process, so a name
  // typed earlier would count as known before the preparation had run.
  const char* names[] = {"prep-a.tar.gz", "prep-b.JPEG", "prep-c.txt", "prep-d", "prep-e.pdf", "prep-f.zzqq"};
  int size = 100;
  for (const char* name : names) fixture.file(root, name, size--);
  TreeFixture::finish(root, false);
  BiggestHarness harness;
  harness.scanChildrenOf(root);
  harness.list->updateWithItem(root);

  bool refreshed = false, allKnown = false, onMainThread = false;
  // The flags are taken inside the callback, at the moment the refresh would run. Asked later, the
  // cache could know the types even if the callback had come too early.
  harness.list->prepareDuringScan([&] {
    refreshed = true;
    onMainThread = QThread::currentThread() == qApp->thread();
    allKnown = std::all_of(std::begin(names), std::end(names),
                           [](const char* name) { return FileTypeCache::shared().knows(QString::fromLatin1(name)); });
  });
  ASSERT_TRUE(processEventsUntil([&] { return refreshed; }));
  EXPECT_TRUE(onMainThread);
  EXPECT_TRUE(allKnown);
  const QMimeDatabase database;
  for (const char* name : names) {
    const QMimeType fresh = database.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension);
    EXPECT_EQ(FileTypeCache::shared().typeNameFor(QString::fromLatin1(name)), fresh.name()) << name;
    const QIcon themed = QIcon::fromTheme(fresh.iconName());
    // The icon theme of the machine may lack an icon for the type; fromTheme then gives a null
    // icon and there is nothing to compare.
    if (!themed.isNull()) {
      EXPECT_EQ(WorkspaceIcons::iconForFileName(QString::fromLatin1(name)).name(), themed.name()) << name;
    }
  }
}

TEST(BiggestFilesLive, AShrunkListSelectsItsLastRow) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 10);
  BiggestHarness harness;
  harness.scanChildrenOf(root);
  harness.list->updateWithItem(root);
  harness.list->selectRows({7, 8});
  // Shortens the list that the table shares with the scan from ten files to three. The selected
  // rows 7 and 8 no longer exist, so the reload falls back to the last row, 2.
  harness.scan().scanningList()->resize(3);
  harness.list->reloadTableWithSaveSelection(true);
  EXPECT_EQ(harness.list->selectedRowIndexes(), std::vector<int>{2});
}

// The refresh paints the rows at the width the table settles at: a list that
// starts or stops overflowing brings or takes the scroll bar within the
// reload, not at a later turn of the event loop that paints the rows again.
TEST(BiggestFilesLive, AReloadThatBringsOrTakesTheScrollBarSettlesTheColumnAtOnce) {
  struct Case {
    int before, after;
  };
  for (const Case c : {Case{3, 30}, Case{30, 3}}) {
    TreeFixture fixture;
    FolderSystemItem* root = biggestRoot(fixture, 30);
    BiggestHarness harness;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.host));
    harness.scanChildrenOf(root);
    auto& rows = *harness.scan().scanningList();
    // rows refers to the scan's own list, which is cut in place, and this copy is what it is
    // filled from again. Three rows fit the window and thirty overflow it, so the two cases cross
    // the limit in both directions.
    const auto all = rows;
    rows.resize(static_cast<size_t>(c.before));
    harness.list->updateWithItem(root);
    processEventsFor(20);
    rows = all;
    rows.resize(static_cast<size_t>(c.after));
    harness.list->reloadTableWithSaveSelection(true);
    BiggestTableView& table = *harness.list->tableView();
    // The width and the scroll bar's state are read before the event loop runs again. If the width
    // is still the same afterwards, the reload left nothing to settle later.
    const int width = table.columnWidth(0);
    const bool barShown = table.verticalScrollBar()->isVisible();
    processEventsFor(20);
    EXPECT_EQ(barShown, c.after > c.before) << c.before << " to " << c.after << " rows";
    EXPECT_EQ(width, table.columnWidth(0)) << c.before << " to " << c.after << " rows";
    EXPECT_EQ(width, table.viewport()->width()) << c.before << " to " << c.after << " rows";
  }
}

// A rescan (a new tree of the same folder) keeps the list where the user
// scrolled it, from the refresh that has rows enough for that place on.
TEST(BiggestFilesLive, AFolderScannedAgainKeepsTheRowsWhereTheUserScrolledThem) {
  TreeFixture before;
  FolderSystemItem* scanned = biggestRoot(before, 60, "/again");
  BiggestHarness harness;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.host));
  harness.list->updateWithItem(scanned);
  QScrollBar* bar = harness.list->tableView()->verticalScrollBar();
  // Without overflow the place would be 0 and the test would prove nothing.
  ASSERT_GT(bar->maximum(), 0);
  const int place = bar->maximum() / 2;
  bar->setValue(place);

  TreeFixture again;
  FolderSystemItem* rescanned = biggestRoot(again, 60, "/again");
  // The new root has the same path but is another object, so the scroll position cannot be carried
  // over by comparing root pointers.
  harness.scan().InitScanning(rescanned);
  const auto& found = rescanned->childrenArray();
  for (size_t i = 0; i < 3; ++i) harness.scan().tryAddtoScanArray(found[i], nullptr, false);
  harness.list->updateWithItem(rescanned);
  EXPECT_LT(bar->value(), place) << "three rows cannot be scrolled so far";
  // With all 60 rows present the old place can be reached again, and the next reload must return
  // to it although the three-row list had moved the bar.
  for (size_t i = 3; i < found.size(); ++i) harness.scan().tryAddtoScanArray(found[i], nullptr, false);
  harness.list->reloadTableWithSaveSelection(true);
  EXPECT_EQ(bar->value(), place);
}

TEST(BiggestFilesLive, BothCleansEmptyAListOnlyWhenTheOtherSideShowsAnotherRoot) {
  TreeFixture fixture;
  FolderSystemItem* scanned = biggestRoot(fixture, 5);
  FolderSystemItem* other = biggestRoot(fixture, 3, "/other");
  {  // the scan ends on the shown root: the list stays
    BiggestHarness harness;
    harness.scanChildrenOf(scanned);
    harness.list->updateWithItem(scanned);
    // Holds the scan's list itself and not a copy, so that what StopScanning does to it shows
    // here.
    const auto shared = harness.scan().scanningList();
    EXPECT_EQ(&harness.list->displayFiles(), shared.get()) << "one list while the roots match";
    harness.scan().StopScanning();
    EXPECT_EQ(shared->size(), 5u);
    EXPECT_EQ(harness.list->model().rowCount(), 5);
  }
  {  // the scan ends while another root is shown: its list is emptied
    BiggestHarness harness;
    harness.scanChildrenOf(scanned);
    harness.list->updateWithItem(other);
    const auto scanList = harness.scan().scanningList();
    // The list belonging to the scan is emptied because the table shows another root and no longer
    // uses it; the rows of that other root stay.
    harness.scan().StopScanning();
    EXPECT_TRUE(scanList->empty());
    EXPECT_EQ(harness.sizesShown(), (std::vector<int>{3, 2, 1}));
  }
  {  // the list leaves the scanned root: the scan's list stays intact
    BiggestHarness harness;
    harness.scanChildrenOf(scanned);
    harness.list->updateWithItem(scanned);
    harness.list->updateWithItem(other);
    // Leaving the scanned root must not clear the scan's list, because the scan goes on and the
    // table may come back to it.
    EXPECT_EQ(harness.scan().scanningFiles().size(), 5u);
    EXPECT_EQ(harness.sizesShown(), (std::vector<int>{3, 2, 1}));
  }
}

TEST(BiggestFilesLive, SwitchingRootsMidScanShowsTheOtherRootThenTheGrownScanList) {
  TreeFixture fixture;
  FolderSystemItem* scanned = biggestRoot(fixture, 4);
  FolderSystemItem* other = biggestRoot(fixture, 2, "/other");
  BiggestHarness harness;
  harness.scan().InitScanning(scanned);
  harness.list->updateWithItem(scanned);
  harness.scan().tryAddtoScanArray(scanned->childrenArray()[0], nullptr, false);
  harness.list->updateWithItem(other);
  EXPECT_FALSE(harness.list->isDisplayScanning());
  // The file of size 1 came while the scanned root was shown; sizes 2, 3 and 4 come while the
  // other root is on screen. Returning to the scanned root must show all four.
  for (int index = 1; index < 4; ++index) {
    harness.scan().tryAddtoScanArray(scanned->childrenArray()[index], nullptr, false);
  }
  harness.scan().doUpdateTableByScanning();
  EXPECT_EQ(harness.sizesShown(), (std::vector<int>{2, 1})) << "refreshes of the scan leave the other root";
  harness.list->updateWithItem(scanned);
  EXPECT_EQ(harness.sizesShown(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_TRUE(harness.list->isDisplayScanning());
}

TEST(BiggestFilesLive, AScanListThatGrewOffScreenIsOnTheTableWhenTheListComesBack) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 4);
  BiggestHarness harness;
  harness.scan().InitScanning(root);
  harness.list->updateWithItem(root);
  // The folder browser is on screen while the walk finds every file.
  harness.list->hide();
  for (FileSystemItem* item : root->childrenArray()) {
    harness.scan().tryAddtoScanArray(item, nullptr, false);
    harness.scan().tryUpdateTableByScanning();
  }
  processEventsFor(10);
  EXPECT_EQ(harness.list->model().rowCount(), 0) << "no refresh while off screen";

  // Showing the list is enough to bring the rows up to date; no further file arrives and no
  // refresh is asked for in between.
  harness.list->show();
  EXPECT_EQ(harness.list->tableView()->model()->rowCount(), 4);
  EXPECT_FALSE(harness.list->emptyLabel()->isVisible());
  // Becoming visible selects the first row, and the diagram is told of it at once, without a turn
  // of the event loop.
  harness.list->didBecomeVisible(true);
  EXPECT_EQ(harness.list->selectedRowIndexes(), std::vector<int>{0});
  ASSERT_FALSE(harness.diagram->selections.empty());
  EXPECT_EQ(harness.diagram->selections.back(), std::vector<FileSystemItem*>{harness.list->displayFiles().front()});
}

// ---------------------------------------------------------------- Cells

TEST(BiggestFilesCells, AccessoryDimmingAndColourFollowTheItemOnAReusedCell) {
  // The member initialisers build the tree from top to bottom, so a folder must be declared before
  // what lies in it. finish runs in the constructor body, when each file and folder exists.
  struct BiggestCellTree {
    TreeFixture fixture;
    FolderSystemItem* root = fixture.root("/");
    // A file standing at a protected system path.
    FileSystemItem* system = fixture.file(root, "tmp", 10'000'000);
    FolderSystemItem* work = fixture.folder(root, "work");
    FileSystemItem* plain = fixture.file(work, "notes.txt", 9'999'999);
    FolderSystemItem* secret = fixture.folder(work, ".cache", true);
    FileSystemItem* inHidden = fixture.file(secret, "blob", 5000);
    FolderSystemItem* picked = fixture.folder(work, "picked");
    FileSystemItem* inPicked = fixture.file(picked, "inside.bin", 4000);
    BiggestCellTree() {
      picked->setCollected(true);
      TreeFixture::finish(root);
    }
    // Leaves the shared setting off for the tests that follow, even when an assertion ends this
    // one early.
    ~BiggestCellTree() { RateDialog::setAllowRemovingHiddenFiles(false); }
  } tree;
  using Accessory = FileCellView::Accessory;
  struct Case {
    const char* name;
    FileSystemItem* item;
    Accessory accessory;
    QString image;
    qreal alpha;
    FigmaColor colour;
  };
  // The sizes lie on both sides of a colour limit: 9,999,999 bytes still takes the caption colour
  // and 10,000,000 already the green one.
  const Case cases[] = {
      {"plain", tree.plain, Accessory::checkbox, "", 1.0, FigmaColor::text_caption1_92percents},
      {"under a hidden folder", tree.inHidden, Accessory::infoButton, "box_empty_background", 0.55,
       FigmaColor::text_caption1_92percents},
      {"back to plain on the reused cell", tree.plain, Accessory::checkbox, "", 1.0,
       FigmaColor::text_caption1_92percents},
      {"inside a collected folder", tree.inPicked, Accessory::infoButton, "parent_selected_icon", 1.0,
       FigmaColor::text_caption1_92percents},
      {"protected, exactly 10,000,000 bytes", tree.system, Accessory::infoButton, "btn_info", 1.0,
       FigmaColor::text_8_green_96percents},
  };
  // One cell goes through all the rows in order, as a table reuses it. The plain file comes again
  // right after the dimmed one, so an alpha or image left over from the row before would show.
  FileCellView cell;
  for (const Case& c : cases) {
    cell.configureWithItem(c.item, false);
    EXPECT_EQ(cell.accessory(), c.accessory) << c.name;
    EXPECT_EQ(cell.infoImage(), c.image) << c.name;
    EXPECT_DOUBLE_EQ(cell.contentsAlpha(), c.alpha) << c.name;
    EXPECT_EQ(cell.sizeColor(), c.colour) << c.name;
  }
  cell.configureWithItem(tree.plain, false);
  EXPECT_EQ(cell.pathText().text, "/work");
  EXPECT_EQ(cell.pathToolTip(), "/work/notes.txt");
}

TEST(BiggestFilesCells, TheCheckboxShowsTheCollectedStateAndIsOffWhileTheShownRootScans) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 3);
  // The third child has size 3 and so stands on row 0, while size 2 on row 1 stays uncollected.
  root->childrenArray()[2]->setCollected(true);
  BiggestHarness harness;
  harness.scanChildrenOf(root);
  harness.list->updateWithItem(root);
  FileCellView& cell = *harness.list->cellView();
  // The cell takes on a row's state when it paints that row. The picture is thrown away; the tests
  // read the cell afterwards.
  const auto configureRow = [&](int row) {
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 43);
    QImage image(400, 43, QImage::Format_ARGB32);
    QPainter painter(&image);
    cell.paint(&painter, option, harness.list->model().index(row, 0));
  };
  configureRow(0);
  EXPECT_TRUE(cell.checkboxOn());
  EXPECT_FALSE(cell.checkboxEnabled());
  harness.scan().StopScanning();
  configureRow(1);
  EXPECT_FALSE(cell.checkboxOn());
  EXPECT_TRUE(cell.checkboxEnabled());
  // Calls the checkbox handler directly. The item it passes on must be that of row 1, the row
  // painted last.
  cell.onCheckBoxBtnPressed(true);
  ASSERT_EQ(harness.collection->added.size(), 1u);
  EXPECT_EQ(harness.collection->added[0], std::vector<FileSystemItem*>{harness.list->model().item(1)});
}

TEST(BiggestFilesCells, NamesAreEscapedBeforeStyling) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  FileSystemItem* item = fixture.file(root, "<i>a&b", 10);
  TreeFixture::finish(root);
  FileCellView cell;
  cell.configureWithItem(item, false);
  // The name must come out as it stands on disk; read as markup, "<i>" would turn into styling and
  // vanish from the text.
  EXPECT_EQ(cell.nameText().text, QStringLiteral("<i>a&b"));
  EXPECT_EQ(cell.nameToolTip(), QStringLiteral("<i>a&b"));
}

// A cell keeps each row's drawn lines; what it draws from them must be what
// a cell that never drew the row draws, after the width, the selection, the
// pixel ratio or the row's item changed.
TEST(BiggestFilesCells, KeptLinesDrawAsAFreshCellDrawsThem) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  FolderSystemItem* deep = fixture.folder(fixture.folder(root, "a folder with a rather long name"),
                                          "\xe6\x96\x87\xe4\xbb\xb6 and more words");
  FileSystemItem* first = fixture.file(deep, "first report with a long name.pdf", 12'000'000);
  FileSystemItem* second = fixture.file(root, "second.bin", 3000);
  TreeFixture::finish(root);
  struct Case {
    FileSystemItem* item;
    int width;
    bool selected;
    qreal pixelRatio;
  };
  // The order matters, because each drawing leaves lines that the next must not wrongly reuse: a
  // narrower row, then selected, then another item, then the first state again, then twice the
  // pixel ratio.
  const Case cases[] = {{first, 420, false, 1}, {first, 300, false, 1}, {first, 300, true, 1}, {second, 300, true, 1}, {first, 420, false, 1}, {first, 420, false, 2}};
  FileSystemItem* shown = nullptr;
  // Ignores the index and hands out whatever shown points to, so the item changes while the index
  // stays the same. Lines kept by index alone would show up as a wrong picture.
  const FileCellView::RowSource source = [&shown](const QModelIndex&) { return FileCellView::Row{shown, false}; };
  const auto painted = [](FileCellView& cell, const Case& c) {
    // The image is sized in device pixels and the row's rectangle in logical ones: at ratio 2 a
    // row 420 wide is drawn into 840 pixels.
    QImage image(QSize(c.width, FileCellView::kRowHeight) * c.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(c.pixelRatio);
    image.fill(QColor(30, 30, 30));
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, c.width, FileCellView::kRowHeight);
    option.state.setFlag(QStyle::State_Selected, c.selected);
    cell.paint(&painter, option, QModelIndex());
    return image;
  };
  FileCellView kept;
  kept.setRowSource(source);
  // The second pass finds the first pass's rows in the older store: the
  // rows drawn in between filled the kept store (64 rows) and replaced it.
  for (const char* pass : {"first pass", "second pass"}) {
    for (const Case& c : cases) {
      shown = c.item;
      const QImage fromKept = painted(kept, c);
      // A new cell for each case has no kept lines, so its picture is the measure for the reused
      // one.
      FileCellView fresh;
      fresh.setRowSource(source);
      EXPECT_EQ(fromKept, painted(fresh, c)) << pass << ": " << c.item->getFullPath().constData() << " at "
                                             << c.width << (c.selected ? " selected" : "") << " ratio "
                                             << c.pixelRatio;
    }
    // Sixty widths of one item, 200 to 259, together with the five different cases make 65
    // drawings, one more than the 64 rows named above.
    shown = second;
    for (int width = 200; width < 260; ++width) painted(kept, Case{second, width, false, 1});
  }
}

// ---------------------------------------------------------------- Commands

TEST(BiggestFilesCommands, SelectDeselectIsValidatedByTheClickedItem) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  FileSystemItem* plain = fixture.file(root, "plain", 50);
  FileSystemItem* collected = fixture.file(root, "collected", 40);
  FolderSystemItem* picked = fixture.folder(root, "picked");
  FileSystemItem* inPicked = fixture.file(picked, "inside", 30);
  FolderSystemItem* secret = fixture.folder(root, ".hid", true);
  FileSystemItem* inHidden = fixture.file(secret, "blob", 20);
  collected->setCollected(true);
  picked->setCollected(true);
  TreeFixture::finish(root);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  using Action = BiggestFilesViewController::MenuAction;
  struct Case {
    const char* name;
    FileSystemItem* item;
    QString title;
    bool enabled;
  };
  const Case cases[] = {
      {"plain", plain, "Select", true},
      {"collected", collected, "Deselect", true},
      {"parent collected", inPicked, "Select", false},
      {"under a hidden folder", inHidden, "Select", false},
  };
  for (const Case& c : cases) {
    harness.list->setClickedRow(harness.list->model().rowOf(c.item));
    const auto validation = harness.list->validateMenuItem(Action::selectDeselect);
    EXPECT_EQ(validation.title.value_or(""), c.title) << c.name;
    EXPECT_EQ(validation.enabled, c.enabled) << c.name;
  }
  // Row -1 means that the click hit no row, and then neither command has an item to act on.
  harness.list->setClickedRow(-1);
  EXPECT_FALSE(harness.list->validateMenuItem(Action::selectDeselect).enabled);
  EXPECT_FALSE(harness.list->validateMenuItem(Action::revealInFinder).enabled);
  // While the shown root is scanned the toggle is refused.
  harness.scan().InitScanning(root);
  // Goes through an empty root, so that showing root again below is a real change and not a
  // repeat.
  harness.list->updateWithItem(nullptr);
  for (FileSystemItem* item : {plain, collected}) harness.scan().tryAddtoScanArray(item, nullptr, false);
  harness.list->updateWithItem(root);
  harness.list->setClickedRow(0);
  EXPECT_FALSE(harness.list->validateMenuItem(Action::selectDeselect).enabled);
  // Performing the command does not ask the validation first. Row 0 is the uncollected file of
  // size 50 and is added; row 1 is the collected one of size 40 and is removed.
  harness.list->performMenuAction(Action::selectDeselect);
  harness.list->setClickedRow(1);
  harness.list->performMenuAction(Action::selectDeselect);
  EXPECT_EQ(harness.collection->added.size(), 1u);
  EXPECT_EQ(harness.collection->removed, std::vector<FileSystemItem*>{collected});
}

// As in file managers, a right click outside the selection selects that row
// before its menu opens; inside the selection it keeps the selection, and
// the menu acts on all of it.
TEST(BiggestFilesCommands, ARightClickSelectsItsRowUnlessSelected) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 4);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  harness.list->selectRows({1, 2});
  BiggestTableView& table = *harness.list->tableView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.host));
  // Through the window, as the platform delivers it: the press, and the
  // context menu event that comes with it.
  const auto rightClick = [&](int row) {
    // The click is sent to the host's window, so the row's centre has to be turned from the
    // viewport's coordinates into those of the host.
    const QPoint point = table.viewport()->mapTo(
        &harness.host, table.visualRect(harness.list->model().index(row, 0)).center());
    QTest::mousePress(harness.host.windowHandle(), Qt::RightButton, {}, point);
    QTest::mouseRelease(harness.host.windowHandle(), Qt::RightButton, {}, point);
    processEventsFor(5);
  };
  const struct {
    const char* name;
    int row;
    std::vector<int> selectedAfter;
  } cases[] = {{"a row of the selection", 2, {1, 2}}, {"a row outside it", 3, {3}}};
  // The cases build on each other: the click on row 2 must leave rows 1 and 2 selected, and the
  // click on row 3 then replaces them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rightClick(c.row);
    EXPECT_EQ(harness.list->selectedRowIndexes(), c.selectedAfter);
    std::vector<FileSystemItem*> items;
    for (int row : c.selectedAfter) items.push_back(harness.list->displayFiles()[row]);
    EXPECT_EQ(harness.list->fileContextMenuControllerGetSelectedItems(), std::optional(items));
    // An open popup would take the next mouse press in place of the table.
    harness.list->menuController().menu()->hide();
  }
}

TEST(BiggestFilesCommands, SpaceQuickLooksTheSelectionAndTabGoesToTheSidebar) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 3);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  BiggestTableView* table = harness.list->tableView();
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_TRUE(harness.diagram->quickLooks.empty()) << "no selected row: the table keeps the key";
  harness.list->selectRows({1});
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(harness.diagram->quickLooks, std::vector<FileSystemItem*>{harness.list->model().item(1)});
  // Tab is passed on as a request to the diagram, which is what moves the focus on to the sidebar.
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_EQ(harness.diagram->focusToMenu, 1);
}

TEST(BiggestFilesCommands, MainMenuCodesWorkOnlyWhileTheTableHasTheFocus) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 3);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  harness.list->selectRows({0, 2});
  // A second widget in the same window that can hold the focus, so the table loses it while the
  // window stays active.
  QLineEdit* other = new QLineEdit(&harness.host);
  other->show();
  harness.host.activateWindow();
  other->setFocus();
  processEventsFor(10);
  EXPECT_FALSE(harness.list->canPerformMainMenuAction(MainMenuAction::showInFinder, nullptr));
  harness.list->performMainMenuAction(MainMenuAction::showInFinder);
  EXPECT_TRUE(harness.diagram->revealed.empty());
  // Making the list visible gives the table the focus back, and from here on the same commands are
  // accepted.
  harness.list->didBecomeVisible(true);
  processEventsFor(10);
  for (MainMenuAction action : {MainMenuAction::showInFinder, MainMenuAction::quickLook, MainMenuAction::getInfo}) {
    EXPECT_TRUE(harness.list->canPerformMainMenuAction(action, nullptr));
    harness.list->performMainMenuAction(action);
  }
  // Rows 0 and 2 hold sizes 3 and 1, and the paths come in the order of the rows.
  const QList<QByteArray> paths{"/scan/f3", "/scan/f1"};
  EXPECT_EQ(harness.diagram->revealed, std::vector<QList<QByteArray>>{paths});
  EXPECT_EQ(harness.diagram->infos, std::vector<QList<QByteArray>>{paths});
  // Two rows are selected, but the diagram is asked for Quick Look once.
  EXPECT_EQ(harness.diagram->quickLooks.size(), 1u);
}

TEST(BiggestFilesCommands, TheSelectionReachesTheDiagramAndThePreviewOncePerBurst) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 4);
  BiggestHarness harness;
  BiggestRecordingPreview* preview = nullptr;
  harness.list->setPreviewFactory([&] {
    auto made = std::make_unique<BiggestRecordingPreview>();
    // The list owns the preview; this plain pointer only lets the test look at it, and it stays
    // null until the factory has been called.
    preview = made.get();
    return made;
  });
  harness.list->updateWithItem(root);
  // Forgets what showing the root has reported, so the count below covers the burst alone.
  harness.diagram->selections.clear();
  harness.list->selectRows({2});
  // Follows the first selection without a turn of the event loop, so both end in one report, with
  // the two items of the later selection.
  harness.list->selectRows({2, 0});
  processEventsFor(10);
  ASSERT_EQ(harness.diagram->selections.size(), 1u);
  EXPECT_EQ(harness.diagram->selections[0].size(), 2u);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->widget.parentWidget(), harness.list->previewContainer());
  harness.list->selectRows({});
  processEventsFor(10);
  // With nothing selected the list takes the preview out of its container, and the object itself
  // lives on.
  EXPECT_EQ(preview->widget.parentWidget(), nullptr);
}

// After a Quick Remove the list reloads keeping the selected row: the
// preview follows the item that took the row and never shows the removed one.
TEST(BiggestFilesCommands, AfterTheSelectedItemLeavesThePreviewShowsWhatTookItsRow) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 4);
  BiggestHarness harness;
  BiggestRecordingPreview* preview = nullptr;
  harness.list->setPreviewFactory([&] {
    auto made = std::make_unique<BiggestRecordingPreview>();
    preview = made.get();
    return made;
  });
  harness.list->updateWithItem(root);
  harness.list->selectRows({1});
  processEventsFor(10);
  ASSERT_NE(preview, nullptr);
  ASSERT_FALSE(preview->configured.empty());
  ASSERT_EQ(preview->configured.back().size(), 1u);
  // Used from here on only as an address to compare with; the item is not read after it has left
  // the tree.
  FileSystemItem* removed = preview->configured.back().front();
  // Row 1 held size 3. With that file gone size 2 moves up, and the preview has to show it if the
  // row is still selected.
  root->removeChild(removed);
  harness.list->updateWithItem(root);
  processEventsFor(10);
  // The preview shows what is selected now, or nothing.
  const std::vector<int> rows = harness.list->selectedRowIndexes();
  if (rows.empty()) {
    EXPECT_EQ(preview->widget.parentWidget(), nullptr) << "the preview still shows the removed item";
  } else {
    const std::vector<FileSystemItem*>& shown = preview->configured.back();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), removed), 0) << "the preview still shows the removed item";
    EXPECT_EQ(shown, std::vector<FileSystemItem*>{harness.list->model().item(rows.front())});
  }
}

TEST(BiggestFilesCommands, ThePreviewKeepsItsWidthWhateverItShowsAndLeavesTheNamesTheirRoom) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  fixture.file(root, "a-video-with-a-really-quite-remarkably-long-name-to-show-in-the-preview.mp4", 20);
  fixture.file(root, "x", 10);
  TreeFixture::finish(root, false);
  BiggestHarness harness;
  harness.list->setPreviewFactory([] { return std::make_unique<SelectionPreviewPanel>(); });
  harness.list->updateWithItem(root);
  for (const int width : {ListMetrics::paneMinimumWidth(), 700}) {
    SCOPED_TRACE(width);
    harness.host.resize(width, 500);
    harness.list->resize(width, 500);
    std::set<int> widths;
    // Goes from the long name to the short one and back. The set of widths keeps a single value
    // only if the content has no influence on the width.
    for (const int row : {0, 1, 0}) {
      harness.list->selectRows({row});
      processEventsFor(10);
      ASSERT_TRUE(harness.list->previewContainer()->isVisible());
      widths.insert(harness.list->previewContainer()->width());
    }
    EXPECT_EQ(widths.size(), 1u) << "the preview's width follows what it shows";
    // What the preview leaves over must still be wide enough for the list, even when the pane has
    // its minimum width.
    EXPECT_GE(harness.list->width() - *widths.begin(), ListMetrics::biggestListMinimumWidth());
    EXPECT_GE(*widths.begin(), ListMetrics::previewMinimumWidth());
  }
}

TEST(BiggestFilesCommands, MovingByKeysDropsTheRowUnderThePointerAndTheDiagramsPanelWithIt) {
  TreeFixture fixture;
  FolderSystemItem* root = biggestRoot(fixture, 4);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  BiggestTableView* table = harness.list->tableView();
  table->hiliteRow(2);
  ASSERT_EQ(table->getHilitedRow(), 2);
  ASSERT_FALSE(harness.diagram->hilites.empty());
  // The diagram holds a real item first, so the null seen at the end must come from the key press.
  ASSERT_NE(harness.diagram->hilites.back(), nullptr);
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(table->getHilitedRow(), -1);
  ASSERT_FALSE(harness.diagram->hilites.empty());
  EXPECT_EQ(harness.diagram->hilites.back(), nullptr) << "the diagram's hover goes with the row";
}

// ---------------------------------------------------------------- Drag

TEST(BiggestFilesDrag, WritesVisiblePathsAsDataAndPlainTextUnlessTheShownRootScans) {
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  const std::string oddName("caf\xe9", 4);  // Latin-1 bytes, not UTF-8
  FileSystemItem* odd = fixture.file(root, oddName, 30);
  FileSystemItem* own = fixture.file(root, ".own", 20, true);
  FileSystemItem* plain = fixture.file(root, "plain", 10);
  TreeFixture::finish(root);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  const int oddRow = harness.list->model().rowOf(odd);
  const int ownRow = harness.list->model().rowOf(own);
  const int plainRow = harness.list->model().rowOf(plain);

  EXPECT_EQ(harness.list->writeRowsWithIndexes({ownRow}), nullptr) << "only own-hidden rows: nothing";
  // The hidden file in the middle is left out, and the two others keep their order.
  std::unique_ptr<QMimeData> data = harness.list->writeRowsWithIndexes({oddRow, ownRow, plainRow});
  ASSERT_NE(data, nullptr);
  // Put together from bytes, because the odd name is not valid UTF-8 and would be changed on its
  // way through a QString.
  const QByteArray oddPath = QByteArray("/scan/") + QByteArray::fromStdString(oddName);
  EXPECT_EQ(PathListCodec::read(data->data(PathListCodec::kDataType)),
            (std::vector<QByteArray>{oddPath, "/scan/plain"}));
  EXPECT_EQ(data->data("text/plain"), oddPath + "\n/scan/plain");
  // The diagram's answer alone is enough to refuse the drag; the list's own scan was not started
  // in this test.
  harness.diagram->scanningRoot = true;
  EXPECT_EQ(harness.list->writeRowsWithIndexes({plainRow}), nullptr);
}

TEST(BiggestFilesDrag, TheTrashTakesOnlyWhatQuickRemoveWould) {
  TreeFixture fixture;
  // The root is "/" so that the file "tmp" gets the protected path /tmp.
  FolderSystemItem* root = fixture.root("/");
  FileSystemItem* system = fixture.file(root, "tmp", 90);  // a protected path
  FolderSystemItem* home = fixture.folder(root, "home");
  FolderSystemItem* picked = fixture.folder(home, "picked");
  FileSystemItem* inPicked = fixture.file(picked, "inside", 80);
  FileSystemItem* plain = fixture.file(home, "plain", 70);
  picked->setCollected(true);
  TreeFixture::finish(root);
  BiggestHarness harness;
  harness.list->updateWithItem(root);
  BiggestTableView* table = harness.list->tableView();
  const std::vector<int> rows{harness.list->model().rowOf(system), harness.list->model().rowOf(inPicked),
                              harness.list->model().rowOf(plain)};
  table->setDraggedRows(rows);
  // Of the three dragged rows one is protected and one lies in a collected folder, so only "plain"
  // reaches the trash, in a single call.
  table->draggedImageEndedOnTrash();
  EXPECT_EQ(harness.collection->trashed, std::vector<std::vector<FileSystemItem*>>{{plain}});
  table->setDraggedRows({rows[0], rows[1]});
  // A table that is not the list's own. Its drop is refused even though the rows include "plain",
  // which could be removed.
  BiggestTableView stranger;
  EXPECT_FALSE(harness.list->removeByDraggedImageInFTView(stranger, rows));
  // The right table, but neither row can be removed, so the answer is false and the collection is
  // not called again.
  EXPECT_FALSE(harness.list->removeByDraggedImageInFTView(*table, {rows[0], rows[1]}));
  EXPECT_EQ(harness.collection->trashed.size(), 1u);
}
