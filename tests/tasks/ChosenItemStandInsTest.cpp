// The root-side stand-ins act only on the object a user chose: with
// --expect, trevant-trash and trevant-remove refuse whatever another local
// user has put in its place since, and leave it alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <functional>
#include <iostream>

#include "StandInRun.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"

namespace {

using namespace TrashFixture;

// Another local user, who owns a folder in a shared sticky folder: a scratch
// uid no test and no account shares.
constexpr uid_t kOtherUser = 64999;
constexpr gid_t kOtherGroup = 64999;

// How one stand-in is asked to act on a chosen item as root, and what it
// writes when it does.
struct RootProgram {
  const char* name;
  std::function<QList<QByteArray>(const QByteArray& path, const QByteArray& identity, const QByteArray& home)>
      arguments;
  const char* done;
};

const RootProgram kRootPrograms[] = {
    {"trevant-trash",
     [](const QByteArray& path, const QByteArray& identity, const QByteArray& home) {
       return QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", home + "/.local/share/Trash",
                                "--expect", identity, "--", path};
     },
     "trashed"},
    {"trevant-remove",
     [](const QByteArray& path, const QByteArray& identity, const QByteArray&) {
       return QList<QByteArray>{"--uid", "65534", "--expect", identity, "--", path};
     },
     "removed"},
};

// Runs `work` as the other user; a failed step fails the test.
void asOtherUser(const std::function<bool()>& work) {
  const std::string answer = runAsUser(kOtherUser, kOtherGroup, [&] { return std::string(work() ? "ok" : "failed"); });
  ASSERT_EQ(answer, "ok");
}

// The other user makes `folder`, holding an empty file `name`.
void otherUserMakesFolderWith(const QByteArray& folder, const QByteArray& name) {
  asOtherUser([&] {
    return ::mkdir(folder.constData(), 0755) == 0 &&
           ::close(::open((folder + '/' + name).constData(), O_CREAT | O_WRONLY, 0644)) == 0;
  });
}

bool renamed(const QByteArray& from, const QByteArray& to) { return ::rename(from.constData(), to.constData()) == 0; }
bool linked(const QByteArray& target, const QByteArray& at) {
  return ::symlink(target.constData(), at.constData()) == 0;
}

class ChosenItemStandIns : public testing::Test {
 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "the stand-ins act as root for other users";
    ASSERT_EQ(::chmod(base().constData(), 0755), 0);
  }
  void TearDown() override { clearFlagsBelow(base()); }

  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }

  // A fresh place for one case: a shared sticky folder, a folder of root's
  // the other user would like touched (the victim), and nobody's home.
  QByteArray makePlace(const QByteArray& name) const {
    const QByteArray root = base() + '/' + name;
    makeFolder(root);
    makeFolder(root + "/shared");
    ::chmod((root + "/shared").constData(), 01777);
    makeFolder(root + "/victim");
    writeFile(root + "/victim/shadow", "root's secret");
    makeFolder(root + "/victim/conf");
    writeFile(root + "/victim/conf/inside", "root's settings");
    makeFolder(root + "/home");
    chownTree(root + "/home", kNobody, kNogroup);
    return root;
  }

  TempDir folder_;
};

