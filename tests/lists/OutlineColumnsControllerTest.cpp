#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "diagram/DiagramObject.h"
#include "lists/FolderOutlineView.h"
#include "lists/ListMetrics.h"
#include "lists/OutlineBrowserDiagram.h"
#include "lists/OutlineColumnsController.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/PreviewViewController.h"
#include "lists/VolumeStateObject.h"
#include "scan/ScannedFolderRoot.h"

namespace {

struct RecordingBrowserDiagram : OutlineBrowserDiagram {
  std::vector<std::vector<FileSystemItem*>> selections;
  std::vector<const DiagramFolderBrowser*> senders;
  void selectItems(const std::vector<FileSystemItem*>& items, const DiagramFolderBrowser* from) override {
    selections.push_back(items);
    senders.push_back(from);
  }
};

// The view state of one root, as the main window keeps it.
class BrowserTestState : public VolumeStateObject {
 public:
  const QByteArray& rootPath() const override { return rootPath_; }
  void setRootPath(const QByteArray& path) override { rootPath_ = path; }
  const std::optional<QByteArray>& longestPath() const override { return longestPath_; }
  const std::vector<ItemRef>& selectedFiles() const override { return selectedFiles_; }
  const ItemRef& activeItem() const override { return activeItem_; }
  void setActiveItem(const ItemRef& item) override { activeItem_ = item; }
  void saveWithLongestPath(const std::optional<QByteArray>& path, const std::vector<ItemRef>& items) override {
    longestPath_ = path;
    selectedFiles_ = items;
  }
  const std::vector<QByteArray>& firstVisibleRows() const override { return firstVisibleRows_; }
  void setFirstVisibleRows(const std::vector<QByteArray>& paths) override { firstVisibleRows_ = paths; }

 private:
  QByteArray rootPath_;
  std::optional<QByteArray> longestPath_;
  std::vector<ItemRef> selectedFiles_;
  std::vector<QByteArray> firstVisibleRows_;
  ItemRef activeItem_;
};

std::vector<std::string> browserNames(const std::vector<FileSystemItem*>& items) {
  std::vector<std::string> names;
  for (const FileSystemItem* item : items) names.emplace_back(item ? std::string(item->relativePathBytes()) : "<null>");
  return names;
}

// A browser in a shown window over the tree
//   /scan: a/ (b/ (c/ (f1), g), h), pkg.app/ (inside), x1, x2
class OutlineColumnsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scan_ = tree_.root("/scan");
    a_ = tree_.folder(scan_, "a");
    b_ = tree_.folder(a_, "b");
    c_ = tree_.folder(b_, "c");
    f1_ = tree_.file(c_, "f1", 100);
    g_ = tree_.file(b_, "g", 200);
    h_ = tree_.file(a_, "h", 300);
    pkg_ = tree_.package(scan_, "pkg.app");
    tree_.file(pkg_, "inside", 50);
    x1_ = tree_.file(scan_, "x1", 40);
    x2_ = tree_.file(scan_, "x2", 30);
    TreeFixture::finish(scan_);

    browser_ = OutlineColumnsController::create();
    browser_->setSelectionDiagram(diagram_);
    browser_->setProposeRootBlock([this](const std::shared_ptr<VolumeFolderProtocol>& item) {
      proposed_.push_back(item ? item->getFullPath() : QByteArray("<none>"));
    });
    window_.resize(1200, 500);
    browser_->addTo(&window_);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  void TearDown() override { browser_.reset(); }

