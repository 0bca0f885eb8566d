// The notes root keeps under /run/trevant of handovers it could not finish,
// with several runs of root's Trash helper at once, for different users'
// Trashes, as several programs of the loop or several test programs run.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <string>

#include "ScannedBelow.h"
#include "StandInRun.h"
#include "SyscallPause.h"
#include "TrashFixture.h"
#include "UserTrashFixture.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"

namespace {

using namespace TrashFixture;

constexpr uid_t kNoteItemsOwner = 64984;

class PendingHandoverNotes : public UserTrashFixture {
 protected:
  void TearDown() override {
    // A note a failed check left behind goes with the test.
    if (!noteLeft_.isEmpty()) ::unlink(noteLeft_.constData());
    UserTrashFixture::TearDown();
  }

  // Root's helper's words for moving `path`, as a scan that begins now
  // reads it, into the Trash `trashFolder` of the user (nobody).
  static QList<QByteArray> wordsFor(const QByteArray& path, const QByteArray& trashFolder) {
    return QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", trashFolder, "--expect",
                             FileIdentity::of(path).value().text()} +
           ScannedBelow::words(*ScannedBelow::now(path)) + QList<QByteArray>{"--", path};
  }
  // A folder of the former owner's `name` in the folder `folder`, holding a
  // file.
  static QByteArray plantItem(const QByteArray& folder, const QByteArray& name) {
    makeFolder(folder);
    makeFolder(folder + '/' + name);
    writeFile(folder + '/' + name + "/file", "hers");
    chownTree(folder, kNoteItemsOwner, kNoteItemsOwner);
    return folder + '/' + name;
  }
  static QByteArray noteOf(const FileIdentity& identity) {
    return "/run/trevant/handover2-" + QByteArray::number(qulonglong(identity.device)) + '-' +
           QByteArray::number(qulonglong(identity.inode));
  }

  QByteArray noteLeft_;
};

// A handover into the user's Trash left unfinished (a folder inside that
// root could not take then) is finished by her next run into that Trash,
// even while a run into another user's Trash looks through the notes at
// that very moment: that run reads the note without taking it, so the run
// finishing it does not take it for one a live run still writes.
TEST_F(PendingHandoverNotes, ANoteIsFinishedWhileARunIntoAnotherTrashLooksThroughTheNotes) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  const QByteArray item = plantItem(at("hers"), "item");
  makeFolder(item + "/locked");
  chownTree(item + "/locked", kNoteItemsOwner, kNoteItemsOwner);
  ASSERT_EQ(FileImmutability::write(item + "/locked", {true, false}), 0);
  const FileIdentity chosen = FileIdentity::of(item).value();
  const StandInRun first = runStandIn("trevant-trash", wordsFor(item, trash()), QString::fromUtf8(base()));
  ASSERT_EQ(first.exitCode, 0) << first.standardError.constData();
  noteLeft_ = noteOf(chosen);
  ASSERT_TRUE(entryExists(noteLeft_)) << "the unfinished handover is noted";
  ASSERT_EQ(FileImmutability::write(trash() + "/files/item/locked", {}), 0);

  // Another Trash, of another home, and the run into it.
  makeFolder(at("other home"));
  chownTree(at("other home"), kNobody, kNogroup);
  const QByteArray otherItem = plantItem(at("elsewhere"), "other");
  const std::string note = noteLeft_.toStdString();
  const QByteArray next = plantItem(at("hers again"), "next");
  StandInRun finishing;
  const auto runIntoHerTrash = [&] {
    finishing = runStandIn("trevant-trash", wordsFor(next, trash()), QString::fromUtf8(base()));
  };
  const SyscallPause::Outcome other = SyscallPause::run(
      {TREVANT_STANDINS_DIR "/trevant-trash"},
      [&note](const SyscallPause::Call& call) {
        return call.number == SYS_flock && call.result == 0 && call.pathOf(call.arguments[0]) == note;
      },
      runIntoHerTrash, helperInput(wordsFor(otherItem, at("other home/Trash"))).toStdString());
  if (!other.failure.empty()) GTEST_SKIP() << other.failure;
  EXPECT_FALSE(other.paused) << "the run into the other Trash locked her Trash's note";
  if (!other.paused) runIntoHerTrash();

  EXPECT_EQ(other.exitCode, 0) << other.output;
  EXPECT_EQ(finishing.exitCode, 0) << finishing.standardError.constData();
  EXPECT_FALSE(entryExists(noteLeft_)) << "her next run into her Trash finished the note";
  EXPECT_EQ(ownerOf(trash() + "/files/item/locked"), (Owner{kNobody, kNogroup}));
}

}  // namespace
