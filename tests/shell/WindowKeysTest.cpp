#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "EventLoop.h"
#include "ScannedSmallTree.h"
#include "ShownMainNib.h"
#include "TempDir.h"
#include "appstyle/MainContentContainer.h"
#include "appstyle/PresentableAsSheetController.h"
#include "diagram/RadialView.h"
#include "lists/BiggestFilesViewController.h"
#include "operations/OperationsManager.h"
#include "selected/DoCollectionController.h"
#include "selected/ReviewSheet.h"
#include "selected/SelectedCommands.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/MainWindowContent.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/VolumesTableController.h"
#include "shell/VolumesTableView.h"

namespace {

// The whole main window, shown, after a scan of a small temporary tree; the
// folder panel and the Selected list's alerts are recorded instead of shown.
class WindowKeys : public ::testing::Test {
 protected:
  WindowKeys() {
    shown_.nib->window().resize(1300, 820);
    shown_.show();
    nib().treeController()->setFolderPanel([this] {
      ++folderPanels_;
      return QByteArray();
    });
    commands().setAlertRunner([this](const SelectedAlertRequest&) {
      ++alerts_;
      return SelectedAlertAnswer{};
    });
  }
  ~WindowKeys() override {
    if (commands().removeListPresenter()) commands().removeListPresenter()->dismiss();
    processEventsUntil([this] { return !nib().treeController()->isProcessing() && !commands().operationsManager(); },
                       20000);
  }

  MainNib& nib() { return *shown_.nib; }
  DoCollectionController& collection() { return *nib().collection(); }
  SelectedCommands& commands() { return collection().commands(); }

  void scan() { scanSmallTree(nib(), dir_); }

  // The biggest file goes into the Selected list.
  void tickBiggestFile() {
    BiggestFilesViewController& biggest = *nib().rightPane()->biggestList();
    biggest.setClickedRow(0);
    biggest.performMenuAction(BiggestFilesViewController::MenuAction::selectDeselect);
    ASSERT_TRUE(processEventsUntil([&] { return collection().items().size() == 1; }));
  }

  // Delete in the diagram opens the review of what is listed; waits until
  // the sheet has slid in.
  void openReviewWithDelete() {
    QWidget* diagram = nib().mainContent().radialView();
    diagram->setFocus();
    ASSERT_TRUE(diagram->hasFocus());
    QTest::keyClick(diagram, Qt::Key_Delete);
    ASSERT_TRUE(processEventsUntil(
        [&] { return collection().isReviewWindowVisible() && !nib().contentContainer().isSliding(); }));
  }

  // The keys as the user presses them, where the keyboard is now.
  void press(const QKeySequence& keys) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &nib().window();
    QTest::keySequence(target, keys);
    processEventsFor(50);
  }

  // The folder browser's list that takes the keyboard.
  QWidget* folderBrowserList() {
    nib().rightPane()->switchList(0);
    for (auto* list : nib().rightPane()->filesContainer()->findChildren<QAbstractItemView*>()) {
      if (list->isVisible() && list->focusPolicy() != Qt::NoFocus) return list;
    }
    return nullptr;
  }

  QWidget* sheetView() {
    const auto& sheet = nib().contentContainer().sheetController();
    return sheet ? sheet->view() : nullptr;
  }

  QPushButton* reviewButton(const char* name) {
    return nib().window().findChild<QPushButton*>(QString::fromLatin1(name));
  }

  ShownMainNib shown_;
  TempDir dir_;
  int folderPanels_ = 0;
  int alerts_ = 0;
};

