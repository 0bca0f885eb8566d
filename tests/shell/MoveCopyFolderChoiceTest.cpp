/*
 * Runs Move and Copy from the context menu and the review sheet, against real files in temporary
 * folders, and checks what is left after the folder panel is cancelled or answered. The fixture
 * scans a small tree and puts its biggest file in the Selected list; a command is then started
 * while a ModalAnswerer on a timer replies to the panel it opens. Once the operations model is
 * gone or idle, the test compares the files on disk and, after a cancel, also the list, the
 * scanned tree and the model.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScannedSmallTree.h"
#include "ShownMainNib.h"
#include "TempDir.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/FileContextMenuContoller.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FileSystemItem.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "selected/DoCollectionController.h"
#include "selected/ReviewSheet.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedPanelView.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/NoScannedVolumeViewController.h"
#include "uikit/ZVAlert.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindow.h"

namespace {

// Looks at the entry itself without following links, so a link to nothing also counts as existing.
bool entryExists(const std::string& path) {
  return std::filesystem::symlink_status(path).type() != std::filesystem::file_type::not_found;
}

// Answers every folder panel that opens, by cancelling it or by choosing
// `chosenFolder`, and closes with its first button (recording its texts)
// any alert that shows meanwhile.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::optional<QString> chosenFolder) : chosenFolder_(std::move(chosenFolder)) {
    timer_.setInterval(5);
    // Timers keep firing inside a modal dialog's own event loop, so the panel gets its answer even
    // while the call that opened it has not returned.
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start();
  }

  int panelsAnswered = 0;
  std::vector<std::string> alertsShown;

 private:
  void answer() {
    for (const auto& alert : ZVAlertsManager::shared().alerts()) {
      alertsShown.push_back((alert->messageText() + QStringLiteral(" / ") + alert->informativeText()).toStdString());
      if (const auto& complete = alert->customAlertWindow().completion()) complete(ZVAlertButtonType::Response::first);
    }
    auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // No folder panel is up yet; the next tick, 5 ms later, looks again.
    if (!panel || !panel->isVisible()) return;
    ++panelsAnswered;
    if (!chosenFolder_) {
      panel->reject();
      return;
    }
    panel->setDirectory(*chosenFolder_);
    // accept is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(panel, "accept");
  }

  std::optional<QString> chosenFolder_;
  QTimer timer_;
};

enum class Entry {
  contextMenu,
  reviewSheet
};

struct ChoiceCase {
  const char* name;
  Entry entry;
  CollectionAction action;
  bool folderChosen;
};

// The whole main window, offscreen, after a scan of a small temporary tree
// whose biggest file is listed in the Selected list.
class MoveCopyFolderChoice : public ::testing::Test {
 protected:
  MoveCopyFolderChoice() {
    shown_.nib->window().resize(1300, 820);
    shown_.show();
  }

  // A failed ASSERT only returns from the function it stands in, so the test wraps this and the
  // two starters below in ASSERT_NO_FATAL_FAILURE to stop as well. Row 0 is taken as the biggest
  // file, and the last check makes sure that it is the movie.
  void scanAndListTheMovie() {
    ASSERT_NO_FATAL_FAILURE(scanSmallTree(nib(), dir_));
    biggest().setClickedRow(0);
    biggest().performMenuAction(BiggestFilesViewController::MenuAction::selectDeselect);
    ASSERT_TRUE(processEventsUntil([&] { return collection().items().size() == 1; }));
    ASSERT_EQ(collection().items()[0], scannedItem(dir_.file("movie.mp4")));
  }

  // Move or Copy from the right-click menu of the biggest list's first row.
  void chooseFromTheContextMenu(CollectionAction action) {
    nib().rightPane()->switchList(1);
    ASSERT_TRUE(processEventsUntil([&] { return biggest().isVisible(); }));
    FileContextMenuContoller& menu = biggest().menuController();
    biggest().setClickedRow(0);
    // Emits the signal by name without opening the menu, so whatever prepares the items on it has
    // run before their state is checked.
    QMetaObject::invokeMethod(menu.menu(), "aboutToShow");
    QAction* item = menu.action(action == CollectionAction::move ? FileContextMenuContoller::Item::moveToFolder
                                                                 : FileContextMenuContoller::Item::copyToFolder);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    item->trigger();
  }

  // The panel's button opens the review sheet, where the action is switched
  // and the run started.
  void startFromTheReviewSheet(CollectionAction action) {
    QTest::mouseClick(nib().selectedPanel()->mainActionButton(), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return collection().isReviewWindowVisible(); }));
    const std::shared_ptr<ReviewSheet> sheet = commands().removeListPresenter();
    ASSERT_NE(sheet, nullptr);
    // The action has to be switched before the start, so that the run is the one the case asks
    // for.
    sheet->changeActionTypeTo(action);
    sheet->startOperation();
  }

  int64_t scannedTotalSize() const {
    // -1 stands for no scanned tree, which no real total can equal.
    const FileSystemItem* root = shown_.nib->treeController()->dirwalker()->getRootItem();
    return root ? root->gettotalsize() : -1;
  }
  FileSystemItem* scannedItem(const std::string& path) const {
    FolderSystemItem* root = shown_.nib->treeController()->dirwalker()->getRootItem();
    return root ? FolderPathSearch::getItemByFilePath(root, QByteArray::fromStdString(path)) : nullptr;
  }

  MainNib& nib() { return *shown_.nib; }
  DoCollectionController& collection() { return *nib().collection(); }
  SelectedCommands& commands() { return collection().commands(); }
  BiggestFilesViewController& biggest() { return *nib().rightPane()->biggestList(); }

  ShownMainNib shown_;
  TempDir dir_;
};

class MoveCopyFolderChoiceCase : public MoveCopyFolderChoice, public ::testing::WithParamInterface<ChoiceCase> {};

// Cancelling the folder panel ends the command quietly: no alert, nothing
// moved or copied, the Selected list and the scanned tree as they were, and
// no run left behind. A folder chosen instead runs the command there.
TEST_P(MoveCopyFolderChoiceCase, CancellingTheFolderPanelEndsQuietlyAndAChosenFolderRuns) {
  const ChoiceCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(scanAndListTheMovie());
  TempDir target;
  target.makeDir("into");
  const std::string into = target.file("into");
  const int64_t totalBefore = scannedTotalSize();
  // Keeps the node's address, so the checks after a cancel can tell the same node from one built
  // anew.
  FileSystemItem* const movie = scannedItem(dir_.file("movie.mp4"));
  ASSERT_NE(movie, nullptr);

  // Has to exist before the command starts, as starting it opens the panel.
  ModalAnswerer answerer(c.folderChosen ? std::optional<QString>(QString::fromStdString(into)) : std::nullopt);
  if (c.entry == Entry::contextMenu) {
    ASSERT_NO_FATAL_FAILURE(chooseFromTheContextMenu(c.action));
  } else {
    ASSERT_NO_FATAL_FAILURE(startFromTheReviewSheet(c.action));
  }
  // Asks for the model anew each time, because a run without the sheet lets go of it, and null
  // then means finished.
  const auto settled = [&] {
    const auto& model = commands().operationsManager();
    return !model || !model->isBusy();
  };
  ASSERT_TRUE(processEventsUntil(settled));
  // An alert, if any, comes on a later turn of the loop.
  processEventsFor(50);

  // Zero would mean the panel was never found, and two that another had to be answered.
  EXPECT_EQ(answerer.panelsAnswered, 1);
  EXPECT_EQ(answerer.alertsShown, std::vector<std::string>{});
  const bool moved = c.folderChosen && c.action == CollectionAction::move;
  const bool arrived = c.folderChosen;
  // A chosen move leaves the movie only in the target, a chosen copy in both places, and a cancel
  // only at its source.
  EXPECT_EQ(entryExists(dir_.file("movie.mp4")), !moved);
  EXPECT_EQ(entryExists(target.file("into/movie.mp4")), arrived);
  // The rest describes a state left untouched, which is expected of a cancel only.
  if (c.folderChosen) return;

  EXPECT_EQ(collection().items(), std::vector<FileSystemItem*>{movie});
  EXPECT_TRUE(movie->isCollected());
  EXPECT_EQ(scannedItem(dir_.file("movie.mp4")), movie);
  EXPECT_EQ(scannedTotalSize(), totalBefore);
  const auto& model = commands().operationsManager();
  if (c.entry == Entry::contextMenu) {
    EXPECT_EQ(model, nullptr) << "the run without the sheet is let go";
  } else {
    ASSERT_NE(model, nullptr) << "the review sheet stays for another try";
    EXPECT_TRUE(model->state().isReview());
    EXPECT_TRUE(collection().isReviewWindowVisible());
  }
}

// Two entries, two actions and two answers give eight cases. The last argument turns each case's
// name into the test's suffix, so names must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EachEntryAndAnswer, MoveCopyFolderChoiceCase,
    ::testing::Values(ChoiceCase{"contextMenuMoveCancelled", Entry::contextMenu, CollectionAction::move, false},
                      ChoiceCase{"contextMenuCopyCancelled", Entry::contextMenu, CollectionAction::copy, false},
                      ChoiceCase{"reviewMoveCancelled", Entry::reviewSheet, CollectionAction::move, false},
                      ChoiceCase{"reviewCopyCancelled", Entry::reviewSheet, CollectionAction::copy, false},
                      ChoiceCase{"contextMenuMoveChosen", Entry::contextMenu, CollectionAction::move, true},
                      ChoiceCase{"contextMenuCopyChosen", Entry::contextMenu, CollectionAction::copy, true},
                      ChoiceCase{"reviewMoveChosen", Entry::reviewSheet, CollectionAction::move, true},
                      ChoiceCase{"reviewCopyChosen", Entry::reviewSheet, CollectionAction::copy, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
