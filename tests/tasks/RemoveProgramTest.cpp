// trevant-remove: one entry removed permanently as root, relative to its
// opened folder, with the output and exit status the root loop reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cstring>
#include <functional>
#include <vector>

#include "InodeFlags.h"
#include "PointFolderTest.h"
#include "ScratchMount.h"
#include "StandInRun.h"
#include "SyscallPause.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"

namespace {

using namespace TrashFixture;

class RemoveProgram : public PointFolderTest {
 protected:
  void TearDown() override { clearFlagsBelow(base()); }
  StandInRun remove(const QList<QByteArray>& arguments) const {
    return runStandIn("trevant-remove", arguments, QString::fromUtf8(base()));
  }
};

// Names a shell or a line-based reader would take apart are removed as
// given and written back on one line; a folder goes with what is inside it,
// a link inside it without what it leads to.
TEST_F(RemoveProgram, RemovesOneEntryWithEverythingInsideAndWritesItOnOneLine) {
  makeFolder(at("outside"));
  writeFile(at("outside/kept"));
  makeFolder(at("tree"));
  makeFolder(at("tree/deeper"));
  writeFile(at("tree/deeper/file"));
  makeLink(at("outside"), at("tree/to-folder"));
  makeLink(at("outside/kept"), at("tree/deeper/to-file"));
  struct Case {
    QByteArray name;
    QByteArray written;
  };
  const Case cases[] = {
      {"tree", "tree"},
      {"new\nline", "new\\x0Aline"},
      {"$(touch pwned)", "$(touch pwned)"},
      {"-rf", "-rf"},
      {"back\\slash\ttab", "back\\\\slash\\x09tab"},
      {"latin\xe9", "latin\\xE9"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.written.constData());
    if (each.name != "tree") writeFile(at(each.name));
    const QByteArray identity = FileIdentity::of(at(each.name)).value().text();
    const StandInRun run = remove({"--expect", identity, "--", at(each.name)});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
    EXPECT_EQ(run.standardOutput, "removed\t" + base() + '/' + each.written + '\n');
    EXPECT_EQ(run.standardError, "");
    EXPECT_FALSE(entryExists(at(each.name)));
  }
  EXPECT_EQ(namesIn(at("outside")), std::vector<QByteArray>{"kept"});
  EXPECT_FALSE(entryExists(at("pwned")));

  // By a relative path from the working folder.
  writeFile(at("plain"));
  const StandInRun plain = remove({"--expect", FileIdentity::of(at("plain")).value().text(), "plain"});
  EXPECT_EQ(plain.exitCode, 0) << plain.standardError.constData();
  EXPECT_EQ(plain.standardOutput, "removed\tplain\n") << "the path as given";
  EXPECT_FALSE(entryExists(at("plain")));
}

// The root retry's case: a locked entry in a locked folder goes; the folder
// keeps its flags.
TEST_F(RemoveProgram, RemovesALockedEntryAndGivesItsFolderItsFlagsBack) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  makeFolder(at("folder"));
  writeFile(at("folder/locked"));
  makeFolder(at("folder/locked-folder"));
  writeFile(at("folder/locked-folder/inside"));
  ASSERT_EQ(FileImmutability::write(at("folder/locked"), {true, true}), 0);
  ASSERT_EQ(FileImmutability::write(at("folder/locked-folder"), {true, false}), 0);
  ASSERT_EQ(FileImmutability::write(at("folder"), {true, true}), 0);

  for (const QByteArray name : {"locked", "locked-folder"}) {
    SCOPED_TRACE(name.constData());
    const QByteArray identity = FileIdentity::of(at("folder/" + name)).value().text();
    const StandInRun run = remove({"--expect", identity, at("folder/" + name)});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
    EXPECT_FALSE(entryExists(at("folder/" + name)));
    EXPECT_EQ(FileImmutability::of(at("folder")), (FileImmutability::Flags{true, true}));
  }
}

