// Root's helpers act only on the object the scan read: on ext4, which hands
// a freed inode number out again at once, an object deleted and made again
// at the chosen path after the scan began has the chosen identity and is
// still refused; one changed in place is taken (where the file system keeps
// no birth time, a change after the scan began refuses it too, as "changed
// since the scan"). And the
// folder the helper opens must be the one the scan read the item in.
#include <gtest/gtest.h>

#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <optional>
#include <string>
#include <vector>

#include "InodeFlags.h"
#include "ReusedInodeCases.h"
#include "ScannedBelow.h"
#include "ScratchMount.h"
#include "StandInRun.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"
#include "files/FileMoment.h"
#include "transfer/FileOperationOutcome.h"
#include "trash/FreedesktopTrash.h"

namespace {

using namespace TrashFixture;

constexpr uid_t kReuserHer = 64991;

// How a helper is handed a chosen item for nobody, and what it writes when
// it takes it.
struct RootHelper {
  const char* name;
  const char* done;
  QList<QByteArray> words(const QByteArray& home, const QByteArray& path, const FileIdentity& item,
                          const FileIdentity& folder, const FileMoment& began) const {
    QList<QByteArray> words = {"--uid", "65534"};
    if (QByteArray(name) == "trevant-trash")
      words += QList<QByteArray>{"--gid", "65534", "--home-trash", home + "/.local/share/Trash"};
    return words + QList<QByteArray>{"--expect", item.text(), "--expect-folder", folder.text(), "--scan-began",
                                     began.text(), "--", path};
  }
};
const RootHelper kRootHelpers[] = {{"trevant-trash", "trashed"}, {"trevant-remove", "removed"}};

class ReusedInodeHelpers : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "root's helpers act for other users; ext4 images are mounted by root";
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    image_.emplace(folder_.path(), "16M", ScratchMount::Kind::ext4Image, GetParam());
    if (!image_->mounted()) GTEST_SKIP() << image_->why();
    makeFolder(at("home"));
    chownTree(at("home"), kNobody, kNogroup);
  }
  void TearDown() override {
    if (image_ && image_->mounted()) clearFlagsBelow(QByteArray::fromStdString(image_->path()));
  }
  QByteArray at(const QByteArray& name) const { return QByteArray::fromStdString(image_->path()) + '/' + name; }
  bool keepsBirthTimes() const { return GetParam() != 128; }

  TempDir folder_;
  TempDir runs_;
  std::optional<ScratchMount> image_;
};

// Every kind of object, every change, by another user in her folder and by
// another process of the user in the user's, for both helpers: the helper
// takes only what the scan read, and leaves the rest where it is.
TEST_P(ReusedInodeHelpers, AnObjectMadeAfterTheScanBeganIsRefusedWhateverItsInode) {
  const ReusedInode::Actor actors[] = {{"another user", kReuserHer, kReuserHer}, {"another process of the user", kNobody, kNogroup}};
  struct Planted {
    QByteArray path;
    FileIdentity item;
    FileIdentity folder;
  };
  struct Case {
    const RootHelper& helper;
    const ReusedInode::Actor& actor;
    ReusedInode::Case change;
    QByteArray path;
    Planted planted;
  };
  std::vector<Case> planted;
  for (const RootHelper& helper : kRootHelpers) {
    for (const ReusedInode::Actor& actor : actors) {
      for (const ReusedInode::Case& change : ReusedInode::cases(true)) {
        const QByteArray folder = at("place-" + QByteArray::number(qsizetype(planted.size())));
        const QByteArray path = folder + "/item";
        ASSERT_TRUE(ReusedInode::makeAs(actor, change.kind, folder, path)) << change.name;
        planted.push_back({helper, actor, change, path,
                           Planted{path, FileIdentity::of(path).value(), FileIdentity::of(folder).value()}});
      }
    }
  }
  const FileMoment began = ReusedInode::scanBeginsAfter(planted.back().path);

  // Every change first, one after the other, so that a freed number goes
  // to the object made next; then the helpers.
  std::vector<std::optional<FileIdentity>> after;
  for (const Case& each : planted) {
    SCOPED_TRACE(std::string(each.actor.name) + ", " + each.change.name);
    ASSERT_TRUE(ReusedInode::applyAs(each.actor, each.change, each.path));
    after.push_back(FileIdentity::of(each.path));
    if (each.change.change == ReusedInode::Change::remade) {
      EXPECT_EQ(after.back(), each.planted.item) << "ext4 gave the freed inode number to the new object";
    }
  }
  for (size_t index = 0; index < planted.size(); ++index) {
    const Case& each = planted[index];
    SCOPED_TRACE(std::string(each.helper.name) + ", " + each.actor.name + ", " + each.change.name);
    const StandInRun run =
        runStandIn(each.helper.name, each.helper.words(at("home"), each.path, each.planted.item, each.planted.folder, began),
                   QString::fromStdString(runs_.path()));
    const bool taken = each.change.change == ReusedInode::Change::untouched ||
                       (each.change.staysScanned() && keepsBirthTimes());
    if (taken) {
      EXPECT_EQ(run.exitCode, 0) << run.standardOutput.constData() << run.standardError.constData();
      EXPECT_TRUE(run.standardOutput.startsWith(each.helper.done)) << run.standardOutput.constData();
      EXPECT_FALSE(entryExists(each.path));
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.standardOutput.constData();
      // Without birth times, a change is all there is to go by: a file
      // merely written to has changed, not become another item.
      const char* reason = keepsBirthTimes() ? "is no longer the item that was chosen" : "changed since the scan";
      EXPECT_TRUE(run.standardOutput.contains(reason)) << run.standardOutput.constData();
      EXPECT_EQ(FileIdentity::of(each.path), after[index]) << "the object made later stays where it is";
      EXPECT_EQ(ownerOf(each.path), (Owner{each.actor.uid, each.actor.gid}));
    }
  }
  EXPECT_EQ(namesIn(at("home/.local/share/Trash/files")).size(), keepsBirthTimes() ? 12u : 6u);
}

