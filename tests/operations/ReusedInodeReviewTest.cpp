// On ext4, which hands a freed inode number out again at once, Review, the
// user-rights runs and the start of the retry as root take an item only
// while its path holds the object the scan read: an object deleted and made
// again after the scan began has the scanned identity and is still refused;
// one changed in place is taken. And the folder the path reaches must be the
// one the scan read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessScan.h"
#include "ReusedInodeCases.h"
#include "ScanTreeFixture.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "operations/ChosenItemError.h"
#include "operations/FinderRemoveDataInfo.h"
#include "operations/OperationItem.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "operations/RootFileRemoveItem.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "tasks/FileSystemError.h"

namespace {

constexpr uid_t kReviewOtherUser = 64990;

enum class Stage {
  review,  // the object changes between the scan and Review
  run,  // the object changes after Review, before the runs look again
};

struct Planted {
  ReusedInode::Case change;
  ReusedInode::Actor actor;
  Stage stage;
  QByteArray folder;
  QByteArray path;
};

// The node the scan made for `path`, a folder and an entry below `root`.
FileSystemItem* scannedNode(FolderSystemItem* root, const QByteArray& folder, const QByteArray& path) {
  auto* place = static_cast<FolderSystemItem*>(TreeFixture::child(root, folder.mid(folder.lastIndexOf('/') + 1).toStdString()));
  return place ? TreeFixture::child(place, "item") : nullptr;
}

// A FAT or exFAT drive, mounted through its FUSE driver for as long as it
// lives, holding the folder "scanned" at its top.
struct DriveWithScannedFolder {
  TempDir dir;
  ScratchMount drive;
  QByteArray top;

