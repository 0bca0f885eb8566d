/*
 * Drives the main window controller's list commands directly and checks that three things agree
 * afterwards: the sidebar's rows, the selected row and the folder lists stored in the in-memory
 * user defaults. Passing false to doScanFolder selects or adds a row without starting a walk,
 * which lets list behaviour be tested alone. Tests that do start a walk, or a refresh in the
 * background, run the event loop until it is over before reading the outcome. Menu validation,
 * mount notices, saving at termination and full screen changes are checked the same way, by
 * calling or posting what the application would.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <future>
#include <thread>

#include "ScanTreeFixture.h"
#include "TreeControllerFixture.h"
#include "lists/ListsServices.h"
#include "runtime/NotificationCenter.h"
#include "scan/FolderSystemItem.h"
#include "shell/StateSaverManager.h"

namespace {

class TreeControllerCommands : public ::testing::Test, public TreeControllerFixture {
 protected:
  // Reads the fixture's own defaults object. A key that was never written gives an empty list, so
  // a missing list and a list saved empty look the same to the tests.
  QStringList stored(const char* key) const { return defaults->value(QString::fromLatin1(key)).toStringList(); }
};

TEST_F(TreeControllerCommands, OpeningAFolderSelectsItsRowOrAddsARecentOne) {
  struct Case {
    QByteArray path;
    QStringList recentsAfter;
  };
  const QByteArray first = folder("folders/first");
  // The cases run in order on one controller, so recentsAfter is the state after all cases so far.
  // The volume and the home folder already have rows and leave Recents empty; the third case adds
  // the first folder, and the fourth repeats it to show that the list stays at one entry.
  const Case cases[] = {
      {volumePath, {}},
      {homePath, {}},
      {first, {QString::fromUtf8(first)}},
      {first, {QString::fromUtf8(first)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    controller->doScanFolder(c.path, false);
    EXPECT_EQ(selectedPath(), c.path);
    EXPECT_EQ(stored("Recents"), c.recentsAfter);
    EXPECT_FALSE(controller->isProcessing());
  }
}

TEST_F(TreeControllerCommands, DroppingThreeFoldersAddsAllAndScansTheFirst) {
  const QByteArray first = folder("folders/first");
  controller->addFoldersAndScanFirst(std::vector<QByteArray>{first, folder("folders/second"), folder("folders/third")});
  EXPECT_EQ(controller->getProcessingVol(), first);
  EXPECT_EQ(selectedPath(), first) << "the row being scanned stays selected";
  // All three folders are recorded at once, although only the first is being walked.
  EXPECT_EQ(stored("Recents").size(), 3);
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(entry(first)->scanningState(), TopLevelItem::scanFinished);
  // An empty drop has no first folder to scan, so it must come back without starting a walk.
  controller->addFoldersAndScanFirst(std::vector<QByteArray>{});
  EXPECT_FALSE(controller->isProcessing());
}

TEST_F(TreeControllerCommands, FavouritesComeFromRecentsAndRemovingTheScannedOneStopsTheScan) {
  // The extra files give the walk more to do, so that the removal below meets a scan in progress.
  // The ASSERT on isProcessing guards that premise.
  for (int i = 0; i < 300; ++i) dir.writeFile("folders/first/many/f" + std::to_string(i), 4096);
  const QByteArray first = folder("folders/first");
  controller->doScanFolder(first, false);
  EXPECT_TRUE(controller->isSelectedRecentFolder());
  // Adding to favourites moves the folder rather than copying it: it leaves Recents, enters
  // FFolders and stays the selected row.
  controller->actionAddToFavorites();
  EXPECT_TRUE(controller->isFolderAtPathInFavorite(first));
  EXPECT_EQ(stored("Recents"), QStringList());
  EXPECT_TRUE(stored("FFolders").contains(QString::fromUtf8(first)));
  EXPECT_EQ(selectedPath(), first);

  controller->startAction();
  ASSERT_TRUE(controller->isProcessing());
  controller->removeFolderFromFavoriteWithPath(first);
  EXPECT_FALSE(controller->isProcessing()) << "the scan stops before its folder leaves";
  EXPECT_FALSE(controller->isFolderAtPathInFavorite(first));
  EXPECT_FALSE(stored("FFolders").contains(QString::fromUtf8(first)));
  EXPECT_FALSE(entry(first));
  // No list holds this path. The call has no expectation of its own; the test only has to get past
  // it and reach idle.
  controller->removeFolderFromFavoriteWithPath(folder("folders/never-listed"));
  ASSERT_TRUE(waitForIdle());
}

TEST_F(TreeControllerCommands, ATreeFolderBecomesAFavouriteAndLeavesAgainByItsFullPath) {
  TreeFixture scanned;
  const QByteArray second = folder("folders/second");
  // This item belongs to a tree built apart from the controller, so its path is what ties it to
  // the sidebar row looked up below.
  FolderSystemItem* item = scanned.root(second.constData());
  EXPECT_FALSE(controller->isFolderItemFavorite(item));
  controller->addFolderToFavorites(item);
  EXPECT_TRUE(controller->isFolderItemFavorite(item));
  EXPECT_TRUE(stored("FFolders").contains(QString::fromUtf8(second)));
  EXPECT_EQ(selectedPath(), second);

  controller->removeFolderFromFavorites(item);
  EXPECT_FALSE(controller->isFolderItemFavorite(item));
  EXPECT_FALSE(entry(second));
  // No item stands for no folder.
  controller->addFolderToFavorites(nullptr);
  EXPECT_FALSE(controller->isFolderItemFavorite(nullptr));
}

TEST_F(TreeControllerCommands, TheListsGoToPreferencesOpensWhatThePreferencesCommandOpens) {
  int opened = 0;
  // The hook is set after the controller has woken. The count reaches 1 only if the shared service
  // finds the hook when it is called, not if it kept an earlier one.
  controller->windows().showPreferences = [&opened] { ++opened; };
  ListsServices::shared().showPreferences();
  EXPECT_EQ(opened, 1);
}

TEST_F(TreeControllerCommands, MenuItemsFollowTheReviewSheetTheScanAndTheSelectedRow) {
  // One action serves every call, so text and visibility left by one validation are still there at
  // the next.
  QAction item;
  using Command = CSTreeController::Command;
  controller->doScanFolder(folder("folders/first"), false);
  EXPECT_TRUE(controller->validateMenuItem(Command::scanFolder, &item));
  EXPECT_TRUE(controller->validateMenuItem(Command::removeFolder, &item));
  EXPECT_EQ(item.text(), QStringLiteral("Remove Folder from Recents"));
  EXPECT_TRUE(controller->validateMenuItem(Command::addToFavorites, &item));
  EXPECT_TRUE(controller->validateMenuItem(Command::scanSelectedItem, &item));
  EXPECT_EQ(item.text(), QStringLiteral("Scan"));

  // The selected row is the same as above, so these refusals come from the open sheet alone. The
  // flag is put back so that the later checks depend on the row and the scan.
  collection->reviewOpen = true;
  EXPECT_FALSE(controller->validateMenuItem(Command::scanFolder, &item));
  EXPECT_FALSE(controller->validateMenuItem(Command::toggleStartStopScan, &item));
  EXPECT_FALSE(controller->validateMenuItem(Command::removeFolder, &item));
  collection->reviewOpen = false;

  sidebar->selectVolumeByName(homePath);
  controller->validateMenuItem(Command::removeFolder, &item);
  EXPECT_FALSE(item.isVisible()) << "the home favourite cannot be removed";
  EXPECT_FALSE(controller->validateMenuItem(Command::addToFavorites, &item));
  EXPECT_FALSE(item.isVisible());

  controller->startAction();
  // A known text shows whether validation rewrites it. During a walk the command is refused and
  // must leave the text alone, while toggleStartStopScan changes it.
  item.setText(QStringLiteral("unchanged"));
  EXPECT_FALSE(controller->validateMenuItem(Command::scanSelectedItem, &item));
  EXPECT_EQ(item.text(), QStringLiteral("unchanged"));
  EXPECT_TRUE(controller->validateMenuItem(Command::toggleStartStopScan, &item));
  EXPECT_EQ(item.text(), QStringLiteral("Stop Scanning"));
  ASSERT_TRUE(waitForIdle());
  controller->validateMenuItem(Command::scanSelectedItem, &item);
  EXPECT_EQ(item.text(), QStringLiteral("Rescan"));
}

TEST_F(TreeControllerCommands, RemovedFilesLeaveEveryTreeAndARemovedRecentFolderLeavesTheList) {
  const QByteArray first = folder("folders/first");
  controller->doScanFolder(first);
  ASSERT_TRUE(waitForIdle());
  std::vector<ItemRef> cut;
  // The vector receives what was taken out of the trees. It is still empty after this call, so
  // finding it filled after the next one proves that the next call filled it.
  EXPECT_FALSE(controller->updateAllAfterRemovingFiles({folder("folders/unrelated")}, cut));
  EXPECT_TRUE(cut.empty());

  // The file is still on disk here: the update goes by the paths it is handed.
  EXPECT_TRUE(controller->updateAllAfterRemovingFiles({folder("folders/first/x.bin")}, cut));
  EXPECT_FALSE(cut.empty());
  EXPECT_TRUE(entry(first)) << "a file inside does not remove the folder";

  EXPECT_TRUE(controller->updateAllAfterRemovingFiles({first}, cut));
  EXPECT_FALSE(entry(first));
  EXPECT_EQ(stored("Recents"), QStringList());
}

TEST_F(TreeControllerCommands, AVolumeRefreshRebuildsTheSidebarOnlyWhenASizeChanged) {
  // The cell's address stands for the row's identity, since a rebuild would put a new widget
  // there.
  const QWidget* cellBefore = table.cellWidget(0, 0);
  controller->simpleUpdateVolumesInfo();
  EXPECT_EQ(table.cellWidget(0, 0), cellBefore) << "nothing changed, nothing rebuilt";
  // The fixture's reader looks at this field on each read, so changing it is enough for the next
  // refresh to find 10 MB free instead of 50 MB.
  volumeFileSystem.freeSize = 10 * MB;
  controller->simpleUpdateVolumesInfo();
  EXPECT_EQ(entry(volumePath)->getfsize(), 10 * MB);
}

TEST_F(TreeControllerCommands, ThePeriodicRefreshReadsOffTheMainThreadAndAppliesWhatCameBack) {
  auto release = std::make_shared<std::promise<void>>();
  // A shared future can be copied, which keeps the reader that captures it copyable as well.
  std::shared_future<void> hung = release->get_future().share();
  controller->setVolumeReader([hung](const std::vector<QByteArray>& paths) {
    hung.wait();
    VolumeSizesReader::Answers answers;
    for (const QByteArray& path : paths) answers.read[path].fileSystem = FolderFileSystem{200 * MB, 20 * MB, 1000};
    return answers;
  });
  controller->periodicUpdateVolumesInfo();
  EXPECT_TRUE(controller->isVolumeRefreshRunning()) << "the window goes on while the read hangs";
  controller->periodicUpdateVolumesInfo();  // no second read while one runs
  // Until this runs the reader stays blocked, so it has to come before the wait below. The sizes
  // are applied while the event loop runs, which is why the test processes events and does not
  // read the row at once.
  release->set_value();
  ASSERT_TRUE(processEventsUntil([this] { return !controller->isVolumeRefreshRunning(); }));
  EXPECT_EQ(entry(volumePath)->getsize(), 200 * MB);
  EXPECT_EQ(entry(volumePath)->getfsize(), 20 * MB);
}

TEST_F(TreeControllerCommands, AMountedVolumeGetsItsRowOnce) {
  const QByteArray stick = folder("stick");
  dir.makeDir("stick");
  otherFileSystems[stick] = FolderFileSystem{16 * MB, 8 * MB, 10};
  // The new table replaces the old one, so the line of the first volume is repeated beside the
  // stick's.
  fixture.setMountTable("1 0 8:1 / " + volumePath.toStdString() + " rw - ext4 /dev/sda1 rw\n" + "2 0 8:17 / " +
                        stick.toStdString() + " rw - vfat /dev/sdb1 rw\n");
  const int rows = table.rowCount();
  controller->didMountVolume(QByteArray());
  EXPECT_EQ(table.rowCount(), rows) << "a notice without a path";
  controller->didMountVolume(stick);
  EXPECT_TRUE(entry(stick));
  const int withStick = table.rowCount();
  controller->didMountVolume(stick);
  EXPECT_EQ(table.rowCount(), withStick) << "listed already";
}

TEST_F(TreeControllerCommands, QuittingSavesBothFolderLists) {
  controller->doScanFolder(folder("folders/first"), false);
  // With both stored lists erased, only the save made on the termination notice can bring them
  // back.
  defaults->removeValue(QStringLiteral("Recents"));
  defaults->removeValue(QStringLiteral("FFolders"));
  NotificationCenter::defaultCenter().post(QStringLiteral("applicationWillTerminate"));
  EXPECT_EQ(stored("Recents"), QStringList{QString::fromUtf8(folder("folders/first"))});
  EXPECT_EQ(stored("FFolders"), QStringList{QString::fromUtf8(homePath)});
}

TEST_F(TreeControllerCommands, ARowWhoseTreeWasDrilledIntoShowsThatFolderAgain) {
  sidebar->startScanItem(entry(volumePath));
  ASSERT_TRUE(waitForIdle());
  auto* root = static_cast<FolderSystemItem*>(entry(volumePath)->scannedRoot().get());
  FileSystemItem* inner = nullptr;
  // Keeps the last folder found. The volume holds "a" and "b", and either will do.
  for (int i = 0; i < root->numberOfChildren(); ++i) {
    if (root->childAtIndex(i)->isDir()) inner = root->childAtIndex(i);
  }
  ASSERT_TRUE(inner);
  // Records the inner folder as the one shown for this tree. Selecting another row and coming back
  // must then show it instead of the volume's root.
  controller->stateSaverManager()->saveRoot(inner);
  sidebar->selectVolumeByName(homePath);
  EXPECT_EQ(radial->rootItem()->getFullPath(), homePath);
  sidebar->selectVolumeByName(volumePath);
  EXPECT_EQ(radial->rootItem()->getFullPath(), inner->getFullPath());
}

// Entering and leaving full screen hides the diagram's selection and its
// hover panel until the window has its new size, as a live resize does.
TEST_F(TreeControllerCommands, FullScreenHidesTheDiagramsSelectionUntilTheChangeIsDone) {
  window.resize(300, 200);
  window.show();
  // Entering comes first, because leaving needs a window that is full screen. Each pass waits for
  // the change to settle, so the second does not start inside the first.
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "entering" : "leaving");
    if (enter) {
      window.showFullScreen();
    } else {
      window.showNormal();
    }
    EXPECT_TRUE(radial->isLiveResizing()) << "hidden with the change";
    EXPECT_TRUE(processEventsUntil([&] { return !radial->isLiveResizing(); })) << "shown again after it";
  }
}

}  // namespace