  OutlineListConrtoller& column(int index) { return *browser_->columns().at(index); }
  static int rowOf(OutlineListConrtoller& column, const FileSystemItem* item) {
    for (int row = 0; row < column.model().rowCount(); ++row) {
      if (column.model().rowItem(row)->systemItem() == item) return row;
    }
    return -1;
  }
  // The user selects these items in the column; its report comes on the
  // next turn of the event loop.
  void userSelects(int index, std::initializer_list<FileSystemItem*> items) {
    OutlineListConrtoller& target = column(index);
    QItemSelectionModel& selection = *target.outlineView()->selectionModel();
    selection.clearSelection();
    for (FileSystemItem* item : items) {
      const int row = rowOf(target, item);
      ASSERT_GE(row, 0) << item->relativePathBytes();
      selection.select(target.model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    processEventsFor(5);
  }
  // The user clicks the item's row in the column, on its name, as a mouse
  // does: press and release.
  void userClicks(int index, FileSystemItem* item) {
    OutlineListConrtoller& target = column(index);
    const int row = rowOf(target, item);
    ASSERT_GE(row, 0) << item->relativePathBytes();
    const QRect cell = target.outlineView()->visualRect(target.model().index(row, 0));
    QTest::mouseClick(target.outlineView()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 70, cell.center().y()));
    processEventsFor(5);
  }
  void userPresses(int index, Qt::Key key) {
    QTest::keyClick(column(index).outlineView(), key);
    processEventsFor(5);
  }
  // The part of the strip the scroll area's viewport shows.
  QRect shownStrip() const {
    const QScrollArea& strip = *browser_->scrollView();
    return QRect(strip.horizontalScrollBar()->value(), 0, strip.viewport()->width(), strip.viewport()->height());
  }
  // Whether the columns at these indexes stand whole in the viewport, the
  // strip scrolled by whole columns.
  std::string problemsShowing(std::initializer_list<int> indexes, bool withPreview = false) {
    std::ostringstream problems;
    const QRect shown = shownStrip();

    if (shown.left() % browser_->stripColumnWidth() != 0) problems << "scrolled to " << shown.left() << "; ";
    std::vector<std::pair<std::string, QRect>> wanted;
    for (int index : indexes) wanted.emplace_back("column " + std::to_string(index), column(index).geometry());
    if (withPreview) wanted.emplace_back("preview", browser_->previewView()->geometry());
    for (const auto& [name, rect] : wanted) {
      if (rect.left() < shown.left() || rect.right() > shown.right()) {
        problems << name << " at " << rect.left() << ".." << rect.right() << " outside " << shown.left() << ".."
                 << shown.right() << "; ";
      }
    }
    return problems.str();
  }
  std::vector<FolderSystemItem*> shownFolders() {
    std::vector<FolderSystemItem*> folders;
    for (OutlineListConrtoller* open : browser_->columns()) folders.push_back(OutlineColumnsController::folderOf(*open));
    return folders;
  }
  bool previewShown() const { return !browser_->previewView()->isHidden(); }
  std::vector<FileSystemItem*> previewItems() const {
    return static_cast<PreviewViewController*>(browser_->previewView())->items();
  }

  TreeFixture tree_;
  FolderSystemItem *scan_, *a_, *b_, *c_, *pkg_;
  FileSystemItem *f1_, *g_, *h_, *x1_, *x2_;
  QWidget window_;
  std::shared_ptr<RecordingBrowserDiagram> diagram_ = std::make_shared<RecordingBrowserDiagram>();
  std::shared_ptr<OutlineColumnsController> browser_;
  std::vector<QByteArray> proposed_;
};

TEST_F(OutlineColumnsControllerTest, SameRootKeepsColumnsAndSelections) {
  browser_->setWithRoot(scan_, std::make_shared<BrowserTestState>());
  userSelects(0, {a_});
  userSelects(1, {b_});
  userSelects(2, {g_});
  const std::vector<OutlineListConrtoller*> before = browser_->columns();
  ASSERT_EQ(before.size(), 3u);

  browser_->setWithRoot(scan_, browser_->stateObject());

  EXPECT_EQ(browser_->columns(), before);
  EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
  EXPECT_EQ(browserNames(column(1).selectedItemsInPickOrder()), std::vector<std::string>{"b"});
  EXPECT_EQ(browserNames(column(2).selectedItemsInPickOrder()), std::vector<std::string>{"g"});
}

TEST_F(OutlineColumnsControllerTest, NoRootRemovesEveryColumnAndThePreview) {
  browser_->setWithRoot(scan_, nullptr);
  userSelects(0, {a_});
  userSelects(1, {h_});
  ASSERT_TRUE(previewShown());

  browser_->setWithRoot(nullptr, nullptr);

  EXPECT_EQ(browser_->numberOfColumns(), 0);
  EXPECT_FALSE(browser_->rootVC()->isVisibleTo(browser_->documentView()));
  EXPECT_FALSE(previewShown());
  // A root again brings the first column back.
  browser_->setWithRoot(scan_, nullptr);
  ASSERT_EQ(browser_->numberOfColumns(), 1);
  EXPECT_EQ(&column(0), browser_->rootVC());
  EXPECT_TRUE(browser_->rootVC()->isVisibleTo(browser_->documentView()));
}

TEST_F(OutlineColumnsControllerTest, SelectionOpensColumnsOrShowsThePreview) {
  struct Case {
    const char* name;
    std::vector<FileSystemItem*> firstPick;  // in the first column, after opening a/b
    int columns;
    bool preview;
    std::vector<std::string> previewed;
  };
  const std::vector<Case> cases = {
      {"plain folder", {a_}, 2, false, {}},
      {"file", {x1_}, 1, true, {"x1"}},
      {"package", {pkg_}, 1, true, {"pkg.app"}},
      {"several", {x1_, x2_}, 1, true, {"x1", "x2"}},
  };
  for (const Case& c : cases) {
    browser_->setWithRoot(nullptr, nullptr);
    browser_->setWithRoot(scan_, nullptr);
    userSelects(0, {a_});
    userSelects(1, {b_});
    ASSERT_EQ(browser_->numberOfColumns(), 3) << c.name;
    OutlineListConrtoller& first = column(0);
    QItemSelectionModel& selection = *first.outlineView()->selectionModel();
    selection.clearSelection();
    for (FileSystemItem* item : c.firstPick) {
      selection.select(first.model().index(rowOf(first, item), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    processEventsFor(5);

    EXPECT_EQ(browser_->numberOfColumns(), c.columns) << c.name;
    EXPECT_EQ(previewShown(), c.preview) << c.name;
    if (c.preview) {
      std::vector<std::string> previewed = browserNames(previewItems());
      std::sort(previewed.begin(), previewed.end());
      EXPECT_EQ(previewed, c.previewed) << c.name;
    }
    // The diagram follows every selection, told by the browser.
    ASSERT_FALSE(diagram_->selections.empty()) << c.name;
    EXPECT_EQ(diagram_->senders.back(), static_cast<const DiagramFolderBrowser*>(browser_.get())) << c.name;
  }
}

TEST_F(OutlineColumnsControllerTest, PreviewFillsTheStripBesideOneColumnElseTakesOneColumnsPlace) {
  browser_->setWithRoot(scan_, nullptr);
  userSelects(0, {x1_});
  ASSERT_TRUE(previewShown());
  EXPECT_EQ(browser_->previewView()->width(), browser_->scrollView()->width() - browser_->stripColumnWidth());
  window_.resize(1000, 500);
  processEventsFor(5);
  EXPECT_EQ(browser_->previewView()->width(), browser_->scrollView()->width() - browser_->stripColumnWidth());

  userSelects(0, {a_});
  userSelects(1, {h_});
  ASSERT_TRUE(previewShown());
  // The columns the strip holds beside the preview stand whole, and the
  // preview takes the rest: one column's place and what is left over.
  const int strip = browser_->scrollView()->width();
  const int column = browser_->stripColumnWidth();
  EXPECT_EQ(browser_->previewView()->width(), strip - (strip / column - 1) * column);
  EXPECT_GE(browser_->previewView()->width(), column);
  EXPECT_LT(browser_->previewView()->width(), 2 * column);
  // The strip as narrow as the side panel gets: the column beside the
  // preview stays whole, and the strip shows both.
  window_.resize(ListMetrics::paneMinimumWidth(), 500);
  processEventsFor(5);
  browser_->scrollToColumn(1);
  EXPECT_GE(browser_->previewView()->width(), ListMetrics::previewMinimumWidth());
  const QRect shown(browser_->scrollView()->horizontalScrollBar()->value(), 0,
                    browser_->scrollView()->viewport()->width(), 1);
  const QRect both = browser_->columns()[1]->geometry().united(browser_->previewView()->geometry());
  EXPECT_LE(shown.left(), both.left());
  EXPECT_GE(shown.right(), both.right());
}

// Two and a half columns wide, as the strip is at the window's smaller
// sizes: every column opened by a click or the Right key comes into view
// whole beside its parent, and no column is cut at the strip's left edge.
TEST_F(OutlineColumnsControllerTest, AClickOrKeyThatOpensAColumnShowsItWholeBesideItsParent) {
  const int width = OutlineColumnsController::columnWidth();
  window_.resize(2 * width + width / 2, 500);
  processEventsFor(5);
  browser_->setWithRoot(scan_, std::make_shared<BrowserTestState>());

  userClicks(0, a_);
  ASSERT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_}));
  EXPECT_EQ(problemsShowing({0, 1}), "");

  // The Right key moves into a's column, whose first row, b, opens b.
  userPresses(0, Qt::Key_Right);
  ASSERT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_, b_}));
  EXPECT_EQ(problemsShowing({1, 2}), "");
  // The last column has no column after it to make room for.
  browser_->scrollToColumn(2);
  EXPECT_EQ(problemsShowing({1, 2}), "");

  userClicks(2, c_);
  ASSERT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_, b_, c_}));
  EXPECT_EQ(problemsShowing({2, 3}), "");

  // A file opens the preview beside its column.
  userClicks(3, f1_);
  ASSERT_TRUE(previewShown());
  ASSERT_LE(width + browser_->previewView()->width(), shownStrip().width());
  EXPECT_EQ(problemsShowing({3}, true), "");

  // Back to the left: a click on a folder two columns back shows that
  // column and the one it opens.
  browser_->scrollView()->horizontalScrollBar()->setValue(0);
  userClicks(1, h_);
  userClicks(1, b_);
  EXPECT_EQ(problemsShowing({1, 2}), "");

  // Scrolled off a column edge, then the window grows: the active column
  // stands whole again, at a column edge.
  ASSERT_EQ(browser_->activeColumnIndex(), 1);
  browser_->scrollView()->horizontalScrollBar()->setValue(width / 2);
  window_.resize(3 * width + width / 3, 500);
  processEventsFor(5);
  EXPECT_EQ(problemsShowing({1, 2}), "");
}

