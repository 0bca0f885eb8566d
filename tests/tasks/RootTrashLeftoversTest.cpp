// What root's Trash helper, run as the root loop runs it for a user, may
// leave where the user or the item's former owner cannot remove it: after a
// kill, once the user removed her whole Trash, or when something was
// mounted inside the item while it moved.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ScratchMount.h"
#include "StandInRun.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "UserTrashFixture.h"
#include "files/FileIdentity.h"

namespace {

using namespace TrashFixture;

// She owns the items the user chooses.
constexpr uid_t kLeftoversFormerOwner = 64983;

class RootTrashLeftovers : public UserTrashFixture {
 protected:
  void TearDown() override {
    // The notes of handovers a killed helper left for items of the test.
    for (const FileIdentity& identity : noted_) {
      ::unlink(("/run/trevant/handover-" + QByteArray::number(qulonglong(identity.device)) + '-' +
                QByteArray::number(qulonglong(identity.inode)))
                   .constData());
    }
    UserTrashFixture::TearDown();
  }

  static std::vector<std::string> helper() {
    return {"/bin/bash", "-c", "ulimit -Sn 1024 && exec \"$0\"", TREVANT_STANDINS_DIR "/trevant-trash"};
  }
  // Root's helper's words for moving `path` into the user's Trash
  // `trashFolder`; the object's handover note goes with the test.
  std::string wordsFor(const QByteArray& path, const QByteArray& trashFolder) {
    const FileIdentity identity = FileIdentity::of(path).value();
    noted_.push_back(identity);
    return helperInput({"--uid", "65534", "--gid", "65534", "--home-trash", trashFolder, "--expect", identity.text(),
                        "--", path})
        .toStdString();
  }
  // Her folder `name` holding her folder "item" (with a folder and a file)
  // and her file "next".
  QByteArray plant(const QByteArray& name) const {
    const QByteArray folder = at(name);
    makeFolder(folder);
    makeFolder(folder + "/item");
    makeFolder(folder + "/item/sub");
    writeFile(folder + "/item/sub/file", "hers");
    writeFile(folder + "/next", "next");
    chownTree(folder, kLeftoversFormerOwner, kLeftoversFormerOwner);
    return folder;
  }

  std::vector<FileIdentity> noted_;
};

bool renamedInto(const SyscallPause::Call& call, const char* to) {
  return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == to;
}

// Root's helper killed once her folder was in the user's Trash, before it
// was handed over; the user then removed her whole Trash folder. Root's
// folder, where it had set the item aside, waits in her folder for a run
// into a Trash that is gone: the next run in her folder lets it go, so that
// she can remove her folder.
TEST_F(RootTrashLeftovers, RootsFolderLetsGoOnceTheUserRemovedHerWholeTrash) {
  const QByteArray folder = plant("hers");
  const SyscallPause::Outcome killed = SyscallPause::runAndKill(
      helper(), [](const SyscallPause::Call& call) { return renamedInto(call, "item"); },
      wordsFor(folder + "/item", trash()));
  if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
  ASSERT_TRUE(killed.paused);
  ASSERT_FALSE(asideFoldersIn(folder).empty()) << "the kill left root's folder there";
  TempDir::removeTree(trash().toStdString());

  const SyscallPause::Outcome next =
      SyscallPause::run(
          helper(), [](const SyscallPause::Call&) { return false; }, [] {}, wordsFor(folder + "/next", trash()));
  EXPECT_EQ(next.output, ("trashed\t" + folder + "/next\t" + trash() + "/files/next\n").toStdString());
  EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{}) << "no folder of root's is left in hers";
}

// Root's helper killed before the item left her folder, once it had
// written the item's info file in the user's Trash: the user's own next
// run into her Trash clears what it left there (its draft, its record and
// the info file of an item that never came), so that her Trash lists only
// what is in it.
TEST_F(RootTrashLeftovers, HerOwnNextRunClearsWhatAKilledRootLeftInHerTrash) {
  const QByteArray herTrash = at("home/.local/share/Trash");
  struct Case {
    const char* name;
    std::function<bool(const SyscallPause::Call&)> killAfter;
  };
  const Case cases[] = {
      {"its info file linked",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_linkat && call.result == 0 && call.text(call.arguments[3]) == "item.trashinfo";
       }},
      {"the item taken aside", [](const SyscallPause::Call& call) { return renamedInto(call, "entry"); }},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = plant("case" + QByteArray::number(++index));
    const SyscallPause::Outcome killed = SyscallPause::runAndKill(helper(), c.killAfter, wordsFor(folder + "/item", herTrash));
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    ASSERT_NE(namesIn(herTrash + "/info"), std::vector<QByteArray>{}) << "the kill left something to clear";

    const QByteArray mine = at("home/mine");
    writeFile(mine, "mine");
    chownTree(mine, kNobody, kNogroup);
    const StandInRun own = runStandIn("trevant-trash", {mine}, QString::fromUtf8(at("home")), StandInUser{kNobody, kNogroup});
    EXPECT_EQ(own.exitCode, 0) << own.standardError.constData();
    EXPECT_EQ(namesIn(herTrash + "/files"), std::vector<QByteArray>{"mine"});
    EXPECT_EQ(namesIn(herTrash + "/info"), std::vector<QByteArray>{"mine.trashinfo"});
    for (const char* part : {"/files", "/info"})
      for (const QByteArray& name : namesIn(herTrash + part)) TempDir::removeTree((herTrash + part + '/' + name).toStdString());
  }
}

// Something mounted inside her folder while root moved it into the user's
// Trash (as she may do through FUSE wherever /dev/fuse is open to users):
// root looks again once the item is there and sends it back, mount and all,
// so that nothing only its mounter or root can remove stays in the Trash.
TEST_F(RootTrashLeftovers, AnItemSomethingWasMountedInMeanwhileGoesBack) {
  const QByteArray folder = plant("mounted");
  const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
  std::optional<ScratchMount> mount;
  const SyscallPause::Outcome run = SyscallPause::run(
      helper(), [](const SyscallPause::Call& call) { return renamedInto(call, "item"); },
      [&] { mount.emplace((trash() + "/files/item/sub").toStdString(), "1m"); }, wordsFor(folder + "/item", trash()));
  const QByteArray goneBack = folder + "/item/sub/scratch-mount";
  // Wherever the mount went, it goes with the test.
  const auto unmount = [&] { ::umount2(goneBack.constData(), MNT_DETACH); };
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;
  ASSERT_TRUE(run.paused);
  if (!mount->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << mount->why();

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1),
            ("refused\t" + folder + "/item\t" + std::strerror(EBUSY) + " (" + goneBack + ")\n").toStdString());
  EXPECT_EQ(FileIdentity::of(folder + "/item"), chosen) << "back under its name";
  EXPECT_TRUE(entryExists(goneBack)) << "the mount went back with it";
  EXPECT_EQ(namesIn(trash() + "/files"), std::vector<QByteArray>{});
  EXPECT_EQ(namesIn(trash() + "/info"), std::vector<QByteArray>{});
  EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
  unmount();
}

}  // namespace
