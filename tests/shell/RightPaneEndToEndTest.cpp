/*
 * Runs the whole main window through a first scan of three files and on to a file command. The
 * scan starts at the tree controller, feeds the biggest-files list by notifications, and ends with
 * the overview sliding out of the pane. After that, keyboard shortcuts switch the lists, and the
 * File menu sends the selected file to a fake file manager. The steps build on each other, so most
 * of them wait for the event loop or for a condition before the next begins.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "FakeFileManager.h"
#include "PrivateSessionBus.h"
#include "ShownMainNib.h"
#include "TempDir.h"
#include "appstyle/StyledLineLabel.h"
#include "desktop/DistributedNotificationCenter.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "runtime/NotificationCenter.h"
#include "scan/BiggestFilesController.h"
#include "scan/FileSystemItem.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/StartScanningInLaunchedAppManager.h"

namespace {

void writeBlocks(const std::string& path, int blocks) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(QByteArray(blocks * 4096, 'p')), blocks * 4096);
}

// The whole main window, offscreen, scanning a small temporary tree.
class RightPaneEndToEnd : public ::testing::Test {
 protected:
  RightPaneEndToEnd() {
    shown_.nib->window().resize(1300, 820);
    shown_.show();
  }
  NoScannedVolumeViewController& pane() { return *nib_->rightPane(); }

  ShownMainNib shown_;
  // A reference into shown_, so it has to be declared after it.
  std::unique_ptr<MainNib>& nib_ = shown_.nib;
};

TEST_F(RightPaneEndToEnd, AFirstScanSlidesIntoTheResultsAndTheFileCommandsActOnTheFocusedList) {
  REQUIRE_SESSION_BUS();
  TempDir dir;
  dir.makeDir("docs");
  // With 30, 90 and 2 blocks, movie.mp4 is the biggest file and must lead the list and become the
  // first selection.
  writeBlocks(dir.file("docs/report.pdf"), 30);
  writeBlocks(dir.file("movie.mp4"), 90);
  writeBlocks(dir.file("notes.txt"), 2);

  processEventsFor(20);
  ASSERT_NE(pane().overviewPanel()->parentWidget(), nullptr) << "an entry not scanned shows its overview";

  size_t filesDuringWalk = 0;
  bool ended = false;
  NotificationObserverScope observers;
  // Keeps the highest count seen during the walk. Such a small walk may finish before any progress
  // is reported, so the end notification takes a sample too; progress that arrives after the end
  // is ignored.
  observers.observe(QStringLiteral("HLUpdateProgressNotification"), [&](const Notification&) {
    if (!ended) filesDuringWalk = std::max(filesDuringWalk, pane().biggestVC()->scanningFiles().size());
  });
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) {
    filesDuringWalk = std::max(filesDuringWalk, pane().biggestVC()->scanningFiles().size());
    ended = true;
  });
  nib_->treeController()->doScanFolder(QByteArray::fromStdString(dir.path()));
  // The end of the walk is not enough: the overview leaves its container only through the
  // animation, so both must be over before the pane is checked.
  ASSERT_TRUE(processEventsUntil([&] { return ended && !pane().isAnimating(); }, 60000));
  processEventsFor(20);
  EXPECT_EQ(filesDuringWalk, 3u) << "the walk fed the biggest-files list";
  EXPECT_EQ(pane().overviewPanel()->parentWidget(), nullptr) << "the overview slid away";
  EXPECT_EQ(pane().selectedSegment(), 0);

  // Qt acts on window shortcuts only in the active window, so the key clicks below depend on this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&nib_->window()));
  QTest::keyClick(&nib_->window(), Qt::Key_2, Qt::ControlModifier);
  processEventsFor(20);
  EXPECT_EQ(pane().selectedSegment(), 1);
  BiggestFilesViewController& biggest = *pane().biggestList();
  ASSERT_TRUE(biggest.isVisible());
  ASSERT_EQ(biggest.displayFiles().size(), 3u);
  EXPECT_EQ(biggest.displayFiles().front()->getFullPath(), QByteArray::fromStdString(dir.file("movie.mp4")));
  // The walk filled the list while the table was off screen: the table
  // shows it once it is on screen, and taking the focus selects its first
  // row.
  EXPECT_EQ(biggest.tableView()->model()->rowCount(), 3);
  EXPECT_FALSE(biggest.emptyLabel()->isVisible());

  // Has to be ready before the menu item is triggered, or the call would find no receiver.
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  // Gives the list the focus and with it a selection, without which the menu command would have no
  // file to act on.
  pane().makeActive();
  EXPECT_EQ(biggest.selectedRowIndexes(), std::vector<int>{0});
  QAction* show = nib_->item(QStringLiteral("fileShowInFinderMenuItem"));
  // Opening the File menu enables the item for the focused list.
  QMetaObject::invokeMethod(nib_->item(QStringLiteral("fileMenuItem"))->menu(), "aboutToShow");
  ASSERT_TRUE(show->isEnabled());
  show->trigger();
  // The call arrives over the bus some time after trigger has returned.
  ASSERT_TRUE(fileManager.waitForCalls(1));
  EXPECT_EQ(fileManager.calls().value(0).method, QStringLiteral("ShowItems"));
  // The file manager is sent URLs, so the address is turned back into a path before the
  // comparison. value(0) gives an empty entry if there is none, which fails the check without a
  // crash.
  EXPECT_EQ(QUrl(fileManager.calls().value(0).addresses.value(0)).toLocalFile(),
            QString::fromStdString(dir.file("movie.mp4")));

  // Back to the folder browser.
  QTest::keyClick(&nib_->window(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(pane().selectedSegment(), 0);
  EXPECT_FALSE(biggest.isVisible());
}

}  // namespace