// The user's own rights move another user's folder anyone may write in,
// holding his own closed one, into her Trash; root's helper is then handed
// it there, with the scan's beginning, to hand it over to her. On either
// file system, with birth times or without (where her move stamped the only
// time the item has, after the scan began), the item as her move left it
// is handed over whole.
TEST_P(ReusedInodeHelpers, AHandOverTakesTheItemAsHerMoveLeftItWhateverTimesItsFileSystemKeeps) {
  const QByteArray homeTrash = at("home/.local/share/Trash");
  const QByteArray folder = at("own");
  const QByteArray item = folder + "/item";
  for (const QByteArray& made : {folder, item, item + "/his"}) makeFolder(made);
  writeFile(item + "/his/file", "his");
  chownTree(item, kReuserHer, kReuserHer);
  ASSERT_EQ(::chmod(item.constData(), 0777), 0);
  ASSERT_EQ(::chown(folder.constData(), kNobody, kNogroup), 0);
  const FileIdentity chosen = FileIdentity::of(item).value();
  const FileMoment began = ReusedInode::scanBeginsAfter(item + "/his/file");
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::readSince(item, began);
  const std::string moved = runAsUser(kNobody, kNogroup, [&] {
    const FileOperationOutcome outcome = FreedesktopTrash(homeTrash, kNobody, kNogroup).trashItem(item);
    if (!outcome.succeeded() || !outcome.movedAt) return std::string("refused");
    return outcome.movedAt->text().toStdString();
  });
  const std::optional<FileMoment> movedAt = FileMoment::parse(QByteArray::fromStdString(moved));
  ASSERT_TRUE(movedAt.has_value()) << moved;
  const QByteArray inTrash = homeTrash + "/files/item";
  const StandInRun run =
      runStandIn("trevant-trash",
                 QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", homeTrash, "--expect", chosen.text()} +
                     ScannedBelow::words(*scanned) +
                     QList<QByteArray>{"--hand-over-since", movedAt->text(), "--", inTrash},
                 QString::fromStdString(runs_.path()));
  EXPECT_EQ(run.exitCode, 0) << run.standardOutput.constData() << run.standardError.constData();
  EXPECT_EQ(run.standardOutput, "trashed\t" + inTrash + '\t' + inTrash + '\n');
  for (const char* below : {"", "/his", "/his/file"}) {
    EXPECT_EQ(ownerOf(inTrash + below), (Owner{kNobody, kNogroup})) << below;
  }
}

