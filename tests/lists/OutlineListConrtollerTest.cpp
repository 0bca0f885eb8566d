/*
 * Tests one column of a folder browser by feeding it hand-built folder trees and reading back what
 * it tells its surroundings. Recording doubles stand in for the column's listener, diagram,
 * Selected list and delegate, so most checks compare a double's record with the expected calls.
 * The fixture's SetUp wires them all to one column and gives it a clock that moves only when a
 * test changes now_. Selection reports and folder drills arrive on a later turn of the event loop,
 * so a test acts, calls nextTurn() and then looks. Tests that need a clean record first let
 * pending reports out and clear it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "RecordingListProxyListener.h"
#include "ScanTreeFixture.h"
#include "appstyle/StyledLineLabel.h"
#include "foundation/PathListCodec.h"
#include "lists/FileContextMenuContoller.h"
#include "lists/FileContextMenuDiagram.h"
#include "lists/FolderOutlineView.h"
#include "lists/ListsCollection.h"
#include "lists/OutlineFileCellView.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/OutlineListConrtollerDelegate.h"
#include "lists/OutlineListControllerListener.h"
#include "lists/QDGuidedScrollView.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/ScanningInfoObserver.h"
#include "scan/ScanningStateObserverListener.h"
#include "uikit/TableViewCells.h"

namespace {

// Keeps each selection report as its own entry, so a test can tell one report of an empty
// selection (one empty vector) from no report at all (no entries).
struct RecordingColumnListener : OutlineListControllerListener {
  std::vector<std::vector<FileSystemItem*>> selections;
  int becameActive = 0;
  int disabledPressed = 0;
  void outlineListControllerDidChangeSelection(OutlineListConrtoller&, const std::vector<FileSystemItem*>& items) override {
    selections.push_back(items);
  }
  void outlineListControllerDidBecomeActive(OutlineListConrtoller&) override { ++becameActive; }
  void outlineListControllerDidPressDisabledColumn(OutlineListConrtoller&) override { ++disabledPressed; }
};

// Stores the arguments of each request in call order, one container per kind of request. A test
// can therefore check which service was used, how often and with what, and also that the other
// services stayed untouched.
struct RecordingColumnDiagram : FileContextMenuDiagram {
  std::vector<FileSystemItem*> hilites;
  std::vector<FolderSystemItem*> drills;
  std::vector<QByteArray> scans;
  std::vector<QList<QByteArray>> revealed, infos;
  std::vector<std::string> quickLooks;  // "item:<path>" or "path:<path>", "visible:" prefix when only if visible
  void setHiliteOnRadial(FileSystemItem* item) override { hilites.push_back(item); }
  void startDrillInAnumation(FolderSystemItem* folder) override { drills.push_back(folder); }
  void startScanFolder(const QByteArray& path) override { scans.push_back(path); }
  void openFileItemsInFinder(const QList<QByteArray>& paths) override { revealed.push_back(paths); }
  void openItemInfoInFinder(const QList<QByteArray>& paths) override { infos.push_back(paths); }
  // The prefixes tell the two overloads apart: the same file gives "item:/scan/f4" when the column
  // passes the tree item and "path:/scan/f4" when it passes only the bytes of the path.
  void openQuickLookInFinder(FileSystemItem* item) override { quickLooks.push_back("item:" + item->getFullPath().toStdString()); }
  void openQuickLookInFinder(const QByteArray& path) override { quickLooks.push_back("path:" + path.toStdString()); }
  void openQuickLookInFinderIfVisible(FileSystemItem* item) override {
    quickLooks.push_back("visible:item:" + item->getFullPath().toStdString());
  }
  void openQuickLookInFinderIfVisible(const QByteArray& path) override {
    quickLooks.push_back("visible:path:" + path.toStdString());
  }
};

// Records additions as one vector per call and removals as single items. The other list operations
// do nothing, so a test that came to depend on them would see no trace here.
struct RecordingColumnCollection : ListsCollection {
  std::vector<std::vector<FileSystemItem*>> added;
  std::vector<FileSystemItem*> removed;
  std::vector<bool> dragging;
  bool addItemsToCollection(const std::vector<FileSystemItem*>& items) override {
    added.push_back(items);
    // Marks the items as a real addition would, so that a row refreshed afterwards finds its item
    // collected. Removal below only records the item and leaves this mark set.
    for (FileSystemItem* item : items) item->setCollected(true);
    return true;
  }
  void removeFromCollectionItem(FileSystemItem* item) override { removed.push_back(item); }
  void removeFromCollectionItems(const std::vector<FileSystemItem*>&) override {}
  void setIsDragging(bool on) override { dragging.push_back(on); }
  void doDeleteItemsToTrash(const std::vector<FileSystemItem*>&) override {}
  void doMoveFilesFromArray(const std::vector<FileSystemItem*>&) override {}
  void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>&) override {}
};

// Answers the column's question about a folder that could not be read. With answer true the
// delegate has taken over by showing its alert and the column does not drill; with false, the
// default, the column drills into the folder all the same.
struct RecordingColumnDelegate : OutlineListConrtollerDelegate {
  bool answer = false;
  std::vector<FolderSystemItem*> asked;
  int focusToMenu = 0;
  bool outlineListConrtollerWantsToShowGrantAccessDialogueFor(OutlineListConrtoller&, FolderSystemItem* folder) override {
    asked.push_back(folder);
    return answer;
  }
  void moveFocusToMenu() override { ++focusToMenu; }
};

// A scan-state observer whose state the test sets; it tells its listeners
// of each change.
class SettableScanningObserver : public ScanningInfoObserver {
 public:
  const std::optional<QByteArray>& scanningPath() const override { return path_; }
  void setScanningPath(const std::optional<QByteArray>& path) override { path_ = path; }
  std::shared_ptr<ObservableBoolean> isScanning() const override { return nullptr; }
  ScanningStateObserverState state() const override { return state_; }
  // Held as a weak pointer, so registering here does not keep a listener alive after its owner
  // lets it go.
  void add(const std::shared_ptr<ScanningStateObserverListener>& listener) override { listeners_.push_back(listener); }
  void remove(const ScanningStateObserverListener* listener) override {
    // Compares by address through lock(). An entry whose listener is already gone locks to null,
    // so it does not match a live listener's address and simply stays in the vector; setState
    // passes over it.
    std::erase_if(listeners_, [&](const auto& held) { return held.lock().get() == listener; });
  }
  // Takes a plain int so that tables of cases can list states as numbers. The tests use 0 for no
  // scan, 1 for a scan of another root and 2 for a scan of the root being shown.
  void setState(int state) {
    state_ = static_cast<ScanningStateObserverState>(state);
    // Walks a copy of the vector, because a listener may add or remove listeners while it is being
    // told, and that would invalidate iterators into listeners_ itself.
    for (const auto& held : std::vector(listeners_)) {
      if (auto listener = held.lock()) listener->scanningStateChanged(*this);
    }
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::optional<QByteArray> path_;
  ScanningStateObserverState state_ = ScanningStateObserverState::notScanning;
  std::vector<std::weak_ptr<ScanningStateObserverListener>> listeners_;
};

// What a real double click delivers to a widget: press, release, the second
// press as a double-click event, release. (QTest's double click alone sends
// only the third, which a list takes for a first press.)
void realDoubleClick(QWidget* widget, QPoint point) {
  QTest::mousePress(widget, Qt::LeftButton, {}, point);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

// Names of the items, to compare reports.
std::vector<std::string> columnNames(const std::vector<FileSystemItem*>& items) {
  // Keeps the order of the items, so comparing the names also checks the order in which they were
  // reported.
  std::vector<std::string> names;
  for (const FileSystemItem* item : items) names.emplace_back(item->relativePathBytes());
  return names;
}

// A column over one scanned folder, with doubles on every side and a clock
// the test moves.
class OutlineListConrtollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = tree_.root("/scan");
    // Sizes fix the row order: row i holds "f<i>".
    for (int i = 0; i < 10; ++i) files_.push_back(tree_.file(folder_, "f" + std::to_string(i), 1000 - i));
    // The folder comes after the ten files, so f0 to f9 keep rows 0 to 9 and the whole list has
    // eleven rows. Tests look up its row with rowOf rather than relying on a number.
    sub_ = tree_.folder(folder_, "sub");
    tree_.file(sub_, "inner", 5);
    TreeFixture::finish(folder_);
    // The lambda reads now_ anew at each call, so changing the member is enough to move the
    // column's time. The column is created at 100.0, and the waits that count from its creation
    // start there.
    column_ = std::make_unique<OutlineListConrtoller>(nullptr, [this] { return now_; });
    column_->resize(300, 600);
    column_->setListener(listener_);
    column_->setRadialController(diagram_);
    column_->setCollection(collection_);
    column_->setDelegate(delegate_);
    proxy_->setListener(proxyListener_);
    column_->setListProxyController(proxy_);
    column_->setScanningState(scanning_);
  }

  // With keepSelection true the call acts as a refresh of what is shown, and the column tries to
  // hold on to the selected items; with false it is a fresh showing. Tests that refresh must pass
  // true, even for the same folder.
  void showFolder(FolderSystemItem* folder, bool keepSelection = false,
                  ColumnAvailability availability = ColumnAvailability::available()) {
    column_->show(ScannedFolderRoot::make(folder), availability, keepSelection);
  }
  // Shows "/again" scanned with 60 rows into `tree`, scrolled halfway down:
  // the place, above the top.
  int showScrolledHalfway(TreeFixture& tree) {
    FolderSystemItem* scanned = tree.root("/again");
    for (int i = 0; i < 60; ++i) tree.file(scanned, "f" + std::to_string(i), 1000 - i);
    TreeFixture::finish(scanned);
    column_->setVisible(true);
    showFolder(scanned);
    // Item views put off their layout until events run. Forcing it here gives the scroll bar its
    // real range; otherwise maximum() could still describe the rows shown before, and half of it
    // would be no useful place.
    column_->outlineView()->doItemsLayout();
    QScrollBar* bar = column_->outlineView()->verticalScrollBar();
    const int place = bar->maximum() / 2;
    bar->setValue(place);
    return place;
  }
  // Shows "/again" scanned anew into `tree`, `rows` rows so far, the ones
  // shown before first; a second call brings more.
  FolderSystemItem* showRescanned(TreeFixture& tree, int rows) {
    // The first call finds no root in the tree and creates "/again"; later calls go on filling
    // that same root, as a running scan does.
    FolderSystemItem* folder = tree.tree->root() ? tree.tree->root() : tree.root("/again");
    // Counts the rows already there, so the loop adds only the rest. Called with 3 and then 60, it
    // first adds f0 to f2 and shows them as new (0 shown before), then adds f3 to f59 and shows
    // them as a refresh (3 shown before).
    const int shown = static_cast<int>(folder->childrenArray().size());
    for (int i = shown; i < rows; ++i) tree.file(folder, "f" + std::to_string(i), 1000 - i);
    TreeFixture::finish(folder);
    showFolder(folder, shown > 0);
    return folder;
  }
  // Searches the rows for one whose tree item is this very object, and gives -1 if the column does
  // not show it. Rows shift when the folder changes, so a number taken before a refresh may point
  // to another item after it.
  int rowOf(const FileSystemItem* item) const {
    for (int row = 0; row < column_->model().rowCount(); ++row) {
      if (column_->model().rowItem(row)->systemItem() == item) return row;
    }
    return -1;
  }
  QItemSelectionModel& selection() { return *column_->outlineView()->selectionModel(); }
  QWidget* viewport() const { return column_->outlineView()->viewport(); }
  // The point is in viewport coordinates, which is what the mouse helpers expect when they are
  // given viewport(). It depends on the current layout and has to be asked for again after rows
  // move.
  QPoint rowCenter(int row) const {
    return column_->outlineView()->visualRect(column_->model().index(row, 0)).center();
  }
  // The user clicks rows, as the outline's selection model does it.
  void userSelects(std::initializer_list<int> rows) {
    // Clearing first and then adding row by row changes the selection several times in a row. The
    // column gathers these into one report on the next turn, so callers need nextTurn() before
    // they read the listener.
    selection().clearSelection();
    for (int row : rows) {
      selection().select(column_->model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // Lets queued work run. Selection reports and drills are posted rather than made at once, so a
  // check placed before this call sees the state before the report.
  void nextTurn() { processEventsFor(5); }

  TreeFixture tree_;
  FolderSystemItem* folder_ = nullptr;
  FolderSystemItem* sub_ = nullptr;
  std::vector<FileSystemItem*> files_;
  // The column's time in seconds. The one-second limit on opening and the 0.7 second limit on scan
  // refreshes are both measured with it, so tests step over them by adding to it instead of
  // waiting.
  double now_ = 100.0;
  std::shared_ptr<SettableScanningObserver> scanning_ = std::make_shared<SettableScanningObserver>();
  std::shared_ptr<ListProxyController> proxy_ = std::make_shared<ListProxyController>();
  std::shared_ptr<RecordingListProxyListener> proxyListener_ = std::make_shared<RecordingListProxyListener>();
  std::shared_ptr<RecordingColumnListener> listener_ = std::make_shared<RecordingColumnListener>();
  std::shared_ptr<RecordingColumnDiagram> diagram_ = std::make_shared<RecordingColumnDiagram>();
  std::shared_ptr<RecordingColumnCollection> collection_ = std::make_shared<RecordingColumnCollection>();
  std::shared_ptr<RecordingColumnDelegate> delegate_ = std::make_shared<RecordingColumnDelegate>();
  // Members are destroyed in the reverse order of their declaration, so the column goes first,
  // while the tree, the clock value and the doubles it was given still exist. Members it uses
  // belong above this one.
  std::unique_ptr<OutlineListConrtoller> column_;
};

TEST_F(OutlineListConrtollerTest, EmptyFolderShowsTheLabelForTheScanningState) {
  FolderSystemItem* empty = tree_.folder(folder_, "empty");
  struct Case {
    int state;
    const char* text;
  };
  // Only state 2 speaks of scanning, since in state 1 the scan runs over another root and this
  // folder's emptiness is final. The state is set before the folder is shown, and folder_ is shown
  // between cases so that the label has to appear anew each time.
  for (const Case& c : {Case{0, "Empty folder"}, Case{1, "Empty folder"}, Case{2, "Scanning..."}}) {
    scanning_->setState(c.state);
    showFolder(empty);
    EXPECT_FALSE(column_->emptyFolderLabel()->isHidden()) << c.state;
    EXPECT_EQ(column_->emptyFolderLabel()->stringValue(), QString(c.text)) << c.state;
    showFolder(folder_);
    EXPECT_TRUE(column_->emptyFolderLabel()->isHidden()) << c.state;
  }
}

// A folder the scan could not open has no rows, yet it is not empty: its
// column says it was not read, the words its row's tip uses, whole and
// wrapped within the column, in every scanning state; an empty folder still
// says it is empty, and a folder with rows shows neither.
TEST_F(OutlineListConrtollerTest, AnUnreadFolderSaysItWasNotReadRatherThanEmpty) {
  FolderSystemItem* unread = tree_.folder(folder_, "closed");
  unread->setAccessDenied(true);
  FolderSystemItem* empty = tree_.folder(folder_, "empty");
  // What the column says over its rows: the texts of its labels on screen.
  const auto shownTexts = [this] {
    QStringList texts;
    // This label is asked separately from the QLabel search below. The comparisons expect a list
    // with exactly one text, so they also fail if two labels speak at once.
    if (column_->emptyFolderLabel()->isVisible()) texts << column_->emptyFolderLabel()->stringValue();
    for (const QLabel* label : column_->findChildren<QLabel*>()) {
      if (label->isVisible()) texts << label->text();
    }
    return texts;
  };
  const QString notRead = VolumeContentContainerLocalizable::folderNotReadInfoMessage();
  // isVisible() is true only when all the parents are on screen too, so the column must be shown
  // before the labels are asked. The test above uses isHidden(), which looks at the label's own
  // flag and needs no window.
  column_->show();
  for (const int state : {0, 1, 2}) {
    SCOPED_TRACE(state);
    scanning_->setState(state);
    showFolder(unread);
    EXPECT_EQ(shownTexts(), QStringList{notRead});
    // The label's place and height settle when the events of its layout have run; measured right
    // after showFolder they might still be those of the previous state.
    processEventsFor(5);
    for (const QLabel* label : column_->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      EXPECT_LE(label->geometry().right(), column_->width());
      // heightForWidth gives the height the wrapped text needs at the label's present width. A
      // label lower than that would cut off its last lines even though its text is complete.
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "every wrapped line shows";
    }

    showFolder(empty);
    EXPECT_EQ(shownTexts(), QStringList{state == 2 ? "Scanning..." : "Empty folder"});
    showFolder(folder_);
    EXPECT_EQ(shownTexts(), QStringList{});
  }
}

TEST_F(OutlineListConrtollerTest, LosingAllRowsIsReportedOnceAndFirstRowsTellTheFacade) {
  showFolder(folder_);
  listener_->selections.clear();
  FolderSystemItem* empty = tree_.folder(folder_, "empty");
  // Going from eleven rows to none is reported during the call itself, without waiting for the
  // next turn. The second refresh goes from none to none, so the count stays at one.
  showFolder(empty, true);
  ASSERT_EQ(listener_->selections.size(), 1u);
  EXPECT_TRUE(listener_->selections.front().empty());
  showFolder(empty, true);
  EXPECT_EQ(listener_->selections.size(), 1u);

  proxyListener_->reset();
  tree_.file(empty, "new", 3);
  TreeFixture::finish(empty);
  showFolder(empty, true);
  // The facade hears about the step from no rows to one row. The repeated refresh goes from one
  // row to one row and leaves the count at 1.
  EXPECT_EQ(proxyListener_->told(), 1);
  showFolder(empty, true);
  EXPECT_EQ(proxyListener_->told(), 1);
}

// The times are: created at 100.0, where the first call is ignored; 100.71, accepted; 101.21,
// ignored because only 0.5 has passed; 101.51, accepted because 0.8 has passed since the last
// accepted call. An ignored call does not restart the wait, or the last one, just 0.3 after it,
// would be refused too.
TEST_F(OutlineListConrtollerTest, ScanRefreshWaitsSevenTenthsOfASecond) {
  // Right after creation nothing happens.
  column_->updateDuringTheScanWithItem(ScannedFolderRoot::make(folder_));
  EXPECT_EQ(column_->model().rowCount(), 0);
  now_ += 0.71;
  column_->updateDuringTheScanWithItem(ScannedFolderRoot::make(folder_));
  const int rows = column_->model().rowCount();
  EXPECT_GT(rows, 0);
  tree_.file(folder_, "late", 1);
  now_ += 0.5;
  column_->updateDuringTheScanWithItem(ScannedFolderRoot::make(folder_));
  EXPECT_EQ(column_->model().rowCount(), rows);
  now_ += 0.3;
  column_->updateDuringTheScanWithItem(ScannedFolderRoot::make(folder_));
  EXPECT_EQ(column_->model().rowCount(), rows + 1);
}

// Scanned again (a new tree of the same folder, refilled while the scan
// runs), the folder keeps the rows where the user scrolled them; once they
// are back, the user's own scrolling stands.
TEST_F(OutlineListConrtollerTest, AFolderScannedAgainKeepsTheRowsWhereTheUserScrolledThem) {
  TreeFixture before;
  const int place = showScrolledHalfway(before);
  ASSERT_GT(place, 0);
  QScrollBar* bar = column_->outlineView()->verticalScrollBar();

  TreeFixture again;
  // With three rows the scroll bar's range shrinks and Qt clamps its value, so the old place can
  // no longer be read from the bar. The column has to remember it until there are enough rows to
  // scroll that far again.
  showRescanned(again, 3);
  EXPECT_LT(bar->value(), place) << "three rows cannot be scrolled so far";
  showRescanned(again, 60);
  EXPECT_EQ(bar->value(), place);

  // Once the place has been restored it must be forgotten. If the column still held it, this later
  // reload would pull the list back down from the top.
  bar->setValue(0);
  column_->reload(true);
  EXPECT_EQ(bar->value(), 0);
}

// Scrolled by the user while the new tree is still too short to reach the
// old place, the list stays where she put it when the rows come.
TEST_F(OutlineListConrtollerTest, AFolderScannedAgainStaysWhereTheUserScrolledItMeanwhile) {
  TreeFixture before;
  const int place = showScrolledHalfway(before);
  ASSERT_GT(place, 0);
  QScrollBar* bar = column_->outlineView()->verticalScrollBar();

  TreeFixture again;
  showRescanned(again, 3);
  ASSERT_LT(bar->value(), place);
  // Three rows of 31 pixels fit the 600 pixel column, so the bar already stands at 0 and
  // setValue(0) would change nothing and signal nothing. triggerAction sends the bar's action
  // signal even so, as a user's scrolling does, which is how the column can learn that the old
  // place is given up.
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  showRescanned(again, 60);
  EXPECT_EQ(bar->value(), 0);
  column_->reload(true);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(OutlineListConrtollerTest, RefreshKeepsTheSelectionOfTheSameItemsUnreported) {
  showFolder(folder_);
  userSelects({3, 7});
  // Lets the report of the user's own selection out first, so that clearing the record leaves only
  // what the refresh causes.
  nextTurn();
  listener_->selections.clear();
  // A larger file moves the selected rows down by one.
  tree_.file(folder_, "big", 5000);
  TreeFixture::finish(folder_);
  showFolder(folder_, true);
  nextTurn();
  // The 5000 of "big" beats the 1000 of f0, so it takes row 0 and f3 and f7 move from rows 3 and 7
  // to 4 and 8. The selection follows the items, not the row numbers, and since the items are the
  // same the listener hears nothing even after the turn.
  EXPECT_EQ(column_->selectedRowIndexes(), (std::vector<int>{4, 8}));
  EXPECT_TRUE(listener_->selections.empty());
}

TEST_F(OutlineListConrtollerTest, RefreshWhoseSelectedItemsLeftSelectsTheNearestRowAfterTheTurn) {
  // A folder of five rows: the selected rows 3 and 7 of ten leave, and the
  // last row (4) is taken.
  FolderSystemItem* other = tree_.folder(folder_, "other");
  std::vector<FileSystemItem*> files;
  for (int i = 0; i < 10; ++i) files.push_back(tree_.file(other, "g" + std::to_string(i), 100 - i));
  TreeFixture::finish(folder_);
  showFolder(other);
  userSelects({3, 7});
  nextTurn();
  listener_->selections.clear();
  // Leaves g0, g1, g2, g4 and g9 in rows 0 to 4. Both selected items, g3 and g7, are gone; the old
  // row 7 lies past the end and the last row, 4, holds g9, which is what the column selects and
  // reports.
  for (int i : {3, 5, 6, 7, 8}) other->removeChild(files[i]);
  showFolder(other, true);
  EXPECT_TRUE(listener_->selections.empty()) << "reported after the turn, not during the refresh";
  nextTurn();
  EXPECT_EQ(column_->selectedRowIndexes(), (std::vector<int>{4}));
  ASSERT_EQ(listener_->selections.size(), 1u);
  EXPECT_EQ(columnNames(listener_->selections.front()), (std::vector<std::string>{"g9"}));
}

// The rule that a refresh picks the nearest row applies only when something was selected before.
// Here nothing was, so new rows must not make the column select on its own.
TEST_F(OutlineListConrtollerTest, RefreshWithoutSelectionSelectsNothing) {
  showFolder(folder_);
  tree_.file(folder_, "big", 5000);
  TreeFixture::finish(folder_);
  showFolder(folder_, true);
  nextTurn();
  EXPECT_FALSE(column_->hasSelection());
  EXPECT_TRUE(listener_->selections.empty());
}

TEST_F(OutlineListConrtollerTest, SelectingFromOutsideIsUnreportedButClearingIsReported) {
  showFolder(folder_);
  column_->select({files_[2], files_[5]});
  nextTurn();
  EXPECT_EQ(column_->selectedRowIndexes(), (std::vector<int>{rowOf(files_[2]), rowOf(files_[5])}));
  EXPECT_TRUE(listener_->selections.empty());
  EXPECT_EQ(proxyListener_->told(), 1) << "only the show told the facade";

  // This file lies inside sub_, so the column showing folder_ has no row for it. Asking for it
  // matches nothing, which clears the earlier selection, and that clearing is reported as an empty
  // list.
  FileSystemItem* inner = TreeFixture::child(sub_, "inner");
  column_->select({inner});
  nextTurn();
  EXPECT_FALSE(column_->hasSelection());
  ASSERT_EQ(listener_->selections.size(), 1u);
  EXPECT_TRUE(listener_->selections.front().empty());

  // A user's change after the browser's selection is reported.
  column_->select({files_[1]});
  // Follows the outside selection within the same turn, so the silence that covers select() must
  // not swallow the user's change. The report lists f4 before f1 although f1 has the upper row:
  // its order is not the order of rows.
  userSelects({rowOf(files_[1]), rowOf(files_[4])});
  nextTurn();
  ASSERT_EQ(listener_->selections.size(), 2u);
  EXPECT_EQ(columnNames(listener_->selections.back()), (std::vector<std::string>{"f4", "f1"}));
}

TEST_F(OutlineListConrtollerTest, ManySelectionChangesInOneTurnGiveOneReport) {
  showFolder(folder_);
  for (int row : {1, 6, 2}) {
    selection().select(column_->model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  nextTurn();
  ASSERT_EQ(listener_->selections.size(), 1u);
  EXPECT_EQ(listener_->selections.front().size(), 3u);
  // The two audiences are told differently. The listener gets one report for the turn with all
  // three rows, while the facade is told once by the show and once for each of the three changes,
  // four times in all.
  EXPECT_EQ(proxyListener_->told(), 1 + 3);
}

TEST_F(OutlineListConrtollerTest, CheckboxAddsThatItemAndRefreshesOneRowKeepingTheSelection) {
  showFolder(folder_);
  userSelects({1, 2});
  nextTurn();
  listener_->selections.clear();
  int resets = 0, changedRows = 0;
  QObject::connect(&column_->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&column_->model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) { changedRows += to.row() - from.row() + 1; });
  // The row of the checkbox decides, not the selection: f1 and f2 are selected, yet only f5 may
  // reach the Selected list.
  column_->outlineCellViewDidChangeCheckboxState(rowOf(files_[5]), true);
  ASSERT_EQ(collection_->added.size(), 1u);
  EXPECT_EQ(collection_->added.front(), (std::vector<FileSystemItem*>{files_[5]}));
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(changedRows, 1);
  EXPECT_EQ(column_->selectedRowIndexes(), (std::vector<int>{1, 2}));
  column_->outlineCellViewDidChangeCheckboxState(rowOf(files_[5]), false);
  EXPECT_EQ(collection_->removed, (std::vector<FileSystemItem*>{files_[5]}));
  nextTurn();
  EXPECT_TRUE(listener_->selections.empty());

  // Without a Selected list the row still refreshes and nothing breaks.
  collection_.reset();
  column_->outlineCellViewDidChangeCheckboxState(rowOf(files_[5]), true);
}

TEST_F(OutlineListConrtollerTest, ContainsRootEnablesOnlyTheRootsRowAndRefusesClicks) {
  showFolder(folder_, false, ColumnAvailability::containsRoot(sub_));
  const ColumnAvailability& availability = column_->columnAvailability();
  for (int row = 0; row < column_->model().rowCount(); ++row) {
    FileSystemItem* item = column_->model().rowItem(row)->systemItem();
    EXPECT_EQ(availability.isRowEnabled(item), item == sub_) << row;
  }
  // Names QWidget's show, which puts the widget on screen, as distinct from the column's own show,
  // which sets the folder. Mouse events need a laid-out widget with real row positions.
  column_->QWidget::show();
  // Row 0 is f0, not the root's row. The click must reach the listener as a press on a disabled
  // column and must not select the row.
  QTest::mouseClick(column_->outlineView()->viewport(), Qt::LeftButton, {},
                    column_->outlineView()->visualRect(column_->model().index(0, 0)).center());
  EXPECT_EQ(listener_->disabledPressed, 1);
  EXPECT_FALSE(column_->hasSelection());
}

// Two containsRoot values are equal only if they hold the same folder pointer. Null counts as a
// value of its own: it equals another null and differs from any real folder.
TEST(ColumnAvailabilityRules, EqualityAndRowsEnabled) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/r");
  FolderSystemItem* a = tree.folder(root, "a");
  FolderSystemItem* b = tree.folder(root, "b");
  EXPECT_EQ(ColumnAvailability::available(), ColumnAvailability::available());
  EXPECT_NE(ColumnAvailability::available(), ColumnAvailability::disabled());
  EXPECT_EQ(ColumnAvailability::containsRoot(a), ColumnAvailability::containsRoot(a));
  EXPECT_NE(ColumnAvailability::containsRoot(a), ColumnAvailability::containsRoot(b));
  EXPECT_NE(ColumnAvailability::containsRoot(a), ColumnAvailability::containsRoot(nullptr));
  EXPECT_EQ(ColumnAvailability::containsRoot(nullptr), ColumnAvailability::containsRoot(nullptr));
  EXPECT_TRUE(ColumnAvailability::available().isRowEnabled(nullptr));
  EXPECT_FALSE(ColumnAvailability::disabled().isRowEnabled(a));
  // The row test is the same pointer comparison, so a row without a tree item, whose item is null,
  // matches a null root. The next line shows that another folder of the same tree does not match.
  EXPECT_TRUE(ColumnAvailability::containsRoot(nullptr).isRowEnabled(nullptr));
  EXPECT_FALSE(ColumnAvailability::containsRoot(a).isRowEnabled(b));
}

TEST_F(OutlineListConrtollerTest, FocusSelectsTheFirstRowOnlyInAnAvailableColumn) {
  showFolder(folder_, false, ColumnAvailability::disabled());
  // The true asks for the first row to be selected along with taking the focus. A disabled column
  // ignores that part, and making it available later does not catch up on it; the focus call has
  // to be repeated.
  column_->focus(true);
  EXPECT_FALSE(column_->hasSelection());
  column_->updateColumnAvailability(ColumnAvailability::available());
  column_->focus(true);
  EXPECT_EQ(column_->selectedRowIndexes(), (std::vector<int>{0}));
  nextTurn();
  EXPECT_EQ(listener_->selections.size(), 1u) << "reported like a user's selection";
  EXPECT_TRUE(column_->isFirstResponder());
}

TEST_F(OutlineListConrtollerTest, HoverIsReportedOncePerRowChange) {
  showFolder(folder_);
  column_->highlightedRowDidChange(2);
  column_->highlightedRowDidChange(2);
  column_->highlightedRowDidChange(-1);
  column_->highlightedRowDidChange(-1);
  // Four calls give two reports. The repeats are dropped, and leaving the rows (-1) is reported as
  // a null item, which takes the highlight off the diagram.
  EXPECT_EQ(diagram_->hilites, (std::vector<FileSystemItem*>{files_[2], nullptr}));
  // Through the mouse: moving within one row, then below the rows.
  column_->QWidget::show();
  QWidget* viewport = column_->outlineView()->viewport();
  const QRect row3 = column_->outlineView()->visualRect(column_->model().index(3, 0));
  // The pointer enters the rows first; the outline reports the row it
  // enters over.
  QTest::mouseMove(viewport, rowCenter(1));
  diagram_->hilites.clear();
  QTest::mouseMove(viewport, row3.center());
  QTest::mouseMove(viewport, row3.center() + QPoint(5, 1));
  // Eleven rows of 31 pixels take 341 of the column's 600, so a point 2 pixels above the lower
  // edge is below the last row and counts as leaving the rows.
  QTest::mouseMove(viewport, QPoint(row3.center().x(), viewport->height() - 2));
  EXPECT_EQ(diagram_->hilites, (std::vector<FileSystemItem*>{files_[3], nullptr}));
}

TEST_F(OutlineListConrtollerTest, SelectedSystemItemsIsNoneWithoutSelectionAndFiltersRemovables) {
  FolderSystemItem* mixed = tree_.folder(folder_, "mixed");
  FileSystemItem* plain = tree_.file(mixed, "plain", 30);
  FileSystemItem* hidden = tree_.file(mixed, ".hidden", 20, true);
  FolderSystemItem* collectedFolder = tree_.folder(mixed, "col");
  FileSystemItem* inCollected = tree_.file(collectedFolder, "x", 1);
  TreeFixture::finish(folder_);
  showFolder(mixed);
  EXPECT_FALSE(column_->selectedSystemItems(false).has_value());
  column_->select({plain, hidden, collectedFolder});
  ASSERT_TRUE(column_->selectedSystemItems(false).has_value());
  EXPECT_EQ(column_->selectedSystemItems(false)->size(), 3u);
  const std::vector<FileSystemItem*> removable = *column_->selectedSystemItems(true);
  // Asked for removable items only, the column drops the hidden file. The folder stays, because it
  // is not collected yet.
  EXPECT_EQ(removable, (std::vector<FileSystemItem*>{plain, collectedFolder}));
  // Once the folder is collected, a file inside it is no longer offered for removal by itself. The
  // result is then an empty list and not a missing one: a missing value means nothing is selected,
  // an empty one that nothing selected qualifies.
  collectedFolder->setCollected(true);
  showFolder(collectedFolder);
  column_->select({inCollected});
  EXPECT_TRUE(column_->selectedSystemItems(true)->empty());
}

// A row the scanned tree does not hold: only a path.
class PathOnlyColumnRow : public OutlineListItem {
 public:
  PathOnlyColumnRow(QByteArray path, bool folder) : path_(std::move(path)), folder_(folder) {}
  // The null item is what sends the column down its other branch, where it works with path()
  // instead of the tree. Dragging skips such rows, and a double action starts a scan instead of a
  // drill.
  FileSystemItem* systemItem() const override { return nullptr; }
  bool isFolder() const override { return folder_; }
  bool isHidden() const override { return false; }
  QByteArray path() const override { return path_; }
  QIcon icon() override { return {}; }
  QString name() override { return {}; }
  int64_t size() const override { return 0; }
  SelectionAvailabilityType selectionAvailability() const override { return SelectionAvailabilityType::notAvailable(); }
  bool isCollected() const override { return false; }
  void setCollected(bool) override {}
  void updateSize() override {}

 private:
  QByteArray path_;
  bool folder_;
};

// Created at 100.0, the column refuses the action at 100.0, accepts it at 101.01 and refuses it
// again at 101.91, only 0.9 after the accepted one. Creation thus starts the same one-second wait
// as an opening does.
TEST_F(OutlineListConrtollerTest, DoubleActionOpensOncePerSecondAndNotRightAfterCreation) {
  showFolder(folder_);
  OutlineListItem* subRow = column_->model().rowItem(rowOf(sub_));
  column_->performDoubleAction(subRow);
  nextTurn();
  EXPECT_TRUE(diagram_->drills.empty()) << "within a second of the column's creation";
  now_ += 1.01;
  column_->performDoubleAction(subRow);
  EXPECT_TRUE(diagram_->drills.empty()) << "the drill waits for the next turn";
  nextTurn();
  EXPECT_EQ(diagram_->drills, (std::vector<FolderSystemItem*>{sub_}));
  now_ += 0.9;
  column_->performDoubleAction(subRow);
  nextTurn();
  EXPECT_EQ(diagram_->drills.size(), 1u);
}

TEST_F(OutlineListConrtollerTest, DoubleActionByKindOfRow) {
  FolderSystemItem* package = tree_.package(folder_, "Tool.app");
  FolderSystemItem* denied = tree_.folder(folder_, "denied");
  denied->setAccessDenied(true);
  TreeFixture::finish(folder_);
  showFolder(folder_);
  PathOnlyColumnRow looseFolder("/elsewhere/dir", true);
  PathOnlyColumnRow looseFile("/elsewhere/dir/file.txt", false);
  struct Case {
    const char* name;
    OutlineListItem* row;
    bool delegateShowsAlert;
    std::vector<FolderSystemItem*> drills;
    std::vector<QByteArray> scans;
    size_t asked;
  };
  // A package is a folder in the tree but is not entered, like a file. For an unread folder the
  // delegate is asked in both cases, and its answer decides whether the drill follows. Outside the
  // tree the column can only scan: a folder by its own path, a file by its parent, so
  // "/elsewhere/dir/file.txt" gives "/elsewhere/dir".
  const Case cases[] = {
      {"file", column_->model().rowItem(rowOf(files_[0])), false, {}, {}, 0},
      {"package", column_->model().rowItem(rowOf(package)), false, {}, {}, 0},
      {"readable folder", column_->model().rowItem(rowOf(sub_)), false, {sub_}, {}, 0},
      {"unread folder, alert shown", column_->model().rowItem(rowOf(denied)), true, {}, {}, 1},
      {"unread folder, no alert", column_->model().rowItem(rowOf(denied)), false, {denied}, {}, 1},
      {"folder outside the tree", &looseFolder, false, {}, {"/elsewhere/dir"}, 0},
      {"file outside the tree", &looseFile, false, {}, {"/elsewhere/dir"}, 0},
  };
  // Each pass empties the diagram's record by assigning over the same object, because that is the
  // one the column was given in SetUp; a new object would not be connected to it.
  for (const Case& c : cases) {
    *diagram_ = RecordingColumnDiagram();
    delegate_->asked.clear();
    delegate_->answer = c.delegateShowsAlert;
    // Steps over the one-second limit, so that an accepted action in one case does not block the
    // next.
    now_ += 2;
    column_->performDoubleAction(c.row);
    nextTurn();
    EXPECT_EQ(diagram_->drills, c.drills) << c.name;
    EXPECT_EQ(diagram_->scans, c.scans) << c.name;
    EXPECT_EQ(delegate_->asked.size(), c.asked) << c.name;
  }
}

TEST_F(OutlineListConrtollerTest, DoubleClickAndDragDoNothingWhileTheSelectedRootScans) {
  showFolder(folder_);
  column_->QWidget::show();
  now_ += 2;
  // State 2 means that the shown root itself is being scanned. Opening is refused then, and
  // writeItems returns null, which means there is no data to drag.
  scanning_->setState(2);
  const QPoint subPoint = column_->outlineView()->visualRect(column_->model().index(rowOf(sub_), 0)).center();
  realDoubleClick(column_->outlineView()->viewport(), subPoint);
  nextTurn();
  EXPECT_TRUE(diagram_->drills.empty());
  EXPECT_EQ(column_->writeItems({column_->model().rowItem(0)}), nullptr);
  // The clock is not moved before the second double click, which still opens the folder. A double
  // click refused because of the scan therefore does not use up the one-second limit.
  scanning_->setState(0);
  // A real double click once the scan is over.
  realDoubleClick(column_->outlineView()->viewport(), subPoint);
  nextTurn();
  EXPECT_EQ(diagram_->drills, (std::vector<FolderSystemItem*>{sub_}));
}

TEST_F(OutlineListConrtollerTest, KeysMoveBetweenColumnsAndOutOfTheBrowser) {
  OutlineListConrtoller right(nullptr, [this] { return now_; });
  // One call links both ways: it sets the next column here and the previous column on the other
  // side, as the check below shows. Left and Right rely on these links to move between columns.
  column_->linkNextColumn(&right);
  EXPECT_EQ(right.prevColumn(), column_.get());
  showFolder(folder_);
  right.show(ScannedFolderRoot::make(sub_), ColumnAvailability::available(), false);
  column_->QWidget::show();
  right.QWidget::show();
  // Hands the event straight to the column and returns whether it was consumed. Left and Right are
  // consumed even at the ends of the row of columns, so they go no further; Down returns false and
  // is left to others.
  const auto press = [](OutlineListConrtoller& column, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return column.processKeyDown(event);
  };
  EXPECT_TRUE(press(*column_, Qt::Key_Left)) << "swallowed without a column to the left";
  EXPECT_TRUE(press(right, Qt::Key_Right)) << "swallowed without a column to the right";
  // Moving right also selects the first row of the next column, which had no selection, so the
  // keyboard has a row to start from there.
  EXPECT_TRUE(press(*column_, Qt::Key_Right));
  EXPECT_EQ(right.selectedRowIndexes(), (std::vector<int>{0}));
  EXPECT_FALSE(press(*column_, Qt::Key_Down));

  // Tab reaches the delegate through the outline, before Qt's focus chain.
  QTest::keyClick(column_->outlineView(), Qt::Key_Tab);
  EXPECT_EQ(delegate_->focusToMenu, 1);

  PathOnlyColumnRow loose("/loose/file", false);
  column_->select({files_[4]});
  EXPECT_TRUE(press(*column_, Qt::Key_Space));
  EXPECT_EQ(diagram_->quickLooks, (std::vector<std::string>{"item:/scan/f4"}));
}

// As in file managers, a right click outside the selection selects that row
// before its menu opens; inside the selection it keeps the selection, and
// the menu acts on all of it.
TEST_F(OutlineListConrtollerTest, ARightClickSelectsItsRowUnlessSelectedAndTheMenuActsOnTheSelection) {
  showFolder(folder_);
  column_->QWidget::show();
  column_->select({files_[1], files_[2]});
  nextTurn();
  listener_->selections.clear();
  // Through the window, as the platform delivers it: the press, and the
  // context menu event that comes with it.
  QWidget* viewport = column_->outlineView()->viewport();
  // The clicks below go to the native window handle and not to the widget, so the window has to be
  // exposed before they can be delivered.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewport->window()));
  const auto rightClick = [&](int row) {
    const QPoint point = row >= 0 ? column_->outlineView()->visualRect(column_->model().index(row, 0)).center()
                                  : QPoint(10, viewport->height() - 2);
    const QPoint inWindow = viewport->mapTo(viewport->window(), point);
    QTest::mousePress(viewport->window()->windowHandle(), Qt::RightButton, {}, inWindow);
    QTest::mouseRelease(viewport->window()->windowHandle(), Qt::RightButton, {}, inWindow);
    nextTurn();
    // An open popup takes the mouse, so a menu left open would receive the next click in place of
    // the column. nextTurn() comes first so that the menu has opened by the time it is looked for.
    if (QWidget* menu = QApplication::activePopupWidget()) menu->hide();
  };
  // The cases build on one another: each starts with the selection the one before left. The last
  // one clicks below the rows, where the menu has no items to act on although f5, selected by the
  // second case, stays selected.
  const struct {
    const char* name;
    FileSystemItem* clicked;  // none: below the rows
    std::vector<FileSystemItem*> menuItems;
    std::vector<FileSystemItem*> selectedAfter;
    size_t reports;
  } cases[] = {
      {"a row of the selection", files_[2], {files_[1], files_[2]}, {files_[1], files_[2]}, 0},
      {"a row outside it", files_[5], {files_[5]}, {files_[5]}, 1},
      {"below the rows", nullptr, {}, {files_[5]}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rightClick(c.clicked ? rowOf(c.clicked) : -1);
    EXPECT_EQ(column_->fileContextMenuControllerGetSelectedItems(), c.menuItems);
    std::vector<int> rows;
    for (FileSystemItem* item : c.selectedAfter) rows.push_back(rowOf(item));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(column_->selectedRowIndexes(), rows);
    EXPECT_EQ(listener_->selections.size(), c.reports);
    listener_->selections.clear();
  }
  EXPECT_EQ(column_->fileContextMenuControllerGetLastSelectedItem(), nullptr) << "below the rows";
  EXPECT_FALSE(column_->fileContextMenuControllerGetPathForLastSelectedItem().has_value());
  rightClick(rowOf(files_[2]));
  EXPECT_EQ(column_->fileContextMenuControllerGetSelectedItemsPaths(), (QList<QByteArray>{"/scan/f2"}));
  EXPECT_EQ(column_->fileContextMenuControllerGetLastSelectedItem(), files_[2]);

  rightClick(rowOf(sub_));
  // The menu's open command obeys the same one-second limit as a double action, and the clock has
  // not moved since the column was created.
  now_ += 2;
  column_->fileContextMenuControllerWantsToOpenFolder();
  nextTurn();
  EXPECT_EQ(diagram_->drills, (std::vector<FolderSystemItem*>{sub_}));
}

TEST_F(OutlineListConrtollerTest, MainMenuCommandsNeedTheFocusAndActOnTheSelectedPaths) {
  showFolder(folder_);
  column_->QWidget::show();
  EXPECT_FALSE(column_->canPerformMainMenuAction(MainMenuAction::showInFinder, nullptr));
  // The commands of the main menu go to the column that has the focus. The false takes the focus
  // without selecting a row, so the check below that nothing happens without a selection still has
  // its starting point.
  column_->focus(false);
  EXPECT_TRUE(column_->canPerformMainMenuAction(MainMenuAction::showInFinder, nullptr));
  EXPECT_FALSE(column_->canPerformMainMenuAction(static_cast<MainMenuAction>(3), nullptr));

  column_->performMainMenuAction(MainMenuAction::showInFinder);
  EXPECT_TRUE(diagram_->revealed.empty()) << "nothing selected";
  // Given as f3 and f0, the items come back as paths in the order of the rows, f0 first. Quick
  // look takes only one of them, f3, and passes its path, whereas the space key passes the tree
  // item.
  column_->select({files_[3], files_[0]});
  column_->performMainMenuAction(MainMenuAction::showInFinder);
  column_->performMainMenuAction(MainMenuAction::getInfo);
  column_->performMainMenuAction(MainMenuAction::quickLook);
  const QList<QByteArray> paths{"/scan/f0", "/scan/f3"};
  EXPECT_EQ(diagram_->revealed, (std::vector<QList<QByteArray>>{paths}));
  EXPECT_EQ(diagram_->infos, (std::vector<QList<QByteArray>>{paths}));
  EXPECT_EQ(diagram_->quickLooks, (std::vector<std::string>{"path:/scan/f3"}));
}

TEST_F(OutlineListConrtollerTest, DraggedRowsRoundTripThroughThePathFormat) {
  FolderSystemItem* odd = tree_.folder(folder_, "odd");
  // Names with quotes, a line break, markup, shell characters, a leading dash and bytes that are
  // not valid UTF-8. A format that split on lines or went through text would change some of them,
  // so the paths must travel as raw bytes.
  const std::vector<std::string> names = {"quote\"d", "new\nline", "<b>", "R&D", "$(x)", "-lead", "bad\xff\xfe"};
  std::vector<FileSystemItem*> items;
  for (const std::string& name : names) items.push_back(tree_.file(odd, name, 10));
  TreeFixture::finish(folder_);
  showFolder(odd);
  std::vector<OutlineListItem*> rows;
  for (FileSystemItem* item : items) rows.push_back(column_->model().rowItem(rowOf(item)));
  PathOnlyColumnRow loose("/loose", true);
  // A row without a tree item in the middle of the drag must be left out without disturbing the
  // items on either side. The read-back list is compared with items in full, order included.
  rows.insert(rows.begin() + 2, &loose);

  std::unique_ptr<QMimeData> data = column_->writeItems(rows);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), QStringList{PathListCodec::kDataType}) << "no text or file addresses";
  // Turns a path back into the tree item by an exact comparison of bytes, so a path altered on the
  // way finds nothing.
  const std::function<FileSystemItem*(const QByteArray&)> resolve = [&](const QByteArray& path) -> FileSystemItem* {
    for (FileSystemItem* item : items) {
      if (item->getFullPath() == path) return item;
    }
    return nullptr;
  };
  const auto back = PathListCodec::readItems<FileSystemItem>(data->data(PathListCodec::kDataType), resolve);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, items);

  EXPECT_EQ(column_->writeItems({&loose}), nullptr) << "only rows without a tree item: no drag";
}

TEST_F(OutlineListConrtollerTest, FoldersOfManySizesSelectAllAndRefreshKeepingIt) {
  for (int count : {0, 1, 2999, 3000}) {
    FolderSystemItem* big = tree_.folder(folder_, "n" + std::to_string(count));
    // The sizes run from 1 to 7 and repeat, so the larger folders hold many files of equal size.
    // Keeping the selection must rest on the items themselves, since size does not tell these rows
    // apart.
    for (int i = 0; i < count; ++i) tree_.file(big, "e" + std::to_string(i), 1 + i % 7);
    TreeFixture::finish(big, false);
    showFolder(big);
    ASSERT_EQ(column_->model().rowCount(), count);
    std::vector<FileSystemItem*> all(big->childrenArray().begin(), big->childrenArray().end());
    column_->select(all);
    EXPECT_EQ(column_->selectedRowIndexes().size(), static_cast<size_t>(count)) << count;
    showFolder(big, true);
    EXPECT_EQ(column_->selectedRowIndexes().size(), static_cast<size_t>(count)) << count;
    const auto selected = column_->selectedSystemItems(false);
    // Selecting everything in an empty folder selects nothing, and the column then gives no value
    // rather than an empty list.
    EXPECT_EQ(selected.has_value(), count > 0) << count;
  }
}

TEST_F(OutlineListConrtollerTest, RowsAreDrawnByTheRegisteredCellInAVerticalGuidedScrollView) {
  showFolder(folder_);
  column_->QWidget::show();
  FolderOutlineView* outline = column_->outlineView();
  EXPECT_EQ(column_->scrollView()->scrollDirection(), ScrollDirection::vertical);
  EXPECT_EQ(column_->scrollView()->widget(), outline);
  EXPECT_EQ(outline->listener(), static_cast<HiglightedRowChangesListener*>(column_.get()));
  ASSERT_NE(column_->cellView(), nullptr);
  // The cell found under its registered name, the column's own cell and the outline's item
  // delegate are one and the same object, which draws every row in turn.
  EXPECT_EQ(TableViewCells::registeredCell(*outline, QStringLiteral("OutlineFileCellView")), column_->cellView());
  EXPECT_EQ(outline->itemDelegate(), column_->cellView());
  // The height comes from the cell, not from a style sheet.
  EXPECT_TRUE(outline->styleSheet().isEmpty());
  for (int row : {0, 1, 5}) EXPECT_EQ(outline->visualRect(column_->model().index(row, 0)).height(), 31) << row;
}

TEST_F(OutlineListConrtollerTest, AvailabilityReachesTheOutlineTheMenuTheRowViewsAndTheCells) {
  using Mode = OutlineListRowView::Mode;
  struct Case {
    const char* name;
    ColumnAvailability availability;
    bool ignoresMouse;
    Mode subMode, fileMode;
    bool subEnabled, fileEnabled;
  };
  // A column that holds the root ignores the mouse just as a disabled one does, yet it keeps that
  // one row enabled and drawn as focused. The last case returns to the first state to show that
  // nothing of the others sticks.
  const Case cases[] = {
      {"available", ColumnAvailability::available(), false, Mode::common, Mode::common, true, true},
      {"disabled", ColumnAvailability::disabled(), true, Mode::disabled, Mode::disabled, false, false},
      {"holds the root", ColumnAvailability::containsRoot(sub_), true, Mode::focused, Mode::disabled, true, false},
      {"available again", ColumnAvailability::available(), false, Mode::common, Mode::common, true, true},
  };
  showFolder(folder_);
  QImage canvas(300, 31, QImage::Format_ARGB32);
  // The cell's opacity once it has drawn the row.
  const auto cellAlpha = [&](int row) {
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 31);
    column_->cellView()->paint(&painter, option, column_->model().index(row, 0));
    return column_->cellView()->alpha();
  };
  const int subRow = rowOf(sub_);
  const int fileRow = rowOf(files_[0]);
  for (const Case& c : cases) {
    column_->updateColumnAvailability(c.availability);
    EXPECT_EQ(column_->outlineView()->ignoreMouseEvents(), c.ignoresMouse) << c.name;
    EXPECT_EQ(column_->menuController().isSourceEnable(), !c.ignoresMouse) << c.name;
    EXPECT_EQ(column_->outlineView()->rowViewFor(column_->model().index(subRow, 0)).mode(), c.subMode) << c.name;
    EXPECT_EQ(column_->outlineView()->rowViewFor(column_->model().index(fileRow, 0)).mode(), c.fileMode) << c.name;
    EXPECT_EQ(cellAlpha(subRow), c.subEnabled ? 1.0 : OutlineFileCellView::kDisabledAlpha) << c.name;
    EXPECT_EQ(cellAlpha(fileRow), c.fileEnabled ? 1.0 : OutlineFileCellView::kDisabledAlpha) << c.name;
  }
  // Showing a folder stores the state as well.
  showFolder(folder_, false, ColumnAvailability::disabled());
  EXPECT_TRUE(column_->outlineView()->ignoreMouseEvents());
  EXPECT_FALSE(column_->menuController().isSourceEnable());
}

TEST_F(OutlineListConrtollerTest, TheCheckboxFollowsTheScanningStateAndReachesTheSelectedList) {
  showFolder(folder_);
  column_->QWidget::show();
  QCoreApplication::processEvents();
  const int row = rowOf(files_[5]);
  const QPoint box = OutlineFileCellView::accessoryRect(column_->outlineView()->visualRect(column_->model().index(row, 0))).center();
  scanning_->setState(2);
  EXPECT_EQ(column_->cellView()->scanningState(), ScanningStateObserverState::scanningSelectedRoot);
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, box);
  EXPECT_TRUE(collection_->added.empty()) << "refused while the shown volume scans";
  // In state 1 another root is being scanned, so the same click on the same box now goes through.
  scanning_->setState(1);
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, box);
  ASSERT_EQ(collection_->added.size(), 1u);
  EXPECT_EQ(collection_->added.front(), (std::vector<FileSystemItem*>{files_[5]}));
  EXPECT_FALSE(column_->hasSelection()) << "the checkbox neither selects nor opens the row";

  // A column given an observer that is already scanning starts refusing.
  OutlineListConrtoller late(nullptr, [this] { return now_; });
  scanning_->setState(2);
  // The observer announces only changes, and none follows here. The column must therefore read the
  // current state when it receives the observer, or its checkboxes would accept clicks during a
  // scan already under way.
  late.setScanningState(scanning_);
  EXPECT_EQ(late.cellView()->scanningState(), ScanningStateObserverState::scanningSelectedRoot);
}

TEST_F(OutlineListConrtollerTest, TheContextMenuOpensOnTheClickedRowAndActsThroughTheColumnsServices) {
  using Item = FileContextMenuContoller::Item;
  showFolder(folder_);
  column_->QWidget::show();
  column_->select({files_[1], files_[2]});
  QMenu* menu = column_->menuController().menu();
  // Sends the context menu event directly to the viewport. sendEvent returns after the event has
  // been handled, so the menu and the selection can be checked at once, without nextTurn().
  const auto openAt = [&](int row) {
    const QPoint point = rowCenter(row);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport(), &event);
  };
  // The hovered row loses its outline when the menu opens.
  QTest::mouseMove(viewport(), rowCenter(3));
  diagram_->hilites.clear();
  openAt(rowOf(files_[5]));
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(diagram_->hilites, (std::vector<FileSystemItem*>{nullptr}));
  EXPECT_EQ(column_->selectedRowIndexes(), (std::vector<int>{rowOf(files_[5])})) << "selected before the menu opened";
  column_->menuController().action(Item::select)->trigger();
  column_->menuController().action(Item::showInFinder)->trigger();
  menu->hide();
  EXPECT_EQ(collection_->added, (std::vector<std::vector<FileSystemItem*>>{{files_[5]}}));
  EXPECT_EQ(diagram_->revealed, (std::vector<QList<QByteArray>>{{"/scan/f5"}}));

  // The observer's state and the column's state reach the menu.
  struct Case {
    const char* name;
    int state;
    ColumnAvailability availability;
    bool selectEnabled, removeEnabled;
  };
  // The scan state and the column's state limit the menu separately. A scan of another root
  // forbids removal but still allows adding to the Selected list; a scan of this root or a
  // disabled column forbids both.
  const Case cases[] = {
      {"idle", 0, ColumnAvailability::available(), true, true},
      {"another root scans", 1, ColumnAvailability::available(), true, false},
      {"this root scans", 2, ColumnAvailability::available(), false, false},
      {"disabled column", 0, ColumnAvailability::disabled(), false, false},
  };
  for (const Case& c : cases) {
    scanning_->setState(c.state);
    column_->updateColumnAvailability(c.availability);
    // The menu opens even in a disabled column, only with these actions switched off, so the test
    // can look at them in all four cases.
    openAt(rowOf(files_[7]));
    ASSERT_TRUE(menu->isVisible()) << c.name;
    EXPECT_EQ(column_->menuController().action(Item::select)->isEnabled(), c.selectEnabled) << c.name;
    EXPECT_EQ(column_->menuController().action(Item::quickRemove)->isEnabled(), c.removeEnabled) << c.name;
    menu->hide();
  }
}

TEST_F(OutlineListConrtollerTest, DraggingRowsOutTurnsTheSelectedListsDropAreaOnAndOff) {
  showFolder(folder_);
  column_->QWidget::show();
  const QPoint from = rowCenter(1);
  // Three times the distance at which Qt takes a press and move for a drag, so that a single move
  // is enough to start one.
  const QPoint to = from + QPoint(3 * QApplication::startDragDistance(), 0);
  const auto drag = [&] {
    // Where the platform runs the drag in a loop of its own, a queued
    // cancel ends it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      QTimer::singleShot(0, column_.get(), [] { QDrag::cancel(); });
    }
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport(), to);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
    nextTurn();
  };
  drag();
  // The true comes when the drag starts and the false when it ends, even though nothing was
  // dropped on the list. Without the second call the drop area would stay switched on.
  EXPECT_EQ(collection_->dragging, (std::vector<bool>{true, false}));

  // Nothing leaves the browser while the shown volume scans.
  collection_->dragging.clear();
  scanning_->setState(2);
  drag();
  // During a scan there is no data to drag, so no drag starts, and the list must not hear even a
  // matched pair of on and off.
  EXPECT_TRUE(collection_->dragging.empty());
}

}  // namespace