// The strip scrolled as far right as the preview beside the last column
// took it; the preview goes, then the strip narrows: each time the last
// column stands with its parent, and the strip never shows empty room as
// wide as a column. Narrower than two columns, the last column stands
// whole on its own.
TEST_F(OutlineColumnsControllerTest, TheLastColumnStandsWithItsParentBeforeLessThanAColumnOfRoom) {
  const int width = OutlineColumnsController::columnWidth();
  struct Case {
    const char* name;
    int stripWidth;
    std::initializer_list<int> whole;
  };
  const Case cases[] = {
      {"two and a half columns", 2 * width + width / 2, {2, 3}},
      {"one and a half columns", width + width / 2, {3}},
  };
  const auto roomAfterTheLastColumn = [this] { return shownStrip().right() - column(3).geometry().right(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.resize(3 * width + width / 3, 500);
    processEventsFor(5);
    browser_->setWithRoot(nullptr, nullptr);
    browser_->setWithRoot(scan_, std::make_shared<BrowserTestState>());
    userSelects(0, {a_});
    userSelects(1, {b_});
    userSelects(2, {c_});
    userSelects(3, {f1_});
    ASSERT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_, b_, c_}));
    ASSERT_TRUE(previewShown());
    ASSERT_EQ(problemsShowing({3}, true), "");

    userSelects(3, {});
    ASSERT_FALSE(previewShown());
    EXPECT_EQ(problemsShowing({2, 3}), "") << "once the preview went";
    EXPECT_LT(roomAfterTheLastColumn(), width) << "once the preview went";

    window_.resize(c.stripWidth, 500);
    processEventsFor(5);
    EXPECT_EQ(problemsShowing(c.whole), "") << "once the strip narrowed";
    EXPECT_LT(roomAfterTheLastColumn(), width) << "once the strip narrowed";
  }
}