// As `rm -rf --one-file-system`: a mount point itself is refused, and what
// is mounted below an entry stays, with the folders holding it.
TEST_F(RemoveProgram, LeavesWhatIsMountedAlone) {
  makeFolder(at("tree"));
  makeFolder(at("tree/a"));
  writeFile(at("tree/a/before"));
  writeFile(at("tree/top"));
  ScratchMount mount(at("tree/a").toStdString(), "1m");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (not root)";
  writeFile(at("tree/a/scratch-mount/on-the-mount"));

  const StandInRun point =
      remove({"--expect", FileIdentity::of(at("tree/a/scratch-mount")).value().text(), at("tree/a/scratch-mount")});
  EXPECT_EQ(point.exitCode, 1);
  EXPECT_EQ(point.standardOutput, "refused\t" + at("tree/a/scratch-mount") + "\tis a mount point\n");
  EXPECT_TRUE(entryExists(at("tree/a/scratch-mount/on-the-mount")));

  const StandInRun tree = remove({"--expect", FileIdentity::of(at("tree")).value().text(), at("tree")});
  EXPECT_EQ(tree.exitCode, 1);
  EXPECT_EQ(tree.standardOutput, "partly-removed\t" + at("tree") +
                                     "\tonly part of it was removed: something mounted inside stays (" +
                                     at("tree/a/scratch-mount") + ")\n");
  EXPECT_TRUE(tree.standardError.contains("cannot remove")) << tree.standardError.constData();
  EXPECT_TRUE(entryExists(at("tree/a/scratch-mount/on-the-mount")));
  EXPECT_FALSE(entryExists(at("tree/a/before")));
  EXPECT_FALSE(entryExists(at("tree/top")));
}

// What the program cannot handle it refuses, with a reason on standard
// error and the status the script can report.
TEST_F(RemoveProgram, RefusesWhatItCannotHandle) {
  writeFile(at("present"));
  const QByteArray present = FileIdentity::of(at("present")).value().text();
  // Root takes only the object chosen.
  const bool asRoot = ::geteuid() == 0;
  struct Case {
    QList<QByteArray> arguments;
    int exitCode;
    QByteArray standardOutput;  // after "refused\t<path>\t"; empty for a usage error
    QByteArray standardError;
  };
  const Case cases[] = {
      {{}, 2, "", "usage:"},
      {{"--"}, 2, "", "usage:"},
      {{"--", at("a"), at("b")}, 2, "", "usage:"},
      {{at("a"), at("b")}, 2, "", "usage:"},
      {{"--expect"}, 2, "", "usage:"},
      {{"--expect", "12", "--", at("present")}, 2, "", "usage:"},
      {{"--expect", "1:2:3", "--", at("present")}, 2, "", "usage:"},
      {{"--expect", present, "--expect", present, "--", at("present")}, 2, "", "usage:"},
      {{"--uid", "1", "--", at("present")}, 2, "", "usage:"},
      {{"--uid", "x", "--expect", present, "--", at("present")}, 2, "", "usage:"},
      {{"--uid", "1", "--uid", "1", "--expect", present, "--", at("present")}, 2, "", "usage:"},
      {{"--expect-folder", present, "--", at("present")}, 2, "", "usage:"},
      {{"--scan-began", "1.000000000", "--", at("present")}, 2, "", "usage:"},
      {{"--expect", present, "--scan-began", "1.5", "--", at("present")}, 2, "", "usage:"},
      {{"--expect", present, "--scan-began", "1.000000000", "--scan-began", "1.000000000", "--", at("present")}, 2, "", "usage:"},
      {{"--expect", present, "--expect-folder", "1:x", "--", at("present")}, 2, "", "usage:"},
      {{"--expect", present, "--scan-began", "1.000000000", "--", at("present")}, 1, "is no longer the item that was chosen", "cannot remove"},
      {{"--expect", present, "--", "/"}, 1, "names no entry of its own", "cannot remove"},
      {{"--expect", present, "--", base() + "/a/../present"}, 1, "has an empty, \".\" or \"..\" component", "cannot remove"},
      {{"--", at("missing")}, asRoot ? 2 : 1, asRoot ? "" : "No such file or directory", asRoot ? "usage:" : "cannot remove"},
      {{"--expect", present, "--", at("missing")}, 1, "is no longer the item that was chosen", "cannot remove"},
      {{"--expect", "1:1", "--", at("present")}, 1, "is no longer the item that was chosen", "cannot remove"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.arguments.join(' ').toStdString());
    const StandInRun run = remove(each.arguments);
    EXPECT_EQ(run.exitCode, each.exitCode);
    if (each.standardOutput.isEmpty()) {
      EXPECT_EQ(run.standardOutput, "");
    } else {
      EXPECT_EQ(run.standardOutput, "refused\t" + each.arguments.last() + '\t' + each.standardOutput + '\n');
    }
    EXPECT_TRUE(run.standardError.contains(each.standardError)) << run.standardError.constData();
  }
  EXPECT_TRUE(entryExists(at("present")));
}