  explicit DriveWithScannedFolder(ScratchMount::Kind kind)
      : drive(dir.path(), "8m", kind), top(QByteArray::fromStdString(drive.path()) + "/scanned") {
    if (drive.mounted()) TrashFixture::makeFolder(top);
  }
  static const char* nameOf(ScratchMount::Kind kind) { return kind == ScratchMount::Kind::fatImage ? "FAT" : "exFAT"; }
};

// Whether the start of the retry as root still records the item.
bool retryRecords(const std::shared_ptr<OperationItem>& item) {
  item->setResult(OperationResult::failed(FileSystemError::fromErrno(EACCES, QFile::decodeName(item->path()))),
                  std::nullopt);
  auto refused = std::make_shared<RootFileRemoveItem>(item, UnifiedRemoveErrorInfo::create(item));
  return FinderRemoveDataInfo::buildUsing(refused) != nullptr;
}

TEST(ReusedInodeReview, ReviewAndTheRunsTakeOnlyTheObjectTheScanRead) {
  if (::getuid() != 0) GTEST_SKIP() << "ext4 images are mounted by root, and the changes are made as other users";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const ScratchMount image(dir.path(), "16M", ScratchMount::Kind::ext4Image);
  if (!image.mounted()) GTEST_SKIP() << image.why();
  const QByteArray top = QByteArray::fromStdString(image.path()) + "/scanned";
  TrashFixture::makeFolder(top);
  const ReusedInode::Actor actors[] = {{"another user", kReviewOtherUser, kReviewOtherUser},
                                       {"another process of the user", ::getuid(), ::getgid()}};
  std::vector<Planted> planted;
  for (const Stage stage : {Stage::review, Stage::run}) {
    for (const ReusedInode::Actor& actor : actors) {
      for (const ReusedInode::Case& change : ReusedInode::cases(false)) {
        const QByteArray folder = top + "/place-" + QByteArray::number(qsizetype(planted.size()));
        planted.push_back({change, actor, stage, folder, folder + "/item"});
        ASSERT_TRUE(ReusedInode::makeAs(actor, change.kind, folder, planted.back().path));
      }
    }
  }
  ReusedInode::scanBeginsAfter(planted.back().path);
  const HeadlessScan scan = scanHeadless(top);
  ASSERT_NE(scan.root, nullptr);

  for (const Planted& each : planted) {
    SCOPED_TRACE(std::string(each.stage == Stage::review ? "before Review, " : "after Review, ") + each.actor.name +
                 ", " + each.change.name);
    FileSystemItem* node = scannedNode(scan.root, each.folder, each.path);
    ASSERT_NE(node, nullptr);
    const std::optional<FileIdentity> scanned = node->scannedIdentity();
    ASSERT_EQ(scanned, FileIdentity::of(each.path));
    const ItemRef ref(node);
    std::shared_ptr<OperationItem> item;
    if (each.stage == Stage::run) item = std::make_shared<OperationItem>(ref, std::weak_ptr<CollectionAccessProtocol>());
    ASSERT_TRUE(ReusedInode::applyAs(each.actor, each.change, each.path));
    if (each.change.change == ReusedInode::Change::remade) {
      EXPECT_EQ(FileIdentity::of(each.path), scanned) << "ext4 gave the freed inode number to the new object";
    }
    if (each.stage == Stage::review) {
      item = std::make_shared<OperationItem>(ref, std::weak_ptr<CollectionAccessProtocol>());
      if (each.change.staysScanned()) {
        EXPECT_EQ(item->chosenIdentity(), scanned);
        EXPECT_TRUE(item->state().isReview());
      } else {
        EXPECT_EQ(item->chosenIdentity(), std::nullopt);
        EXPECT_EQ(item->state().error() ? item->state().error()->code : 0, ChosenItemError::kChangedSinceScan);
      }
    }
    EXPECT_EQ(item->changedSinceScan(), !each.change.staysScanned()) << "the user-rights runs ask this";
    EXPECT_EQ(retryRecords(item), each.change.staysScanned()) << "the start of the retry as root";
  }
}

// The user's own link to the scanned folder, re-pointed after the scan to
// another folder holding a second hard link of the chosen file: the file's
// identity matches, its folder's does not, and Review refuses the item.
TEST(ReusedInodeReview, AScannedFolderReachedThroughARepointedLinkIsRefused) {
  TempDir dir;
  const auto at = [&dir](const QByteArray& name) { return QByteArray::fromStdString(dir.path()) + '/' + name; };
  TrashFixture::makeFolder(at("t1"));
  TrashFixture::makeFolder(at("t2"));
  TrashFixture::writeFile(at("t1/f"));
  ASSERT_EQ(::link(at("t1/f").constData(), at("t2/f").constData()), 0);
  ASSERT_EQ(::symlink(at("t1").constData(), at("lnk").constData()), 0);
  ReusedInode::scanBeginsAfter(at("t2/f"));
  const HeadlessScan scan = scanHeadless(at("lnk"));
  ASSERT_NE(scan.root, nullptr);
  FileSystemItem* node = TreeFixture::child(scan.root, "f");
  ASSERT_NE(node, nullptr);
  const ItemRef ref(node);
  const auto before = std::make_shared<OperationItem>(ref, std::weak_ptr<CollectionAccessProtocol>());
  ASSERT_EQ(before->chosenIdentity(), FileIdentity::of(at("t1/f")));

  ASSERT_EQ(::unlink(at("lnk").constData()), 0);
  ASSERT_EQ(::symlink(at("t2").constData(), at("lnk").constData()), 0);
  ASSERT_EQ(FileIdentity::of(at("lnk/f")), before->chosenIdentity()) << "both names share the inode";

  const auto reviewed = std::make_shared<OperationItem>(ref, std::weak_ptr<CollectionAccessProtocol>());
  EXPECT_EQ(reviewed->chosenIdentity(), std::nullopt);
  EXPECT_EQ(reviewed->state().error() ? reviewed->state().error()->code : 0, ChosenItemError::kChangedSinceScan);
  EXPECT_TRUE(before->changedSinceScan()) << "the user-rights runs refuse it too";
  EXPECT_FALSE(retryRecords(before)) << "and so does the start of the retry as root";
}

// A FAT or exFAT drive's FUSE driver numbers its items anew once it starts
// again (the drive plugged in again): an item scanned before is refused,
// as nothing tells it from a replaced one, and its reason says that the
// new number may be the drive's own doing, not that the item changed.
TEST(ReusedInodeReview, AnItemOnAFuseDriveNumberedAnewIsRefusedSayingTheDriverMayHaveDoneIt) {
  for (const ScratchMount::Kind kind : {ScratchMount::Kind::fatImage, ScratchMount::Kind::exfatImage}) {
    SCOPED_TRACE(DriveWithScannedFolder::nameOf(kind));
    DriveWithScannedFolder fixture(kind);
    ScratchMount& drive = fixture.drive;
    if (!drive.mounted()) GTEST_SKIP() << drive.why();
    const QByteArray& top = fixture.top;
    // Looked up by the scan after others, by a path alone after the restart.
    for (const char* name : {"/a", "/b", "/item"}) TrashFixture::writeFile(top + name);
    ReusedInode::scanBeginsAfter(top + "/item");
    const HeadlessScan scan = scanHeadless(top);
    ASSERT_NE(scan.root, nullptr);
    FileSystemItem* node = TreeFixture::child(scan.root, "item");
    ASSERT_NE(node, nullptr);
    const std::optional<FileIdentity> scanned = node->scannedIdentity();
    ASSERT_EQ(scanned, FileIdentity::of(top + "/item"));

    // The driver numbers items in the order they are looked up; another
    // process that lists the new mount first in the scan's order (a volume
    // monitor, say) gives the item its old number again: plugged in again
    // until it has a new one.
    for (int attempt = 0; attempt < 5; ++attempt) {
      ASSERT_TRUE(drive.remount());
      if (FileIdentity::of(top + "/item") != scanned) break;
    }
    ASSERT_NE(FileIdentity::of(top + "/item"), scanned) << "the driver gave the item a new number";
    const auto reviewed = std::make_shared<OperationItem>(ItemRef(node), std::weak_ptr<CollectionAccessProtocol>());
    const OperationResult state = reviewed->state();
    const Error* error = state.error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, ChosenItemError::kChangedSinceScan);
    EXPECT_TRUE(error->localizedDescription.contains(QStringLiteral("may give an item a new number"))) << error->localizedDescription.toStdString();
    EXPECT_FALSE(error->localizedDescription.contains(QStringLiteral("changed since the scan")));
  }
}