// A new root shows its own column, wherever the strip stood and however
// deep the view saved for that root reaches.
TEST_F(OutlineColumnsControllerTest, ANewRootShowsItsOwnColumn) {
  const int width = OutlineColumnsController::columnWidth();
  window_.resize(2 * width + width / 2, 500);
  processEventsFor(5);
  auto scanState = std::make_shared<BrowserTestState>();
  browser_->setWithRoot(scan_, scanState);
  userClicks(0, a_);
  userClicks(1, b_);
  userClicks(2, c_);
  userClicks(3, f1_);
  ASSERT_EQ(browser_->activeColumnIndex(), 3);

  struct Case {
    const char* name;
    FolderSystemItem* root;
    std::shared_ptr<BrowserTestState> state;
    int rootColumn;
  };
  // Into b: the strip stood at c's column; back to the top: the saved view
  // reaches c, its active column.
  const Case cases[] = {
      {"a root below, with no saved view", b_, std::make_shared<BrowserTestState>(), 2},
      {"the top again, its saved view deep", scan_, scanState, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_->setWithRoot(c.root, c.state);
    browser_->restoreActiveColumnWithMakeActive(false);
    processEventsFor(5);
    ASSERT_EQ(OutlineColumnsController::folderOf(column(c.rootColumn)), c.root);
    EXPECT_EQ(problemsShowing({c.rootColumn}), "");
  }
}

// However the browser came to its columns (a pick, a new root below or
// above, a root whose saved view is elsewhere), each column highlights the
// folder whose content the next column lists.
TEST_F(OutlineColumnsControllerTest, EachColumnHighlightsTheFolderTheNextColumnLists) {
  TreeFixture media;
  FolderSystemItem* top = media.root("/media");
  FolderSystemItem* photos = media.folder(top, "Photos");
  media.file(photos, "p1", 40);
  FolderSystemItem* videos = media.folder(top, "Videos");
  FolderSystemItem* clips = media.folder(videos, "clips");
  media.file(clips, "k1", 60);
  media.file(videos, "v1", 50);
  TreeFixture::finish(top);
  auto topState = std::make_shared<BrowserTestState>();

  const auto outOfStep = [this] {
    std::ostringstream problems;
    const std::vector<OutlineListConrtoller*>& open = browser_->columns();
    for (size_t i = 0; i + 1 < open.size(); ++i) {
      const std::vector<FileSystemItem*> picked = open[i]->selectedSystemItems(false).value_or(std::vector<FileSystemItem*>{});
      FolderSystemItem* next = OutlineColumnsController::folderOf(*open[i + 1]);
      if (picked != std::vector<FileSystemItem*>{next}) {
        problems << "column " << i << " highlights " << ::testing::PrintToString(browserNames(picked)) << " beside "
                 << next->relativePathBytes() << "; ";
      }
    }
    return problems.str();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<FolderSystemItem*> shown;
  };
  const Step steps[] = {
      {"Photos picked in the first column", [&] { userSelects(0, {photos}); }, {top, photos}},
      {"the diagram drilled into Videos",
       [&] {
         browser_->setWithRoot(videos, std::make_shared<BrowserTestState>());
         browser_->restoreActiveColumnWithMakeActive(false);
       },
       {top, videos}},
      {"clips picked in Videos' column", [&] { userSelects(1, {clips}); }, {top, videos, clips}},
      {"the diagram drilled out to the top, whose view ended at Photos",
       [&] {
         browser_->setWithRoot(top, topState);
         browser_->restoreActiveColumnWithMakeActive(false);
       },
       {top, photos}},
      {"Videos and clips picked again", [&] {
         userSelects(0, {videos});
         userSelects(1, {clips});
       },
       {top, videos, clips}},
      {"Photos a new root with no saved view", [&] { browser_->setWithRoot(photos, nullptr); }, {top, photos}},
      {"Videos a new root with no saved view", [&] { browser_->setWithRoot(videos, nullptr); }, {top, videos}},
  };
  browser_->setWithRoot(top, topState);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    processEventsFor(5);
    EXPECT_EQ(shownFolders(), step.shown);
    EXPECT_EQ(outOfStep(), "");
  }
}