// In another user's drop box, the user chose her file to remove. At the
// moment root looks at the entry it is about to remove, she exchanges her
// file's name with a third user's file beside it. Root removes only what it
// first moved into a folder of its own and checked there: her file goes,
// the third user's stays.
TEST_F(RemoveProgram, AnExchangeInAnotherUsersFolderNeverRemovesTheThirdUsersFile) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  constexpr uid_t kHer = 64991;
  constexpr uid_t kThird = 64990;
  ASSERT_EQ(::chmod(base().constData(), 0755), 0);
  const QByteArray drop = at("drop");
  ASSERT_TRUE(makeDropBox(drop, kHer, kThird));
  writeFile(drop + "/their note", "the third user's");
  chownTree(drop + "/their note", kThird, kThird);
  const FileIdentity chosen = FileIdentity::of(drop + "/her file").value();
  int looks = 0;

  const SyscallPause::Outcome run = SyscallPause::run(
      {QByteArray(TREVANT_STANDINS_DIR "/trevant-remove").toStdString()},
      // The entry is examined in full twice: when its flags are cleared, and
      // by the removal right before it acts.
      [&looks](const SyscallPause::Call& call) {
        const std::string name = call.number == SYS_statx ? call.text(call.arguments[1]) : std::string();
        return call.result == 0 && (call.arguments[3] & STATX_INO) && (name == "her file" || name == "entry") &&
               ++looks == 2;
      },
      [&] {
        runAsUser(kHer, kHer, [&] {
          const bool done = ::renameat2(AT_FDCWD, (drop + "/her file").constData(), AT_FDCWD,
                                        (drop + "/their note").constData(), RENAME_EXCHANGE) == 0;
          return std::string(done ? "exchanged" : std::strerror(errno));
        });
      },
      helperInput({"--uid", "65534", "--expect", chosen.text(), "--", drop + "/her file"}).toStdString());
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;

  EXPECT_TRUE(run.paused) << "the last look was seen";
  EXPECT_EQ(contentOf(drop + "/their note"), "the third user's");
  EXPECT_EQ(ownerOf(drop + "/their note"), (Owner{kThird, kThird}));
  EXPECT_FALSE(entryExists(drop + "/her file")) << run.output;
  EXPECT_EQ(namesIn(drop), (std::vector<QByteArray>{"their note", "theirs"})) << "no aside folder is left";
}

const std::vector<std::string> kRemovalProgram{QByteArray(TREVANT_STANDINS_DIR "/trevant-remove").toStdString()};

// The helper's words for removing `path` for nobody, as its standard input.
std::string removalInput(const QByteArray& path) {
  return helperInput({"--uid", "65534", "--expect", FileIdentity::of(path).value().text(), "--", path}).toStdString();
}

// Where a removal's helper is killed: once it took the chosen folder aside,
// or halfway through removing it.
struct KillCase {
  const char* name;
  std::function<bool(const SyscallPause::Call&)> killAfter;
};
std::vector<KillCase> killedAsideOrHalfway() {
  return {
      {"taken aside",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == "entry";
       }},
      {"halfway through", [](const SyscallPause::Call& call) { return call.number == SYS_unlinkat && call.result == 0; }},
  };
}

// Root's helper, removing "tree" (two files) of the new folder `folder` for
// nobody, killed as `kill` says: the words it was handed.
QList<QByteArray> killRemovingTreeIn(const QByteArray& folder, const KillCase& kill) {
  makeFolder(folder);
  makeFolder(folder + "/tree");
  writeFile(folder + "/tree/a");
  writeFile(folder + "/tree/b");
  const QList<QByteArray> words{"--uid", "65534", "--expect", FileIdentity::of(folder + "/tree").value().text(), "--",
                                folder + "/tree"};
  const SyscallPause::Outcome killed = SyscallPause::runAndKill(kRemovalProgram, kill.killAfter, helperInput(words).toStdString());
  if (!killed.failure.empty()) {
    // A skip returns from a function that returns nothing.
    [&] { GTEST_SKIP() << killed.failure; }();
    return words;
  }
  EXPECT_TRUE(killed.paused);
  EXPECT_FALSE(asideFoldersIn(folder).empty()) << "the kill left something to finish";
  return words;
}

// Root's helper killed once it took the chosen folder aside, or halfway
// through removing it: the next removal in that folder finishes the
// removal, and no aside folder is left.
TEST_F(RemoveProgram, AHelperKilledAsideOrHalfwayIsFinishedByTheNextRunInThatFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to remove for another user";
  int index = 0;
  for (const KillCase& c : killedAsideOrHalfway()) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("folder" + QByteArray::number(++index));
    killRemovingTreeIn(folder, c);
    if (IsSkipped() || HasFatalFailure()) return;
    writeFile(folder + "/next");

    const StandInRun next = remove({"--uid", "65534", "--expect", FileIdentity::of(folder + "/next").value().text(),
                                    "--", folder + "/next"});
    EXPECT_EQ(next.exitCode, 0) << next.standardError.constData();
    EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{}) << "the chosen folder removed, no aside folder left";
  }
}

