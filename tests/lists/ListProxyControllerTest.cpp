/*
 * Puts the two real lists, folder columns and biggest files, into a shown window and drives them
 * through the ListProxyController facade. The facade answers questions about items and selection
 * from the active list, 0 for the columns and 1 for the biggest files, while a reload goes to
 * both. SetUp fills the lists but does not attach them; connectBoth does that, so the state
 * without lists can be tested too. The lists react to selection and focus through the event loop,
 * which is why helpers let events run before results are read.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "RecordingListProxyListener.h"
#include "ScanTreeFixture.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "lists/FolderOutlineView.h"
#include "lists/ListProxyController.h"
#include "lists/OutlineColumnsController.h"
#include "lists/OutlineListConrtoller.h"
#include "lists/OutlineListModel.h"

namespace {

// Both lists in a shown window over the tree
//   /proxy: dir/ (inner), f300, f200, f100
// with the facade between them.
class ListProxyControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.root("/proxy");
    dir_ = tree_.folder(root_, "dir");
    inner_ = tree_.file(dir_, "inner", 50);
    f300_ = tree_.file(root_, "f300", 300);
    f200_ = tree_.file(root_, "f200", 200);
    f100_ = tree_.file(root_, "f100", 100);
    TreeFixture::finish(root_);

    window_.resize(1400, 500);
    auto* layout = new QHBoxLayout(&window_);
    browser_ = OutlineColumnsController::create();
    auto* browserBox = new QWidget(&window_);
    layout->addWidget(browserBox, 1);
    browser_->addTo(browserBox);
    // Owned by window_ as its Qt parent, hence the plain pointer. A test that deletes it itself
    // also sets the pointer to null.
    biggest_ = new BiggestFilesViewController(&window_);
    layout->addWidget(biggest_, 1);
    window_.show();
    window_.activateWindow();
    // Keyboard focus needs an active window, and the active column depends on focus. If this
    // fails, the test body is not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));

    browser_->setWithRoot(root_, nullptr);
    biggest_->updateWithItem(root_);
    proxy_->setListener(listener_);
  }
  // Releases the columns while the window and the tree they show still exist.
  void TearDown() override { browser_.reset(); }

  void connectBoth() {
    proxy_->setOutline(browser_);
    proxy_->setBiggest(biggest_);
    // Forgets what attaching the lists may have reported, so a test counts just its own actions.
    listener_->reset();
  }
  OutlineListConrtoller& rootColumn() { return *browser_->rootVC(); }
  // Compares item pointers and gives -1 when the column has no row for the item.
  static int rowOf(OutlineListConrtoller& column, const FileSystemItem* item) {
    for (int row = 0; row < column.model().rowCount(); ++row) {
      if (column.model().rowItem(row)->systemItem() == item) return row;
    }
    return -1;
  }
  void selectInColumn(OutlineListConrtoller& column, const FileSystemItem* item) {
    const int row = rowOf(column, item);
    ASSERT_GE(row, 0);
    // Replaces the column's earlier selection and covers the whole row, as a click would.
    column.outlineView()->selectionModel()->select(column.model().index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Gives the browser time to respond, for instance by opening a second column for a folder.
    processEventsFor(5);
  }

  // Declared before the lists and so destroyed after them, as they refer to its items.
  TreeFixture tree_;
  FolderSystemItem *root_, *dir_;
  FileSystemItem *inner_, *f300_, *f200_, *f100_;
  QWidget window_;
  std::shared_ptr<OutlineColumnsController> browser_;
  BiggestFilesViewController* biggest_ = nullptr;
  std::shared_ptr<ListProxyController> proxy_ = std::make_shared<ListProxyController>();
  std::shared_ptr<RecordingListProxyListener> listener_ = std::make_shared<RecordingListProxyListener>();
};

TEST_F(ListProxyControllerTest, WithoutListsEveryAnswerIsEmpty) {
  // Before the lists are given, and after they are gone again.
  biggest_->selectRows({0});
  selectInColumn(rootColumn(), f300_);
  for (const char* stage : {"never set", "gone"}) {
    if (std::string(stage) == "gone") {
      // Attached first and destroyed afterwards. The facade must not keep the lists alive: both
      // accessors have to give null once the owners let go.
      connectBoth();
      delete biggest_;
      biggest_ = nullptr;
      browser_.reset();
    }
    for (int type : {0, 1}) {
      proxy_->updateActiveControllerType(type);
      proxy_->reloadWithSaveSelection(true);
      proxy_->updateContent();
      EXPECT_FALSE(proxy_->getSelectedItems().has_value()) << stage << " " << type;
      EXPECT_FALSE(proxy_->hasItems()) << stage << " " << type;
      EXPECT_FALSE(proxy_->hasSelectedItems()) << stage << " " << type;
    }
    EXPECT_EQ(proxy_->outline(), nullptr);
    EXPECT_EQ(proxy_->biggest(), nullptr);
  }
}

TEST_F(ListProxyControllerTest, SwitchingTellsTheListenerOnceWithTheNewTypeStored) {
  connectBoth();
  proxy_->updateActiveControllerType(1);
  // Compares the whole record, so a second report for the same switch would fail as well.
  EXPECT_EQ(listener_->reports, std::vector<ActiveControllerType>{ActiveControllerType::biggest});
  proxy_->updateActiveControllerType(0);
  EXPECT_EQ(listener_->reports,
            (std::vector<ActiveControllerType>{ActiveControllerType::biggest, ActiveControllerType::outline}));
  EXPECT_EQ(proxy_->activeType(), ActiveControllerType::outline);
}

TEST_F(ListProxyControllerTest, BothListsReportTheirSelectionThroughTheFacade) {
  connectBoth();
  EXPECT_EQ(biggest_->listProxyController(), proxy_) << "the biggest-files list holds the facade";
  biggest_->selectRows({1});
  // At least one report is asked for, as a single selection may cause several. The biggest files
  // list reports although the columns are the active list.
  EXPECT_GE(listener_->told(), 1) << "biggest-files selection";
  listener_->reset();
  selectInColumn(rootColumn(), f200_);
  EXPECT_GE(listener_->told(), 1) << "first column selection";
}

TEST_F(ListProxyControllerTest, TheFolderListAnswersFromItsColumns) {
  connectBoth();
  EXPECT_TRUE(proxy_->hasItems());
  EXPECT_FALSE(proxy_->hasSelectedItems());

  // A file selected in the only column: a selection, but no column holds
  // the keyboard focus yet.
  selectInColumn(rootColumn(), f200_);
  ASSERT_EQ(browser_->numberOfColumns(), 1);
  EXPECT_TRUE(proxy_->hasSelectedItems());
  // Moves the focus away from the column. The selection stays, but getSelectedItems reads the
  // focused column and so has no answer.
  window_.setFocus();
  ASSERT_EQ(browser_->activeColumn(), nullptr);
  EXPECT_FALSE(proxy_->getSelectedItems().has_value()) << "no focused column";
  rootColumn().outlineView()->setFocus();
  processEventsFor(5);
  ASSERT_EQ(browser_->activeColumn(), &rootColumn());
  EXPECT_EQ(proxy_->getSelectedItems(), std::vector<FileSystemItem*>{f200_});

  // A folder opens a second column; nothing is selected in it, yet the
  // browser counts as having a selection even without the first column's.
  selectInColumn(rootColumn(), dir_);
  ASSERT_EQ(browser_->numberOfColumns(), 2);
  ASSERT_FALSE(browser_->columns()[1]->hasSelection());
  // Removes the last selected row while both columns stay open, so the true answer below can no
  // longer come from a selection.
  rootColumn().outlineView()->selectionModel()->clearSelection();
  ASSERT_EQ(browser_->numberOfColumns(), 2);
  EXPECT_TRUE(proxy_->hasSelectedItems());

  // The biggest-files list's state does not leak into the folder list's.
  EXPECT_FALSE(biggest_->hasSelectedItems());
}

TEST_F(ListProxyControllerTest, TheBiggestListAnswersWhenActive) {
  connectBoth();
  selectInColumn(rootColumn(), f300_);
  proxy_->updateActiveControllerType(1);
  EXPECT_TRUE(proxy_->hasItems());
  EXPECT_FALSE(proxy_->hasSelectedItems()) << "the folder list's selection does not count";
  EXPECT_FALSE(proxy_->getSelectedItems().has_value());
  // The biggest files come in order of size, f300, f200, f100 and inner, across folders. Rows 0
  // and 2 are therefore f300 and f100.
  biggest_->selectRows({0, 2});
  EXPECT_TRUE(proxy_->hasSelectedItems());
  EXPECT_EQ(proxy_->getSelectedItems(), (std::vector<FileSystemItem*>{f300_, f100_}));

  // Empties this list alone. The columns still have rows, so a false answer shows that the active
  // list was asked.
  biggest_->updateWithItem(tree_.folder(root_, "empty"));
  EXPECT_FALSE(proxy_->hasItems());
}

TEST_F(ListProxyControllerTest, ReloadReachesTheInactiveListToo) {
  struct Case {
    bool keep;
    bool selectionsLeft;
  };
  // Runs both settings with either list active, four rounds in all. The outcome depends on the
  // keep flag alone.
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    for (int active : {0, 1}) {
      connectBoth();
      proxy_->updateActiveControllerType(active);
      // Selected anew in each round, because a reload that does not keep selections leaves both
      // lists without one.
      biggest_->selectRows({1});
      selectInColumn(rootColumn(), f100_);
      proxy_->reloadWithSaveSelection(c.keep);
      EXPECT_EQ(biggest_->hasSelectedItems(), c.selectionsLeft) << c.keep << " active " << active;
      EXPECT_EQ(rootColumn().hasSelection(), c.selectionsLeft) << c.keep << " active " << active;
    }
  }
}

}  // namespace
