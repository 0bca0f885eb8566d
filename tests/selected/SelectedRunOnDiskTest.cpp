#include <gtest/gtest.h>

#include <filesystem>

#include "EventLoop.h"
#include "OtherDeviceDir.h"
#include "QuickPerformerTimings.h"
#include "ScanTreeFixture.h"
#include "SelectedCommandsDoubles.h"
#include "TempDir.h"
#include "operations/OperationPerformerBuilder.h"
#include "selected/SelectedCommands.h"
#include "settings/UserDefaults.h"

namespace {

bool onDiskEntryExists(const std::string& path) {
  return std::filesystem::symlink_status(path).type() != std::filesystem::file_type::not_found;
}

// A real folder with two files and a folder holding one, the same tree
// scanned into memory, and the commands around it with a list, the main
// window and the diagram as doubles; runs go through the real performers at
// a quick pace.
struct OnDiskRunBench {
  SelectedCallLog log;
  TempDir dir;
  TreeFixture fixture;
  FolderSystemItem* root;
  FileSystemItem* one;
  FileSystemItem* two;
  FolderSystemItem* folder;
  FileSystemItem* kept;
  ListedItemsDouble list{log};
  std::shared_ptr<MainWindowDouble> window = std::make_shared<MainWindowDouble>(log);
  std::shared_ptr<OperationStateDouble> diagram = std::make_shared<OperationStateDouble>(log);
  ScriptedAlerts alerts{log};
  std::shared_ptr<SelectedCommands> commands;

  OnDiskRunBench() {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    dir.writeFile("tree/one.txt", 3);
    dir.writeFile("tree/two.txt", 5);
    dir.writeFile("tree/folder/inner.txt", 7);
    dir.writeFile("tree/kept.txt", 1);
    root = fixture.root(dir.file("tree").c_str());
    one = fixture.file(root, "one.txt", 3);
    two = fixture.file(root, "two.txt", 5);
    folder = fixture.folder(root, "folder");
    fixture.file(folder, "inner.txt", 7);
    kept = fixture.file(root, "kept.txt", 1);
    TreeFixture::finish(root);
    list.add({one, folder, kept});

    commands = SelectedCommands::create(list);
    commands->setHost(window);
    commands->setCurrentOperationListener(diagram);
    commands->setAlertRunner(alerts.runner());
    commands->setReviewSheetOpener([this](const std::shared_ptr<OperationsManager>&, ActionTypeContextMenuController&,
                                          std::function<void()>) -> std::shared_ptr<ReviewSheet> {
      log.push_back("open sheet");
      return nullptr;
    });
    OperationsManager::Services services;
    services.makePerformer = OperationPerformerBuilder::maker(quickTimings());
    commands->setOperationServices(services);
  }

  // Runs the event loop until the model is let go.
  bool waitForRelease() {
    return processEventsUntil([&] { return commands->operationsManager() == nullptr; });
  }
};

}  // namespace

// Remove without the sheet: the items go to a private home Trash, the list
// loses exactly them, the trees hear of the removal, and the diagram sees
// "removing" then none; no sheet opens.
TEST(SelectedRunOnDisk, RemoveWithoutTheSheetTrashesAndCleansTheList) {
  OnDiskRunBench bench;
  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(bench.dir.file("data")));
  bench.commands->setTrashFolder(QByteArray::fromStdString(bench.dir.file("data/Trash")));
  bench.commands->doDeleteItemsToTrash({bench.one, bench.folder});
  const bool released = bench.waitForRelease();
  qputenv("XDG_DATA_HOME", savedDataHome);
  ASSERT_TRUE(released);

  EXPECT_FALSE(onDiskEntryExists(bench.dir.file("tree/one.txt")));
  EXPECT_FALSE(onDiskEntryExists(bench.dir.file("tree/folder")));
  EXPECT_TRUE(onDiskEntryExists(bench.dir.file("data/Trash/files/one.txt")));
  EXPECT_TRUE(onDiskEntryExists(bench.dir.file("data/Trash/files/folder/inner.txt")));
  EXPECT_TRUE(onDiskEntryExists(bench.dir.file("data/Trash/info/one.txt.trashinfo")));
  EXPECT_EQ(bench.list.entries, std::vector<FileSystemItem*>{bench.kept});
  EXPECT_FALSE(bench.one->isCollected());
  EXPECT_TRUE(bench.kept->isCollected());
  // The Trash is a folder like any other: trees that hold it take the
  // trashed items.
  const std::vector<std::string> expected = {"state 2", "list clean 2", "tree removed 2",
                                             "tree created 2 in " + bench.dir.file("data/Trash/files"), "state 0"};
  EXPECT_EQ(bench.log, expected);
  EXPECT_TRUE(bench.alerts.shown.empty());
}

// Move without the sheet to a folder on another file system: the items
// arrive there and leave their folder, the list loses the moved entry, and
// the trees take the created items under that folder.
TEST(SelectedRunOnDisk, MoveToAnotherFileSystemCleansTheList) {
  OnDiskRunBench bench;
  OtherDeviceDir other;
  if (!other.differsFrom(bench.dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  const QByteArray destination = QByteArray::fromStdString(other.path());
  bench.commands->setFolderPanel([&](const QString&, const QString&, const QByteArray&) { return std::optional<QByteArray>(destination); });
  bench.commands->doMoveFilesFromArray({bench.one, bench.two});
  ASSERT_TRUE(bench.waitForRelease());

  EXPECT_FALSE(onDiskEntryExists(bench.dir.file("tree/one.txt")));
  EXPECT_FALSE(onDiskEntryExists(bench.dir.file("tree/two.txt")));
  EXPECT_TRUE(onDiskEntryExists(other.file("one.txt")));
  EXPECT_TRUE(onDiskEntryExists(other.file("two.txt")));
  EXPECT_EQ(bench.list.entries, (std::vector<FileSystemItem*>{bench.folder, bench.kept}));
  const std::vector<std::string> expected = {"state 1", "list clean 2", "tree removed 2",
                                             "tree created 2 in " + other.path(), "state 0"};
  EXPECT_EQ(bench.log, expected);
}

// An entry whose file vanished before the run: the run fails it, the
// sheet is asked for at the end, and with no host the model is still let go.
TEST(SelectedRunOnDisk, AVanishedEntryAsksForTheSheetAndIsReleased) {
  OnDiskRunBench bench;
  std::filesystem::remove(bench.dir.file("tree/two.txt"));
  const QByteArray destination = QByteArray::fromStdString(bench.dir.file("elsewhere"));
  bench.dir.makeDir("elsewhere");
  bench.commands->setFolderPanel([&](const QString&, const QString&, const QByteArray&) { return std::optional<QByteArray>(destination); });
  bench.commands->doCopyFilesToFolderForItems({bench.two});
  ASSERT_TRUE(bench.waitForRelease());
  EXPECT_FALSE(onDiskEntryExists(bench.dir.file("elsewhere/two.txt")));
  EXPECT_NE(std::find(bench.log.begin(), bench.log.end(), "open sheet"), bench.log.end());
  EXPECT_EQ(bench.log.back(), "state 0");
}
