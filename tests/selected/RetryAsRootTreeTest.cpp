/*
 * Runs a removal to the Trash end to end on real files and checks that the scanned tree's sizes
 * still agree with the disk. A scan builds the tree, the commands trash two items through the real
 * performer, and the host passes the created and removed paths on to the diagram, which edits the
 * tree. The environment, flags and fixtures have to be in place before the commands start, and the
 * event loop must run for the scan and the removal to end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <optional>

#include "DiskUsage.h"
#include "EventLoop.h"
#include "MarkingTreeController.h"
#include "QuickPerformerTimings.h"
#include "RootLoopRemoverFixture.h"
#include "SelectedCommandsDoubles.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "diagram/RadialController.h"
#include "operations/OperationPerformerBuilder.h"
#include "platform/UserDefaults.h"
#include "scan/CModel.h"
#include "scan/ScannedFolderRoot.h"
#include "selected/SelectedCommands.h"
#include "selected/SelectedCommandsHost.h"

namespace {

// The main window's part in a run: its diagram, whose tree follows the
// operations and whose cut animation runs to its end at once.
class DiagramHost : public SelectedCommandsHost {
 public:
  explicit DiagramHost(std::shared_ptr<RadialController> radial) : radial_(std::move(radial)) {}
  // The fixed answers describe a host with a finished scan and nothing else going on. The calls
  // that matter to the test are the two tree updates below, which hand on the diagram's own
  // answer.
  bool isRootScanned() const override { return true; }
  QByteArray shownRootPath() const override { return {}; }
  bool isProcessingVolume() const override { return false; }
  bool isSelectedScanningRoot() const override { return false; }
  void startAction() override {}
  void stopAction() override {}
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths) override {
    return radial_->updateAllAfterRemovingFiles(paths);
  }
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& folder) override {
    return radial_->updateAllAfterCreatingFiles(items, folder);
  }
  void startCutAnimation() override { radial_->startCutAnimation(); }
  void showQuickLookFor(const QByteArray&) override {}

 private:
  std::shared_ptr<RadialController> radial_;
};

// Puts the removers' environment and the data folder back when the test ends.
struct RetryEnvironment {
  // The old value is saved in the initializer list, before the body overwrites the variable.
  RetryEnvironment(const QByteArray& dataHome) : savedDataHome(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", dataHome);
  }
  ~RetryEnvironment() {
    // Drops the environment taken from the test's loop fixture, so that later tests do not reach
    // into a fixture that is gone.
    FinderRemoverEnvironment::setStandard({});
    qputenv("XDG_DATA_HOME", savedDataHome);
  }
  const QByteArray savedDataHome;
};

// Adds up the disk space of the folder's direct entries, leaving out the folder itself and
// anything nested. st_blocks counts units of 512 bytes, so a file taking 8 blocks adds 4096.
// lstat() measures a symbolic link and not its target, and an entry that cannot be read adds
// nothing.
int64_t allocatedBelow(const std::string& folder) {
  int64_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat status {};
    if (lstat(entry.path().c_str(), &status) == 0) bytes += int64_t(status.st_blocks) * 512;
  }
  return bytes;
}

}  // namespace

// A folder holding its own home Trash, scanned: one file goes to the Trash
// with the user's rights, a locked one through the retry as root (the real
// sudo and root loop). Both then stand in the tree under the Trash as on
// disk, so the folder's total is what du says, but for the info files the
// Trash wrote, which the tree is never told of.
TEST(RetryAsRootTree, TheScannedTotalFollowsItemsTheRetryPutInTheTrash) {
  const QString sudo = QStandardPaths::findExecutable(QStringLiteral("sudo"));
  if (::geteuid() != 0 || sudo.isEmpty()) GTEST_SKIP() << "needs root and the real sudo";
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  RootLoopRemoverFixture loop(sudo);
  TempDir dir;
  if (!TrashFixture::flagsWork(QByteArray::fromStdString(dir.path())))
    GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  for (const char* folder : {"data/Trash/files", "data/Trash/info", "stuff"}) dir.makeDir(folder);
  dir.writeFile("stuff/free.bin", 512 * 1024);
  dir.writeFile("stuff/locked.bin", 1024 * 1024);
  dir.writeFile("stuff/kept.bin", 4096);
  const QByteArray locked = QByteArray::fromStdString(dir.file("stuff/locked.bin"));
  // The test runs as root, which ignores permission bits. The immutable flag stops even root from
  // moving a file, so it makes the first attempt fail and brings on the retry.
  ASSERT_EQ(FileImmutability::write(locked, {true, false}), 0);
  // Declared after the folder and the loop fixture and so destroyed before them: the standard
  // environment is reset while both still exist.
  const RetryEnvironment environment(QByteArray::fromStdString(dir.file("data")));
  loop.trashOwner = FreedesktopTrash();
  FinderRemoverEnvironment::setStandard(loop.environment());

  CModel model;
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  model.setAttachInterval(std::chrono::milliseconds(0));
  bool ended = false;
  NotificationObserverScope scope;
  // Observing starts before the walk, so its end cannot be missed. The scope is declared after the
  // flag it writes to and is gone before it.
  scope.observe("FinishWalkingVolume", [&](const Notification&) { ended = true; });
  FolderSystemItem* root = model.StartWalkWithPath(QFile::encodeName(dir.qpath()), 0, nullptr);
  ASSERT_TRUE(processEventsUntil([&] { return ended; }, 60000));
  // The totals must agree before the removal as well, or the comparison at the end would say
  // nothing about the tree's updates.
  ASSERT_EQ(root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "as scanned";

  auto treeController = std::make_shared<MarkingTreeController>();
  treeController->tree = root;
  treeController->editsTree = true;
  double clock = 0;
  auto radial = std::make_shared<RadialController>([] { return 0.0; });
  radial->setTreeController(treeController);
  radial->setRoot(ScannedFolderRoot::make(root), true, false);
  // Sleeping just adds to the clock that the animation reads, so it runs through its whole length
  // without real waiting.
  radial->setCutAnimationTiming([&] { return clock; }, [&](double seconds) { clock += seconds; });
  auto host = std::make_shared<DiagramHost>(radial);

  SelectedCallLog log;
  ListedItemsDouble list{log};
  // The items are looked up by their old paths before the run. Afterwards the trashed one is
  // looked up anew under the Trash.
  FileSystemItem* free = radial->getItemByFilePath(QByteArray::fromStdString(dir.file("stuff/free.bin")));
  FileSystemItem* lockedItem = radial->getItemByFilePath(locked);
  ASSERT_TRUE(free && lockedItem);
  list.add({free, lockedItem});
  auto commands = SelectedCommands::create(list);
  commands->setHost(host);
  // No review sheet is made: the opener answers null, and the removal runs without one.
  commands->setReviewSheetOpener([](const std::shared_ptr<OperationsManager>&, ActionTypeContextMenuController&,
                                    std::function<void()>) -> std::shared_ptr<ReviewSheet> { return nullptr; });
  OperationsManager::Services services;
  services.makePerformer = OperationPerformerBuilder::maker(quickTimings());
  commands->setOperationServices(services);
  // The same folder as the Trash below the XDG_DATA_HOME set above, so the commands and the
  // desktop's Trash mean one place. It lies inside the scanned folder, so trashed items stay part
  // of the total.
  commands->setTrashFolder(QByteArray::fromStdString(dir.file("data/Trash")));
  commands->doDeleteItemsToTrash({free, lockedItem});
  // The manager is let go when the run ends, which makes a null manager the sign to go on.
  const bool released =
      processEventsUntil([&] { return commands->operationsManager() == nullptr; }, RootLoopRemoverFixture::kWaitMs);
  // Has to come before the assertion, which leaves the test on failure: a file that still had its
  // flag could not be deleted with the temporary folder.
  TrashFixture::clearFlagsBelow(QByteArray::fromStdString(dir.path()));
  ASSERT_TRUE(released);

  EXPECT_TRUE(std::filesystem::exists(dir.file("data/Trash/files/locked.bin")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("data/Trash/files/free.bin")));
  // du counts the info files too, which are on disk but not in the tree, so their space is added
  // to the tree's side.
  EXPECT_EQ(root->gettotalsize() + allocatedBelow(dir.file("data/Trash/info")), DiskUsage::duBytes(dir.path()));
  FileSystemItem* trashed = radial->getItemByFilePath(QByteArray::fromStdString(dir.file("data/Trash/files/locked.bin")));
  ASSERT_NE(trashed, nullptr) << "the item the retry trashed is in the tree under the Trash";
  EXPECT_EQ(trashed->gettotalsize(), 1024 * 1024);
}