// A folder restored as the last column's selection shows its own column, as
// a click on it does, with nothing chosen in it.
TEST_F(OutlineColumnsControllerTest, ARestoredFolderSelectionShowsThatFoldersColumn) {
  auto state = std::make_shared<BrowserTestState>();
  state->saveWithLongestPath(QByteArray("/scan/a"), {ItemRef(b_)});
  browser_->setWithRoot(scan_, state);

  ASSERT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_, b_}));
  EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
  EXPECT_EQ(browserNames(column(1).selectedItemsInPickOrder()), std::vector<std::string>{"b"});
  EXPECT_TRUE(column(2).selectedItemsInPickOrder().empty());
  EXPECT_FALSE(previewShown());
}

// A root scanned again comes while its walk has only begun: the saved path
// makes no node in the tree being built, and when the root comes again at
// the walk's end the columns open down to the deepest folder of the path the
// walk found, picked as the user left them, unless she chose something
// meanwhile.
TEST_F(OutlineColumnsControllerTest, ASavedPathOfARootScannedAgainOpensWhereTheEndedWalkFoundIt) {
  enum class Meanwhile {
    walkFindsIt,
    walkMissesIt,
    filePicked
  };
  const std::pair<const char*, Meanwhile> cases[] = {
      {"the walk finds the folder", Meanwhile::walkFindsIt},
      {"the folder is gone", Meanwhile::walkMissesIt},
      {"a file picked during the walk", Meanwhile::filePicked},
  };
  for (const auto& [what, meanwhile] : cases) {
    SCOPED_TRACE(what);
    // The new tree as the walk has it so far: /scan: a/, notes.
    TreeFixture tree;
    FolderSystemItem* scan = tree.root("/scan");
    FolderSystemItem* a = tree.folder(scan, "a");
    FileSystemItem* notes = tree.file(scan, "notes", 10);
    TreeFixture::finish(scan);
    auto state = std::make_shared<BrowserTestState>();
    state->saveWithLongestPath(QByteArray("/scan/a/b"), {});
    browser_->setWithRoot(scan, state);
    EXPECT_EQ(shownFolders(), std::vector<FolderSystemItem*>{scan});
    EXPECT_EQ(a->numberOfChildren(), 0) << "a node was made for the saved path";
    if (meanwhile == Meanwhile::filePicked) userSelects(0, {notes});

    FolderSystemItem* b = meanwhile == Meanwhile::walkMissesIt ? nullptr : tree.folder(a, "b");
    TreeFixture::finish(scan);
    browser_->updateDuringTheScanWithItem(DiagramObject::forItem(scan));
    processEventsFor(5);
    EXPECT_EQ(shownFolders(), std::vector<FolderSystemItem*>{scan}) << "during the walk";

    browser_->setWithRoot(scan, state);
    processEventsFor(5);
    switch (meanwhile) {
      case Meanwhile::walkFindsIt:
        EXPECT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan, a, b}));
        EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
        EXPECT_EQ(browserNames(column(1).selectedItemsInPickOrder()), std::vector<std::string>{"b"});
        break;
      case Meanwhile::walkMissesIt:
        EXPECT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan, a}));
        EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
        break;
      case Meanwhile::filePicked:
        EXPECT_EQ(shownFolders(), std::vector<FolderSystemItem*>{scan});
        EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"notes"});
        break;
    }
    browser_->setWithRoot(nullptr, nullptr);
  }
}