// Each key in a state in which its menu item is disabled does nothing, as
// choosing the item from its open menu could not: the scan commands while
// the review is open, the folder panel and Remove while a scan runs.
TEST_F(WindowKeys, AKeyActsOnlyWhereItsMenuItemIsEnabled) {
  ASSERT_NO_FATAL_FAILURE(scan());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&nib().window()));
  enum class State {
    reviewOpen,
    scanRuns
  };
  const struct {
    const char* name;
    QKeySequence keys;
    const char* item;
    State state;
    std::function<bool()> acted;
  } cases[] = {
      {"Scan under the review", QKeySequence(Qt::CTRL | Qt::Key_R), "scanMenuItem", State::reviewOpen,
       [this] { return nib().treeController()->isProcessing(); }},
      {"Scan Custom Folder under the review", QKeySequence(Qt::CTRL | Qt::Key_O), "scanCustomFolderMenuItem",
       State::reviewOpen, [this] { return folderPanels_ > 0; }},
      {"Scan Custom Folder during a scan", QKeySequence(Qt::CTRL | Qt::Key_O), "scanCustomFolderMenuItem",
       State::scanRuns, [this] { return folderPanels_ > 0; }},
      {"Remove during a scan", QKeySequence(Qt::CTRL | Qt::Key_Backspace), "removeMenuItem", State::scanRuns,
       [this] { return alerts_ > 0 || commands().operationsManager() != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folderPanels_ = 0;
    alerts_ = 0;
    if (collection().items().empty()) {
      ASSERT_NO_FATAL_FAILURE(tickBiggestFile());
    }
    if (c.state == State::reviewOpen) {
      ASSERT_NO_FATAL_FAILURE(openReviewWithDelete());
    } else {
      nib().mainContent().radialView()->setFocus();
      nib().treeController()->startAction();
      ASSERT_TRUE(nib().treeController()->isProcessing());
    }
    // What the open menu would show.
    QAction* item = nib().item(QString::fromLatin1(c.item));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(nib().validateMenuItem(item));
    press(c.keys);
    EXPECT_FALSE(c.acted());
    if (c.state == State::reviewOpen) {
      EXPECT_TRUE(collection().isReviewWindowVisible());
      commands().removeListPresenter()->dismiss();
      ASSERT_TRUE(processEventsUntil([&] { return !commands().operationsManager(); }));
    }
    ASSERT_TRUE(processEventsUntil([&] { return !nib().treeController()->isProcessing(); }));
    processEventsFor(20);
  }
}

// A rescan that arrives while the review is open (a scan request from
// outside) replaces the tree and empties the Selected list: the review's
// Remove has nothing ticked any more and is disabled, and neither its
// button nor Remove's key runs anything or says that anything was removed.
TEST_F(WindowKeys, TheReviewsRemoveFollowsTheTicksAndNothingTickedRunsNothing) {
  ASSERT_NO_FATAL_FAILURE(scan());
  ASSERT_NO_FATAL_FAILURE(tickBiggestFile());
  ASSERT_NO_FATAL_FAILURE(openReviewWithDelete());
  QPushButton* remove = reviewButton("removeButton");
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(remove->isEnabled()) << "one item ticked";

  bool ended = false;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
  nib().treeController()->startAction();
  ASSERT_TRUE(processEventsUntil([&] { return ended && !nib().treeController()->isProcessing(); }, 60000));
  EXPECT_TRUE(collection().items().empty()) << "the rescan replaced the ticked item";
  EXPECT_FALSE(remove->isEnabled()) << "nothing ticked";

  const std::shared_ptr<OperationsManager> model = commands().operationsManager();
  ASSERT_NE(model, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton);
  remove->window()->activateWindow();
  press(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  processEventsFor(100);
  EXPECT_TRUE(model->state().isReview()) << "no run";
  EXPECT_TRUE(collection().isReviewWindowVisible());
  EXPECT_EQ(reviewButton("removeButton")->text(), QStringLiteral("Remove"));
}

// The window opens with the keyboard in the sidebar: the arrows move its
// selection at once, without a Tab or a click first.
TEST_F(WindowKeys, TheSidebarHasTheKeyboardAtLaunch) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&nib().window()));
  QWidget* sidebar = nib().mainContent().sidebarTable();
  ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == sidebar; }));
  const std::shared_ptr<TopLevelItem> first = nib().volumesController()->getObjectForSelectedRow();
  ASSERT_NE(first, nullptr);
  press(QKeySequence(Qt::Key_Down));
  const std::shared_ptr<TopLevelItem> next = nib().volumesController()->getObjectForSelectedRow();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first) << "Down moved the sidebar's selection";
}

// On the review sheet Escape is Cancel and Return the action button; on the
// results of a run without failures both close it. The keyboard is in the
// sheet while it shows, and back in the list it came from once it closed.
TEST_F(WindowKeys, EscapeAndReturnAnswerTheReviewAndTheResultsAndTheFocusComesBack) {
  ASSERT_NO_FATAL_FAILURE(scan());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&nib().window()));
  const struct {
    const char* name;
    std::optional<Qt::Key> onReview;  // none: Return, which runs
    Qt::Key onResults;
  } cases[] = {
      {"Escape cancels the review", Qt::Key_Escape, Qt::Key_unknown},
      {"Return removes, Escape closes the results", std::nullopt, Qt::Key_Escape},
      {"Return removes, Return closes the results", std::nullopt, Qt::Key_Return},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (collection().items().empty()) {
      ASSERT_NO_FATAL_FAILURE(tickBiggestFile());
    }
    QWidget* list = folderBrowserList();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(processEventsUntil(
        [&] { return collection().isReviewWindowVisible() && !nib().contentContainer().isSliding(); }));
    ASSERT_NE(sheetView(), nullptr);
    EXPECT_TRUE(sheetView()->isAncestorOf(QApplication::focusWidget())) << "the keyboard went with the sheet";
    const std::shared_ptr<OperationsManager> model = commands().operationsManager();
    ASSERT_NE(model, nullptr);
    if (c.onReview) {
      press(QKeySequence(*c.onReview));
      EXPECT_FALSE(model->state().isInProgress() || model->state().isCompleted()) << "nothing ran";
    } else {
      press(QKeySequence(Qt::Key_Return));
      ASSERT_TRUE(processEventsUntil([&] { return model->state().isCompleted(); })) << "Return ran";
      ASSERT_NE(model->state().counts(), nullptr);
      EXPECT_EQ(model->state().counts()->successCount, 1);
      processEventsFor(100);
      EXPECT_TRUE(collection().isReviewWindowVisible()) << "the results stay until closed";
      press(QKeySequence(c.onResults));
    }
    ASSERT_TRUE(processEventsUntil([&] { return !collection().isReviewWindowVisible(); })) << "closed";
    ASSERT_TRUE(processEventsUntil([&] { return !commands().operationsManager(); }));
    EXPECT_EQ(QApplication::focusWidget(), list) << "the keyboard is back where it was";
  }
}

}  // namespace