// His file in the item he chose, written right after the scan began, in
// the same second, and read by the scan after that: root's helper leaves it
// his, whatever times its file system keeps. Where they are whole seconds,
// the second of its change stands for its last moment, which is not before
// the scan began; the rest of the item becomes hers.
TEST_P(ReusedInodeHelpers, AFileWrittenInTheSecondTheScanBeganStaysItsOwnersWhateverTimesItsFileSystemKeeps) {
  const QByteArray homeTrash = at("home/.local/share/Trash");
  const QByteArray item = at("his/item");
  for (const QByteArray& made : {at("his"), item}) makeFolder(made);
  writeFile(item + "/kept", "his");
  writeFile(item + "/written", "his");
  chownTree(at("his"), kReuserHer, kReuserHer);
  const FileIdentity chosen = FileIdentity::of(item).value();
  // Past every time stamped so far, and, on whole seconds, early in the
  // second after theirs: the write lands in the scan's own second.
  const FileMoment began = ReusedInode::scanBeginsAfter(item + "/written");
  writeFile(item + "/written", "written since");
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::readSince(item, began);
  ASSERT_TRUE(scanned->holds(FileIdentity::of(item + "/written")->inode)) << "the scan read it, written";

  const StandInRun run =
      runStandIn("trevant-trash",
                 QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", homeTrash, "--expect", chosen.text()} +
                     ScannedBelow::words(*scanned) + QList<QByteArray>{"--", item},
                 QString::fromStdString(runs_.path()));
  EXPECT_EQ(run.exitCode, 0) << run.standardOutput.constData() << run.standardError.constData();
  const QByteArray inTrash = homeTrash + "/files/item";
  EXPECT_EQ(run.standardOutput, "trashed\t" + item + '\t' + inTrash +
                                    "\t\t\t1 entry in it stays its owner's, the scan not having seen it as it is now: " +
                                    inTrash + "/written\n");
  EXPECT_EQ(ownerOf(inTrash + "/written"), (Owner{kReuserHer, kReuserHer}));
  for (const char* below : {"", "/kept"}) EXPECT_EQ(ownerOf(inTrash + below), (Owner{kNobody, kNogroup})) << below;
}

INSTANTIATE_TEST_SUITE_P(BirthTimeOrNot, ReusedInodeHelpers, testing::Values(256, 128),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 128 ? std::string("WithoutBirthTimes") : std::string("WithBirthTimes");
                         });

// A process of the user re-points the user's own link, after the scan, from
// the folder the chosen file is in to a folder where a third user's file is a
// second hard link of the same inode (that folder locked where the file
// system keeps the flag): the identity matches, the folder does not, and
// nothing is moved, removed or unlocked.
TEST(ReusedInodeFolder, ALinkRepointedToAnotherFolderHoldingTheSameInodeIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "root's helpers act for other users";
  constexpr uid_t kThird = 64992;
  TempDir dir;
  TempDir runs;
  const auto at = [&dir](const QByteArray& name) { return QByteArray::fromStdString(dir.path()) + '/' + name; };
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  makeFolder(at("home"));
  makeFolder(at("t1"));
  makeFolder(at("t2"));
  writeFile(at("t1/f"), "the third user's");
  ASSERT_EQ(::link(at("t1/f").constData(), at("t2/f").constData()), 0);
  chownTree(at("t1"), kThird, kThird);
  chownTree(at("t2"), kThird, kThird);
  chownTree(at("home"), kNobody, kNogroup);
  ASSERT_EQ(runAsUser(kNobody, kNogroup, [&] {
              return std::string(::symlink(at("t1").constData(), at("home/lnk").constData()) == 0 ? "linked" : "no");
            }),
            "linked");
  const FileIdentity file = FileIdentity::of(at("home/lnk/f")).value();
  const FileIdentity folder = FileIdentity::ofTarget(at("home/lnk")).value();
  const FileMoment began = ReusedInode::scanBeginsAfter(at("t2/f"));
  // After the scan, the user's own process re-points the link.
  ASSERT_EQ(runAsUser(kNobody, kNogroup, [&] {
              const QByteArray fresh = at("home/lnk.new");
              const bool done = ::symlink(at("t2").constData(), fresh.constData()) == 0 &&
                                ::rename(fresh.constData(), at("home/lnk").constData()) == 0;
              return std::string(done ? "re-pointed" : "no");
            }),
            "re-pointed");
  ASSERT_EQ(FileIdentity::of(at("home/lnk/f")), file) << "both names share the inode";
  InodeFlags locked(at("t2").toStdString(), FS_IMMUTABLE_FL);

  for (const RootHelper& helper : kRootHelpers) {
    SCOPED_TRACE(helper.name);
    const StandInRun run = runStandIn(helper.name, helper.words(at("home"), at("home/lnk/f"), file, folder, began),
                                      QString::fromStdString(runs.path()));
    EXPECT_EQ(run.exitCode, 1) << run.standardOutput.constData();
    EXPECT_TRUE(run.standardOutput.contains("is no longer the item that was chosen")) << run.standardOutput.constData();
    EXPECT_EQ(FileIdentity::of(at("t1/f")), file);
    EXPECT_EQ(FileIdentity::of(at("t2/f")), file);
    EXPECT_EQ(namesIn(at("t2")), std::vector<QByteArray>{"f"});
    if (locked.set()) {
      const std::optional<FileImmutability::Flags> flags = FileImmutability::of(at("t2"));
      EXPECT_TRUE(flags && flags->immutable) << "the other folder stays locked";
    }
  }
  EXPECT_FALSE(entryExists(at("home/.local/share/Trash/files/f")));
}

}  // namespace