// At every strip width a pane can have, the strip holds whole columns with
// no more than a pixel a column left over, two of them as soon as two fit
// at a readable width, never narrower than that width nor much wider than
// their own; and the preview beside the columns leaves them whole.
TEST(OutlineColumnsStrip, EveryStripWidthHoldsWholeReadableColumnsAndThePreviewBesideThem) {
  const int natural = OutlineColumnsController::columnWidth();
  const int least = ListMetrics::columnMinimumWidth();
  ASSERT_LT(least, natural);
  ASSERT_LE(2 * least, ListMetrics::paneMinimumWidth()) << "the narrowest pane holds two columns";
  const std::shared_ptr<OutlineColumnsController> browser = OutlineColumnsController::create();
  for (int strip = least; strip <= 5 * natural; ++strip) {
    const int column = OutlineColumnsController::columnWidthForStrip(strip);
    const int count = strip / column;
    ASSERT_GE(column, least) << strip;
    ASSERT_LT(strip - count * column, count) << strip << " leaves room beside " << count << " columns of " << column;
    if (strip >= 2 * least) {
      ASSERT_GE(count, 2) << strip;
      ASSERT_LE(column, natural + natural / 2) << strip;
    }
    const int preview = browser->previewWidthForStrip(strip);
    if (count >= 2) {
      ASSERT_EQ((strip - preview) % column, 0) << strip << ": the preview cuts a column";
      ASSERT_GE(strip - preview, column) << strip;
      ASSERT_GE(preview, ListMetrics::previewMinimumWidth()) << strip;
    }
  }
  // The natural width where it fits whole columns exactly.
  EXPECT_EQ(OutlineColumnsController::columnWidthForStrip(2 * natural), natural);
  EXPECT_EQ(OutlineColumnsController::columnWidthForStrip(3 * natural), natural);
}

TEST(OutlineColumnsScrolling, TheStripMovesByWholeColumnsAndOnlyWhenItMust) {
  constexpr int kColumn = 100;
  struct Case {
    const char* what;
    QRect target;
    int value, shown, expected;
  };
  const Case cases[] = {
      {"already shown", QRect(100, 0, 200, 10), 100, 250, 100},
      {"to the right: the least column edge that shows it", QRect(200, 0, 200, 10), 0, 250, 200},
      {"to the right, a column to spare", QRect(100, 0, 200, 10), 0, 250, 100},
      {"to the left", QRect(100, 0, 200, 10), 300, 250, 100},
      {"too wide: its left edge", QRect(300, 0, 300, 10), 0, 250, 300},
      {"a preview ending off a column edge", QRect(200, 0, 170, 10), 0, 300, 100},
      {"shown, scrolled off an edge: the edge below", QRect(200, 0, 200, 10), 150, 300, 100},
      {"shown, scrolled off an edge that would cut it: the edge above", QRect(200, 0, 200, 10), 150, 250, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutlineColumnsController::scrollValueShowing(c.target, c.value, c.shown, kColumn), c.expected) << c.what;
  }
}

TEST_F(OutlineColumnsControllerTest, RootBelowTheTopDisablesTheColumnsAboveAndProposesTheirFolder) {
  browser_->setWithRoot(b_, nullptr);

  ASSERT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_, b_}));
  EXPECT_EQ(column(0).columnAvailability(), ColumnAvailability::disabled());
  EXPECT_EQ(column(1).columnAvailability(), ColumnAvailability::containsRoot(b_));
  EXPECT_EQ(column(2).columnAvailability(), ColumnAvailability::available());
  // Each column above the root shows the way down to it.
  EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
  EXPECT_EQ(browserNames(column(1).selectedItemsInPickOrder()), std::vector<std::string>{"b"});

  QTest::mouseClick(column(0).outlineView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  processEventsFor(5);
  EXPECT_EQ(proposed_, std::vector<QByteArray>{"/scan"});
}

TEST_F(OutlineColumnsControllerTest, FocusMovingLeftDeselectsTheNextColumnAndBlanksTheRest) {
  browser_->setWithRoot(scan_, std::make_shared<BrowserTestState>());
  userSelects(0, {a_});
  userSelects(1, {b_});
  userSelects(2, {c_});
  userSelects(3, {f1_});
  ASSERT_EQ(browser_->numberOfColumns(), 4);
  ASSERT_EQ(browser_->activeColumnIndex(), 3);
  ASSERT_TRUE(previewShown());

  column(0).outlineView()->setFocus(Qt::MouseFocusReason);
  processEventsFor(5);

  EXPECT_EQ(browser_->activeColumnIndex(), 0);
  EXPECT_EQ(browser_->numberOfColumns(), 4);
  EXPECT_FALSE(column(1).hasSelection());
  EXPECT_EQ(OutlineColumnsController::folderOf(column(1)), a_);
  EXPECT_DOUBLE_EQ(OutlineColumnsController::columnAlpha(column(1)), 1.0);
  for (int index : {2, 3}) {
    EXPECT_EQ(column(index).item(), nullptr) << index;
    EXPECT_FALSE(column(index).hasRows()) << index;
    EXPECT_DOUBLE_EQ(OutlineColumnsController::columnAlpha(column(index)), 0.0) << index;
  }
  EXPECT_FALSE(previewShown());
  // The diagram shows what the column now in focus has selected.
  EXPECT_EQ(browserNames(diagram_->selections.back()), std::vector<std::string>{"a"});
  // The saved view ends at the column right of the focused one.
  EXPECT_EQ(browser_->stateObject()->longestPath(), std::optional<QByteArray>("/scan/a"));
  EXPECT_TRUE(browser_->stateObject()->selectedFiles().empty());
  EXPECT_EQ(browser_->stateObject()->activeItem().get(), scan_);
}