// The same folder handed to root again after its helper was killed holding
// it aside, or halfway through removing it (the review's Retry): the new run
// finishes the removal the killed one began, no aside folder is left, and
// the line says the folder was removed.
TEST_F(RemoveProgram, TheFolderAKilledHelperHeldAsideIsRemovedOnceHandedAgain) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to remove for another user";
  int index = 0;
  for (const KillCase& c : killedAsideOrHalfway()) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("again" + QByteArray::number(++index));
    const QList<QByteArray> words = killRemovingTreeIn(folder, c);
    if (IsSkipped() || HasFatalFailure()) return;

    const StandInRun again = remove(words);
    EXPECT_EQ(again.exitCode, 0) << again.standardError.constData();
    EXPECT_EQ(again.standardOutput, "removed\t" + folder + "/tree\n");
    EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{}) << "the chosen folder removed, no aside folder left";
  }
}

// Root's helper removing another user's folder from her locked folder,
// killed right after each system call from the first that lifts the
// folder's flags to the last that gives them back: once root removes in
// that folder again, the folder has its flags, no aside folder is left, and
// the chosen folder is gone or back where it was.
TEST_F(RemoveProgram, AHelperKilledWhileTheFlagsAreLiftedLeavesThemToTheNextRun) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to remove for another user";
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  constexpr uid_t kOther = 64990;
  const auto setsFlags = [](const SyscallPause::Call& call) {
    return call.number == SYS_ioctl && call.arguments[1] == FS_IOC_SETFLAGS && call.result == 0;
  };
  const FileImmutability::Flags flags{true, true};
  int index = 0;
  {
    const auto plant = [&] {
      const QByteArray folder = at("locked" + QByteArray::number(++index));
      makeFolder(folder);
      makeFolder(folder + "/tree");
      writeFile(folder + "/tree/a");
      writeFile(folder + "/next");
      chownTree(folder, kOther, kOther);
      return folder;
    };
    int calls = -1;
    int lastChange = -1;
    {
      const QByteArray folder = plant();
      const InodeFlags locked(folder, flags);
      ASSERT_TRUE(locked.set());
      const SyscallPause::Outcome whole = SyscallPause::run(
          kRemovalProgram,
          [&](const SyscallPause::Call& call) {
            if (calls < 0 && setsFlags(call)) calls = 0;
            if (calls >= 0) ++calls;
            if (calls >= 0 && setsFlags(call)) lastChange = calls;
            return false;
          },
          [] {}, removalInput(folder + "/tree"));
      if (!whole.failure.empty()) GTEST_SKIP() << whole.failure;
      ASSERT_EQ(whole.exitCode, 0) << whole.output;
      ASSERT_GT(lastChange, 1);
    }
    eachPoint(lastChange, [&](int kill) {
      SCOPED_TRACE("killed after call " + std::to_string(kill) + " of " + std::to_string(lastChange));
      const QByteArray folder = plant();
      const InodeFlags locked(folder, flags);
      ASSERT_TRUE(locked.set());
      const FileIdentity chosen = FileIdentity::of(folder + "/tree").value();
      int seen = -1;
      const SyscallPause::Outcome killed = SyscallPause::runAndKill(
          kRemovalProgram,
          [&](const SyscallPause::Call& call) {
            if (seen < 0 && setsFlags(call)) seen = 0;
            return seen >= 0 && ++seen == kill;
          },
          removalInput(folder + "/tree"));
      ASSERT_TRUE(killed.paused);

      const StandInRun next = remove({"--uid", "65534", "--expect", FileIdentity::of(folder + "/next").value().text(),
                                      "--", folder + "/next"});
      EXPECT_EQ(next.exitCode, 0) << next.standardOutput.constData() << next.standardError.constData();
      EXPECT_EQ(FileImmutability::of(folder), flags);
      const std::vector<QByteArray> left = namesIn(folder);
      EXPECT_TRUE(left.empty() || left == std::vector<QByteArray>{"tree"}) << "no aside folder is left";
      if (!left.empty()) {
        EXPECT_EQ(FileIdentity::of(folder + "/tree"), chosen);
      }
    });
  }
}