// FAT and exFAT keep no change time, only the time of the last write, in
// steps of two seconds or one, cut down to the step: an item written just
// before the scan began, in the scan's own step, is the one the scan read
// and is taken, as mv takes it. A time after the scan tells nothing there
// (a write sets it, and so may anyone who may write the file): the item
// touched after the scan is still taken. Once cut short since the scan it
// is refused, saying that it changed since the scan: its number is still
// the one the scan saw.
TEST(ReusedInodeReview, OnFatAnItemWrittenJustBeforeTheScanIsTakenAndOneCutShortAfterItChanged) {
  for (const ScratchMount::Kind kind : {ScratchMount::Kind::fatImage, ScratchMount::Kind::exfatImage}) {
    SCOPED_TRACE(DriveWithScannedFolder::nameOf(kind));
    const DriveWithScannedFolder fixture(kind);
    if (!fixture.drive.mounted()) GTEST_SKIP() << fixture.drive.why();
    const QByteArray& top = fixture.top;
    // Early in a step of two seconds, so that the scan begins in the step
    // the item's time is cut down to.
    constexpr int64_t kSecond = 1'000'000'000;
    while (FileMoment::now().nanoseconds % (2 * kSecond) > kSecond / 4) ::usleep(10000);
    TrashFixture::writeFile(top + "/item", QByteArray(70000, 'x'));
    const HeadlessScan scan = scanHeadless(top);
    ASSERT_NE(scan.root, nullptr);
    FileSystemItem* node = TreeFixture::child(scan.root, "item");
    ASSERT_NE(node, nullptr);
    const auto reviewed = std::make_shared<OperationItem>(ItemRef(node), std::weak_ptr<CollectionAccessProtocol>());
    EXPECT_EQ(reviewed->state().error(), nullptr) << reviewed->state().error()->localizedDescription.toStdString();
    EXPECT_EQ(reviewed->chosenIdentity(), node->scannedIdentity());
    EXPECT_FALSE(reviewed->changedSinceScan());
    EXPECT_TRUE(retryRecords(reviewed));

    // Touched as a write would, once the scan's step is over.
    const FileMoment began = *node->owningTree()->scanBegan();
    const time_t touched = time_t(began.nanoseconds / kSecond + 10);
    const struct timespec times[2] = {{touched, 0}, {touched, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (top + "/item").constData(), times, 0), 0);
    EXPECT_FALSE(reviewed->changedSinceScan());
    EXPECT_EQ(std::make_shared<OperationItem>(ItemRef(node), std::weak_ptr<CollectionAccessProtocol>())->state().error(),
              nullptr);

    // Cut short (fusefat opens no file but a new one for writing, nor lets
    // one grow).
    ASSERT_EQ(::truncate((top + "/item").constData(), 10), 0);
    ASSERT_EQ(FileIdentity::of(top + "/item"), node->scannedIdentity()) << "the same number as the scan saw";
    EXPECT_TRUE(reviewed->changedSinceScan());
    const auto later = std::make_shared<OperationItem>(ItemRef(node), std::weak_ptr<CollectionAccessProtocol>());
    const OperationResult state = later->state();
    ASSERT_NE(state.error(), nullptr);
    EXPECT_EQ(state.error()->code, ChosenItemError::kChangedSinceScan);
    const std::string changed = OperationsErrorsLocalizable::itemChangedSinceScan("item").toStdString();
    EXPECT_EQ(state.error()->localizedDescription.toStdString(), changed);
    EXPECT_EQ(reviewed->changedSinceScanError().localizedDescription.toStdString(), changed);
  }
}

}  // namespace