TEST_F(OutlineColumnsControllerTest, SwitchingRootsAndBackRestoresPathSelectionAndFocus) {
  TreeFixture otherTree;
  FolderSystemItem* other = otherTree.rootWithFiles("/other", {{"o1", 10}, {"o2", 5}});
  auto scanState = std::make_shared<BrowserTestState>();
  auto otherState = std::make_shared<BrowserTestState>();

  browser_->setWithRoot(scan_, scanState);
  browser_->restoreActiveColumnWithMakeActive(false);
  userSelects(0, {a_});
  userSelects(1, {b_});
  column(2).outlineView()->setFocus(Qt::MouseFocusReason);
  processEventsFor(5);
  userSelects(2, {g_});
  ASSERT_EQ(browser_->numberOfColumns(), 3);
  ASSERT_TRUE(column(2).isFirstResponder());

  browser_->setWithRoot(other, otherState);
  browser_->restoreActiveColumnWithMakeActive(false);
  ASSERT_EQ(shownFolders(), std::vector<FolderSystemItem*>{other});

  browser_->setWithRoot(scan_, scanState);
  browser_->restoreActiveColumnWithMakeActive(true);
  processEventsFor(5);

  EXPECT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_, b_}));
  EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
  EXPECT_EQ(browserNames(column(1).selectedItemsInPickOrder()), std::vector<std::string>{"b"});
  EXPECT_EQ(browserNames(column(2).selectedItemsInPickOrder()), std::vector<std::string>{"g"});
  EXPECT_TRUE(previewShown());
  EXPECT_EQ(browserNames(previewItems()), std::vector<std::string>{"g"});
  EXPECT_EQ(browser_->activeColumnIndex(), 2);
  EXPECT_TRUE(column(2).isFirstResponder());
  EXPECT_EQ(browser_->activeColumn(), &column(2));
}

TEST_F(OutlineColumnsControllerTest, RemovedFolderLeavesWithTheColumnsRightOfIt) {
  browser_->setWithRoot(scan_, nullptr);
  userSelects(0, {a_});
  userSelects(1, {b_});
  userSelects(2, {c_});
  ASSERT_EQ(browser_->numberOfColumns(), 4);

  a_->removeChild(b_);
  browser_->reloadAllColumns();

  EXPECT_EQ(shownFolders(), (std::vector<FolderSystemItem*>{scan_, a_}));
  EXPECT_FALSE(previewShown());
  EXPECT_EQ(rowOf(column(1), b_), -1);
}

// After an operation the tree loses items the last column had selected; the
// same root comes back, and the preview shows what that column has selected
// now: nothing of the removed item, and hidden when nothing is left.
TEST_F(OutlineColumnsControllerTest, AnItemRemovedFromTheTreeLeavesThePreview) {
  struct Case {
    const char* name;
    std::function<void()> select;
    FolderSystemItem* parent;
    FileSystemItem* removed;
    bool previewAfter;
  };
  const Case cases[] = {
      {"the only file of its folder",
       [this] {
         userSelects(0, {a_});
         userSelects(1, {b_});
         userSelects(2, {c_});
         userSelects(3, {f1_});
       },
       c_, f1_, false},
      {"one of two selected files", [this] { userSelects(0, {x1_, x2_}); }, scan_, x2_, true},
  };
  // The cases remove items of different folders, so they share the tree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_->setWithRoot(scan_, std::make_shared<BrowserTestState>());
    c.select();
    ASSERT_TRUE(previewShown());
    const std::vector<FileSystemItem*> before = previewItems();
    ASSERT_NE(std::find(before.begin(), before.end(), c.removed), before.end());

    c.parent->removeChild(c.removed);
    browser_->setWithRoot(scan_, browser_->stateObject());
    processEventsFor(5);

    EXPECT_EQ(previewShown(), c.previewAfter);
    if (c.previewAfter) {
      const std::vector<FileSystemItem*> after = previewItems();
      EXPECT_EQ(after, browser_->columns().back()->selectedItemsInPickOrder());
      EXPECT_EQ(std::find(after.begin(), after.end(), c.removed), after.end());
    }
  }
}