// The other user's folder on the path is swapped for a link to a folder of
// root's holding an entry of the same name, after the item was chosen:
// refused (the link is the other user's), and the link's target untouched.
TEST_F(ChosenItemStandIns, AFolderSwappedForALinkIsRefusedAndItsTargetUntouched) {
  struct Case {
    const char* what;
    const char* item;  // in the other user's folder and in the victim
    bool locked;  // the victim and its folder immutable
  };
  const Case cases[] = {
      {"a file", "shadow", false}, {"a folder", "conf", false}, {"an immutable file", "shadow", true}};
  int index = 0;
  for (const RootProgram& program : kRootPrograms) {
    for (const Case& each : cases) {
      SCOPED_TRACE(std::string(program.name) + ", " + each.what);
      const QByteArray root = makePlace("place" + QByteArray::number(++index));
      if (each.locked && !flagsWork(root)) {
        std::cout << "[  SKIPPED ] no immutable flag here: " << each.what << std::endl;
        continue;
      }
      const QByteArray shared = root + "/shared";
      asOtherUser([&] {
        return ::mkdir((shared + "/mdir").constData(), 0755) == 0 &&
               ::mkdir((shared + "/mdir/conf").constData(), 0755) == 0 &&
               ::close(::open((shared + "/mdir/shadow").constData(), O_CREAT | O_WRONLY, 0644)) == 0;
      });
      const QByteArray chosen = shared + "/mdir/" + each.item;
      const QByteArray identity = FileIdentity::of(chosen).value().text();
      const QByteArray victim = root + "/victim/" + each.item;
      if (each.locked) {
        ASSERT_EQ(FileImmutability::write(victim, {true, false}), 0);
        ASSERT_EQ(FileImmutability::write(root + "/victim", {true, true}), 0);
      }

      asOtherUser([&] {
        return renamed(shared + "/mdir", shared + "/mdir.old") && linked(root + "/victim", shared + "/mdir");
      });
      const StandInRun run = runStandIn(program.name, program.arguments(chosen, identity, root + "/home"), base());

      EXPECT_EQ(run.exitCode, 1) << run.standardError.constData();
      EXPECT_EQ(run.standardOutput, "refused\t" + chosen + "\tis reached through a link another user owns\n");
      EXPECT_TRUE(run.standardError.contains("is reached through a link another user owns"))
          << run.standardError.constData();
      EXPECT_EQ(contentOf(root + "/victim/shadow"), "root's secret");
      EXPECT_EQ(contentOf(root + "/victim/conf/inside"), "root's settings");
      EXPECT_EQ(namesIn(root + "/victim"), (std::vector<QByteArray>{"conf", "shadow"}));
      EXPECT_EQ(ownerOf(victim), (Owner{0, 0}));
      EXPECT_TRUE(entryExists(shared + "/mdir.old/" + each.item)) << "the chosen item was not reached by its path";
      EXPECT_EQ(namesIn(root + "/home"), std::vector<QByteArray>{}) << "no trash was made, no info file written";
      if (each.locked) {
        EXPECT_EQ(FileImmutability::of(victim), (FileImmutability::Flags{true, false}));
        EXPECT_EQ(FileImmutability::of(root + "/victim"), (FileImmutability::Flags{true, true}));
      }
    }
  }
}

// The user's side looked the item up through the other user's folder after
// the other user had swapped it for a link to a folder of root's: the
// identity handed over is that of root's file the link leads to. The root
// side walks the path itself and refuses the link, which neither root nor
// the user acted for owns, and touches nothing.
TEST_F(ChosenItemStandIns, ALinkAnotherUserOwnsIsRefusedEvenWithTheIdentityItLeadsTo) {
  int index = 0;
  for (const RootProgram& program : kRootPrograms) {
    SCOPED_TRACE(program.name);
    const QByteArray root = makePlace("place" + QByteArray::number(++index));
    const QByteArray shared = root + "/shared";
    otherUserMakesFolderWith(shared + "/mdir", "shadow");
    asOtherUser([&] {
      return renamed(shared + "/mdir", shared + "/mdir.old") && linked(root + "/victim", shared + "/mdir");
    });
    const QByteArray chosen = shared + "/mdir/shadow";
    const QByteArray identity = FileIdentity::of(root + "/victim/shadow").value().text();
    ASSERT_EQ(FileIdentity::of(chosen).value().text(), identity) << "a lookup that follows the link reaches root's file";

    const StandInRun run = runStandIn(program.name, program.arguments(chosen, identity, root + "/home"), base());

    EXPECT_EQ(run.exitCode, 1) << run.standardError.constData();
    EXPECT_EQ(run.standardOutput, "refused\t" + chosen + "\tis reached through a link another user owns\n");
    EXPECT_EQ(contentOf(root + "/victim/shadow"), "root's secret");
    EXPECT_EQ(ownerOf(root + "/victim/shadow"), (Owner{0, 0}));
    EXPECT_EQ(namesIn(root + "/home"), std::vector<QByteArray>{}) << "no trash was made, no info file written";
  }
}