// What cannot be removed goes back; when another user took its name
// meanwhile, beside it under a free name, which the refusal names. No aside
// folder is left.
TEST_F(RemoveProgram, WhatCannotBeRemovedGoesBackBesideATakenNameAndTheRefusalSaysWhere) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  constexpr uid_t kOther = 64989;
  const QByteArray folder = at("drop");
  makeFolder(folder);
  ASSERT_EQ(::chmod(base().constData(), 0755), 0);
  ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
  makeFolder(folder + "/tree");
  writeFile(folder + "/tree/locked");
  ASSERT_EQ(FileImmutability::write(folder + "/tree/locked", {true, false}), 0);
  const FileIdentity chosen = FileIdentity::of(folder + "/tree").value();

  const SyscallPause::Outcome run = SyscallPause::run(
      kRemovalProgram,
      [](const SyscallPause::Call& call) {
        return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == "entry";
      },
      [&] {
        const std::string made = runAsUser(kOther, kOther, [&] {
          return std::string(::mkdir((folder + "/tree").constData(), 0755) == 0 ? "made" : std::strerror(errno));
        });
        EXPECT_EQ(made, "made");
      },
      removalInput(folder + "/tree"));
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;

  ASSERT_TRUE(run.paused);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(FileIdentity::of(folder + "/tree 1"), chosen);
  EXPECT_TRUE(entryExists(folder + "/tree 1/locked"));
  EXPECT_EQ(ownerOf(folder + "/tree"), (Owner{kOther, kOther}));
  EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
  EXPECT_NE(run.output.find("(what root had set aside went back as " + (folder + "/tree 1").toStdString() +
                            ", its name being taken)\n"),
            std::string::npos)
      << run.output;
}

// Another user's folder removed as the root loop runs the helper, under the
// session's usual soft limit of 1,024 open files: a tree of any depth goes
// whole; one holding what cannot be removed loses the rest, and the line
// says that part of it went, never that it was refused. What stays goes
// back under the folder's own name.
TEST_F(RemoveProgram, RemovesAnyDepthAndSaysWhenOnlyPartOfTheFolderWent) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to remove for another user";
  constexpr uid_t kOther = 64988;
  const bool flags = flagsWork(base());
  struct Case {
    const char* name;
    std::function<void(const QByteArray& tree)> plant;
    // What the line says after the path; empty for a removal whole.
    QByteArray partly;
    // What stays of the tree, below it.
    QByteArray stays;
  };
  const auto deep = [](const QByteArray& tree) {
    QByteArray path = tree;
    for (int level = 0; level < 1100; ++level) {
      path += "/d";
      makeFolder(path);
      if (level % 100 == 0) writeFile(path + "/file", "deep");
    }
    writeFile(path + "/bottom", "deep");
  };
  std::vector<Case> cases = {{"1,100 levels deep", deep, {}, {}}};
  if (flags) {
    cases.push_back({"a locked file inside",
                     [](const QByteArray& tree) {
                       makeFolder(tree + "/a");
                       writeFile(tree + "/a/locked");
                       writeFile(tree + "/a/plain");
                       writeFile(tree + "/top");
                     },
                     "only part of it was removed: " + QByteArray(std::strerror(EPERM)) + " (%t/a/locked)", "/a/locked"});
  }
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("deep" + QByteArray::number(++index));
    const QByteArray tree = folder + "/tree";
    makeFolder(folder);
    makeFolder(tree);
    c.plant(tree);
    chownTree(folder, kOther, kOther);
    if (!c.stays.isEmpty()) {
      ASSERT_EQ(FileImmutability::write(tree + c.stays, {true, false}), 0);
    }
    const FileIdentity chosen = FileIdentity::of(tree).value();

    const SyscallPause::Outcome run = SyscallPause::run(
        {"/bin/bash", "-c", "ulimit -Sn 1024 && exec \"$0\"", kRemovalProgram.front()},
        [](const SyscallPause::Call&) { return false; }, [] {}, removalInput(tree));
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;

    QByteArray said = c.partly;
    said.replace("%t", tree);
    if (said.isEmpty()) {
      EXPECT_EQ(run.output, ("removed\t" + tree + '\n').toStdString());
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_FALSE(entryExists(tree));
    } else {
      EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1), ("partly-removed\t" + tree + '\t' + said + '\n').toStdString());
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(FileIdentity::of(tree), chosen) << "what stays went back under its name";
      EXPECT_EQ(namesIn(tree), std::vector<QByteArray>{"a"});
      EXPECT_EQ(namesIn(tree + "/a"), std::vector<QByteArray>{"locked"});
    }
    EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
  }
}

}  // namespace