// A row removed above the picked rows moves them up: the highlight and the
// preview stay on the items the user picked, in the order picked, never on
// whatever took their old rows.
TEST_F(OutlineColumnsControllerTest, ARowRemovedAboveThePicksLeavesHighlightAndPreviewOnThem) {
  struct Case {
    const char* name;
    std::vector<FileSystemItem*> clicks;  // the first a plain click, the others with Ctrl
    FileSystemItem* removed;
    std::vector<FileSystemItem*> preview;
  };
  // The root's rows by size: a, pkg.app, x1, x2. The cases share the tree.
  const Case cases[] = {
      {"one file, the row above it removed", {x1_}, pkg_, {x1_}},
      {"two picks, a row between them removed", {x2_, a_}, x1_, {a_, x2_}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_->setWithRoot(scan_, std::make_shared<BrowserTestState>());
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      OutlineListConrtoller& root = column(0);
      const int row = rowOf(root, c.clicks[i]);
      ASSERT_GE(row, 0);
      const QRect cell = root.outlineView()->visualRect(root.model().index(row, 0));
      QTest::mouseClick(root.outlineView()->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                        QPoint(cell.left() + 70, cell.center().y()));
      processEventsFor(5);
    }
    ASSERT_EQ(previewItems(), c.preview);

    scan_->removeChild(c.removed);
    browser_->reloadAllColumns();
    processEventsFor(5);

    std::vector<FileSystemItem*> highlighted;
    for (int row : column(0).selectedRowIndexes()) highlighted.push_back(column(0).model().rowItem(row)->systemItem());
    std::vector<FileSystemItem*> picked = c.preview;
    std::sort(picked.begin(), picked.end(), [&](FileSystemItem* x, FileSystemItem* y) {
      return rowOf(column(0), x) < rowOf(column(0), y);
    });
    EXPECT_EQ(browserNames(highlighted), browserNames(picked));
    EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), browserNames(c.preview));
    EXPECT_EQ(browserNames(previewItems()), browserNames(c.preview));
  }
}

// Which column becomes active for a saved active folder, with the root
// somewhere in the chain.
TEST_F(OutlineColumnsControllerTest, ActiveColumnComesBackForTheSavedFolderMatchingWholeNames) {
  TreeFixture fixture;
  FolderSystemItem* x = fixture.root("/x");
  FolderSystemItem* xa = fixture.folder(x, "a");
  FolderSystemItem* xab = fixture.folder(x, "ab");
  FolderSystemItem* xab2 = fixture.folder(xa, "b");
  fixture.file(xa, "fa", 10);
  fixture.file(xab, "fab", 10);
  fixture.file(xab2, "fb", 10);
  TreeFixture::finish(x);
  struct Case {
    FolderSystemItem* root;
    FolderSystemItem* active;
    int expected;
  };
  const std::vector<Case> cases = {
      // "/x/ab" only begins with the text "/x/a": no column shows "/x/a".
      {xab, xa, 0},
      {xab, xab, 1},
      // A root inside the active folder stands for it.
      {xab2, xa, 2},
      {xa, x, 1},
      {x, nullptr, 0},
  };
  for (const Case& c : cases) {
    auto state = std::make_shared<BrowserTestState>();
    state->setActiveItem(ItemRef(c.active));
    browser_->setWithRoot(nullptr, nullptr);
    browser_->setWithRoot(c.root, state);
    browser_->restoreActiveColumnWithMakeActive(false);
    EXPECT_EQ(browser_->activeColumnIndex(), c.expected) << c.root->path().toStdString();
  }
}

TEST_F(OutlineColumnsControllerTest, ScanRefreshReachesTheColumnsOnlyForTheShownRootWhilePlaced) {
  browser_->setWithRoot(scan_, nullptr);
  userSelects(0, {a_});
  FileSystemItem* late = tree_.file(a_, "late", 1);
  processEventsFor(800);  // past the columns' refresh interval

  browser_->updateDuringTheScanWithItem(DiagramObject::forItem(b_));
  EXPECT_EQ(rowOf(column(1), late), -1);

  browser_->removeFromContainer();
  browser_->updateDuringTheScanWithItem(DiagramObject::forItem(scan_));
  EXPECT_EQ(rowOf(column(1), late), -1);

  browser_->addTo(&window_);
  browser_->updateDuringTheScanWithItem(DiagramObject::forItem(scan_));
  EXPECT_GE(rowOf(column(1), late), 0);
  EXPECT_EQ(browserNames(column(0).selectedItemsInPickOrder()), std::vector<std::string>{"a"});
}

}  // namespace