// The item itself replaced: the same path, a new object.
TEST_F(ChosenItemStandIns, AReplacedItemIsRefused) {
  int index = 0;
  for (const RootProgram& program : kRootPrograms) {
    SCOPED_TRACE(program.name);
    const QByteArray root = makePlace("place" + QByteArray::number(++index));
    const QByteArray folder = root + "/shared/mdir";
    otherUserMakesFolderWith(folder, "item");
    const QByteArray identity = FileIdentity::of(folder + "/item").value().text();
    // The old one kept aside, so that its inode number is not given to the
    // newcomer.
    asOtherUser([&] {
      return renamed(folder + "/item", folder + "/item.old") &&
             ::close(::open((folder + "/item").constData(), O_CREAT | O_WRONLY, 0644)) == 0;
    });

    const QList<QByteArray> arguments = program.arguments(folder + "/item", identity, root + "/home");
    const StandInRun run = runStandIn(program.name, arguments, base());

    EXPECT_EQ(run.exitCode, 1) << run.standardError.constData();
    EXPECT_EQ(run.standardOutput, "refused\t" + folder + "/item\tis no longer the item that was chosen\n");
    EXPECT_TRUE(entryExists(folder + "/item"));
    EXPECT_TRUE(entryExists(folder + "/item.old"));

    // Gone altogether: refused the same way.
    ASSERT_EQ(::unlink((folder + "/item").constData()), 0);
    const StandInRun gone = runStandIn(program.name, arguments, base());
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.standardOutput, "refused\t" + folder + "/item\tis no longer the item that was chosen\n");
  }
}

// The cases the root retry is for: the chosen item, reached through links
// its user set up (a home folder that is a link), locked or in a locked
// folder, or in the other user's folder left as it was, is acted on.
TEST_F(ChosenItemStandIns, TheChosenItemItselfIsActedOnThroughTheUsersLinks) {
  struct Case {
    const char* what;
    bool folderItem;
    bool locked;
    bool inOtherUsersFolder;
  };
  const Case cases[] = {
      {"a file through a linked home", false, false, false},
      {"a folder through a linked home", true, false, false},
      {"a locked file in a locked folder through a linked home", false, true, false},
      {"a file in the other user's folder", false, false, true},
  };
  int index = 0;
  for (const RootProgram& program : kRootPrograms) {
    for (const Case& each : cases) {
      SCOPED_TRACE(std::string(program.name) + ", " + each.what);
      const QByteArray root = makePlace("place" + QByteArray::number(++index));
      if (each.locked && !flagsWork(root)) {
        std::cout << "[  SKIPPED ] no immutable flag here: " << each.what << std::endl;
        continue;
      }
      QByteArray folder;
      QByteArray chosen;
      if (each.inOtherUsersFolder) {
        folder = root + "/shared/mdir";
        otherUserMakesFolderWith(folder, "item");
        chosen = folder + "/item";
      } else {
        // nobody's folders are reached through links nobody made: link ->
        // real, and docs -> documents.
        makeFolder(root + "/home/real");
        makeFolder(root + "/home/real/documents");
        if (each.folderItem) {
          makeFolder(root + "/home/real/documents/item");
          writeFile(root + "/home/real/documents/item/inside");
        } else {
          writeFile(root + "/home/real/documents/item");
        }
        chownTree(root + "/home", kNobody, kNogroup);
        runAsUser(kNobody, kNogroup, [&] {
          linked("real", root + "/home/link");
          linked("documents", root + "/home/real/docs");
          return std::string();
        });
        folder = root + "/home/real/documents";
        chosen = root + "/home/link/docs/item";
      }
      const QByteArray identity = FileIdentity::of(folder + "/item").value().text();
      if (each.locked) {
        ASSERT_EQ(FileImmutability::write(folder + "/item", {true, false}), 0);
        ASSERT_EQ(FileImmutability::write(folder, {true, true}), 0);
      }

      const StandInRun run = runStandIn(program.name, program.arguments(chosen, identity, root + "/home"), base());

      EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
      EXPECT_TRUE(run.standardOutput.startsWith(QByteArray(program.done) + '\t' + chosen))
          << run.standardOutput.constData();
      EXPECT_EQ(run.standardError, "");
      EXPECT_FALSE(entryExists(folder + "/item"));
      if (each.locked) {
        EXPECT_EQ(FileImmutability::of(folder), (FileImmutability::Flags{true, true}));
      }
      if (QByteArray(program.name) == "trevant-trash") {
        const QByteArray trashed = root + "/home/.local/share/Trash/files/item";
        EXPECT_EQ(run.standardOutput, "trashed\t" + chosen + '\t' + trashed + '\n');
        EXPECT_EQ(FileIdentity::of(trashed).value().text(), identity);
        EXPECT_EQ(ownerOf(trashed), (Owner{kNobody, kNogroup}));
      } else {
        EXPECT_EQ(run.standardOutput, "removed\t" + chosen + '\n');
      }
    }
  }
}

}  // namespace
