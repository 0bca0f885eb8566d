#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "InodeFlags.h"
#include "PointFolderTest.h"
#include "ScannedBelow.h"
#include "ScratchMount.h"
#include "ScriptSandbox.h"
#include "StandInRun.h"
#include "SyscallPause.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"
#include "files/FileMoment.h"
#include "tasks/MoveToTrashUsingShellBashScript.h"
#include "tasks/ShellPathUtil.h"
#include "trash/FreedesktopTrash.h"

namespace {

using namespace TrashFixture;

const QByteArray kStandIns = TREVANT_STANDINS_DIR;
const Owner kNobodyOwner{kNobody, kNogroup};

FreedesktopTrash nobodysTrash(const QByteArray& homeTrash) { return FreedesktopTrash(homeTrash, kNobody, kNogroup); }

// The Trash script as the root loop runs it: real bash, as root, with the
// stand-ins first on PATH; each path is chosen as the object it holds now.
StandInRun runTrashScript(const QList<QByteArray>& paths, const FreedesktopTrash& owner, const QString& home) {
  ChosenItems items;
  for (const QByteArray& path : paths) items.append(ChosenItem{path, FileIdentity::of(path).value_or(FileIdentity{})});
  return runWithStandIns(MoveToTrashUsingShellBashScript(items, owner).buildScript(), home);
}

class TrashProgram : public PointFolderTest {
 protected:
  // The users the items are trashed for reach their folders here.
  void SetUp() override { ASSERT_EQ(::chmod(base().constData(), 0755), 0); }
  void TearDown() override { clearFlagsBelow(base()); }

  // Items whose names collide with entries already in the Trash, a dangling
  // link, and names a shell or a line-based format would take apart; all
  // owned by nobody.
  QList<QByteArray> plantItems(const QByteArray& root) const {
    makeFolder(root);
    writeFile(root + "/report.pdf");
    makeFolder(root + "/Data.old");
    writeFile(root + "/Data.old/inside");
    makeFolder(root + "/dir.d");
    writeFile(root + "/dir.d/notes");
    makeLink(root + "/nowhere", root + "/dangling");
    const QByteArray hostile[] = {"new\nline", "$(touch pwned)", "\xff\xfe latin\xe9", "quote\"back\\slash", "-rf"};
    QList<QByteArray> items = {root + "/report.pdf", root + "/Data.old", root + "/dir.d/notes", root + "/dangling"};
    for (const QByteArray& name : hostile) {
      writeFile(root + '/' + name);
      items.append(root + '/' + name);
    }
    chownTree(root, kNobody, kNogroup);
    return items;
  }

  // A home Trash already holding the names the items collide with.
  void seedTrash(const QByteArray& trash) const {
    makeFolder(trash.left(trash.lastIndexOf('/')));
    makeFolder(trash);
    makeFolder(trash + "/files");
    makeFolder(trash + "/info");
    writeFile(trash + "/files/report.pdf");
    makeFolder(trash + "/files/Data.old");
    writeFile(trash + "/files/notes");
    for (const QByteArray name : {"report.pdf", "Data.old", "notes"})
      writeFile(trash + "/info/" + name + ".trashinfo", "[Trash Info]\nPath=/old/" + name + "\nDeletionDate=2020-01-01T00:00:00\n");
    chownTree(trash, kNobody, kNogroup);
  }
};

QByteArray withoutDeletionDate(const QByteArray& info) {
  QByteArray kept;
  for (const QByteArray& line : info.split('\n')) {
    if (!line.startsWith("DeletionDate=")) kept += line + '\n';
  }
  return kept;
}

// The program is called by its bare name (the root loop's PATH finds its
// own copy), once per item, with no argument: the item's path, its chosen
// identity, its folder's, the scan's beginning and, for an item already in
// the Trash, the moment its handover goes back to (where known) and, for
// such an item that was hers, the other user whose entries in it are
// handed over, reach it on
// its standard input as one NUL-ended word each, however hostile the name,
// and no command line any user can read shows them.
TEST_F(TrashProgram, ScriptBakesInTheOwnerAndHandsEachItemOverOnStandardInput) {
  ScriptSandbox sandbox;
  sandbox.addRecorder(MoveToTrashUsingShellBashScript::kTrashProgram, true);
  const QByteArray homeTrash = "/home/o'neil \"$(touch pwned)\"/.local/share/Trash";
  const MoveToTrashUsingShellBashScript empty({}, nobodysTrash(homeTrash));
  EXPECT_EQ(empty.buildScript(), empty.contents() + '\n');
  EXPECT_FALSE(empty.contents().contains("whoami"));
  EXPECT_FALSE(empty.contents().contains("id -u"));
  EXPECT_FALSE(empty.contents().contains('/' + QByteArray(MoveToTrashUsingShellBashScript::kTrashProgram)));
  ChosenItem inTheTrash{"/t/files/d", FileIdentity{6, 7}};
  inTheTrash.handOverSince = FileMoment{8'000'000'009};
  const ChosenItems three{
      {"/a b", FileIdentity{1, 2}}, {"/c", FileIdentity{3, 4}, FileIdentity{3, 1}, FileMoment{5}}, inTheTrash};
  EXPECT_EQ(MoveToTrashUsingShellBashScript(three, nobodysTrash(homeTrash)).buildScript(),
            empty.contents() + "\n\nmovetotrash " + ShellPathUtil::shelled("/a b") + ' ' + ShellPathUtil::shelled("1:2") +
                " '' '' '' '' ''\nmovetotrash " + ShellPathUtil::shelled("/c") + ' ' + ShellPathUtil::shelled("3:4") + ' ' +
                ShellPathUtil::shelled("3:1") + ' ' + ShellPathUtil::shelled("0.000000005") + " '' '' ''\nmovetotrash " +
                ShellPathUtil::shelled("/t/files/d") + ' ' + ShellPathUtil::shelled("6:7") + " '' '' " +
                ShellPathUtil::shelled("8.000000009") + " '' ''");
  // The password prompt tells items to move from items to make hers.
  EXPECT_EQ(MoveToTrashUsingShellBashScript(three, nobodysTrash(homeTrash)).adminReason(),
            QStringLiteral("Moving 2 items to the Trash and making 1 item in it yours needs administrator rights."));
  EXPECT_EQ(MoveToTrashUsingShellBashScript({inTheTrash}, nobodysTrash(homeTrash)).adminReason(),
            QStringLiteral("Making 1 item in the Trash yours needs administrator rights."));

  ChosenItems names;
  QByteArray expectedInput;
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    const FileIdentity identity{static_cast<dev_t>(2049 + names.size()), static_cast<ino_t>(131 + names.size())};
    QList<QByteArray> words = {"--uid", "65534", "--gid", "65534", "--home-trash", homeTrash, "--expect", identity.text()};
    // Every other item carries its folder and the scan's beginning, and
    // every third is one already in the Trash, to be handed over.
    if (names.size() % 2 == 0) {
      names.append(ChosenItem{name, identity});
    } else {
      const FileIdentity folder{identity.device, identity.inode + 1000};
      const FileMoment began{1'700'000'000'123'456'789 + names.size()};
      names.append(ChosenItem{name, identity, folder, began});
      words += QList<QByteArray>{"--expect-folder", folder.text(), "--scan-began", began.text()};
    }
    // What the scan read below it travels with every fourth that has one.
    const bool scanned = names.back().scanBegan && names.size() % 4 == 2;
    if (scanned) {
      names.back().scannedEntries = std::make_shared<const ScannedEntries>(
          *names.back().scanBegan, std::vector<uint64_t>{identity.inode, identity.inode + 7, uint64_t(1) << 50});
    }
    if (names.size() % 3 == 0) {
      names.back().handOverSince = FileMoment{1'700'000'001'000'000'007 + names.size()};
      words += QList<QByteArray>{"--hand-over-since", names.back().handOverSince->text()};
      // Every sixth was hers, holding another user's entries.
      if (names.size() % 6 == 0) {
        names.back().formerOwner = uid_t(64000 + names.size());
        words += QList<QByteArray>{"--former-owner", QByteArray::number(64000 + names.size())};
      }
    }
    if (scanned) words += QList<QByteArray>{"--scanned", names.back().scannedEntries->inodesText()};
    words += QList<QByteArray>{"--", name};
    for (const QByteArray& word : words) expectedInput += word + '\0';
  }
  const ScriptSandbox::Outcome outcome =
      sandbox.run(MoveToTrashUsingShellBashScript(names, nobodysTrash(homeTrash)).buildScript());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.constData();
  EXPECT_EQ(sandbox.calls(MoveToTrashUsingShellBashScript::kTrashProgram),
            std::vector<ScriptSandbox::Arguments>(names.size()))
      << "no argument on any command line";
  EXPECT_EQ(sandbox.input(MoveToTrashUsingShellBashScript::kTrashProgram), expectedInput);
  EXPECT_FALSE(sandbox.wasPwned());
}

// trevant-trash run as root for nobody, and the platform Trash called here,
// make the same entries with the same info, owned by nobody.
TEST_F(TrashProgram, MakesTheSameEntriesAsThePlatformTrash) {
  const QByteArray trashA = at("homeA/Trash");
  const QByteArray trashB = at("homeB/Trash");
  seedTrash(trashA);
  seedTrash(trashB);
  const QList<QByteArray> itemsA = plantItems(at("A"));
  const QList<QByteArray> itemsB = plantItems(at("B"));

  const StandInRun run = runTrashScript(itemsA, nobodysTrash(trashA), base());
  QList<QByteArray> trashedB;
  for (const QByteArray& item : itemsB) {
    const FileOperationOutcome outcome = nobodysTrash(trashB).trashItem(item);
    EXPECT_TRUE(outcome.succeeded()) << item.constData();
    trashedB.append(outcome.path);
  }
  // Each item's path in the Trash reads back from the program's output,
  // whatever bytes its name holds.
  const QHash<QByteArray, QByteArray> trashedA = MoveToTrashUsingShellBashScript::trashedPaths(run.standardOutput);
  EXPECT_EQ(trashedA.size(), itemsA.size());
  for (qsizetype i = 0; i < itemsA.size(); ++i) {
    SCOPED_TRACE(itemsA[i].constData());
    ASSERT_TRUE(trashedA.contains(itemsA[i]));
    EXPECT_EQ(QByteArray(trashedA.value(itemsA[i])).replace(trashA, trashB), trashedB[i]);
    EXPECT_TRUE(entryExists(trashedA.value(itemsA[i])));
  }

  EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
  EXPECT_EQ(run.standardOutput.count("trashed\t"), itemsA.size()) << run.standardOutput.constData();
  EXPECT_EQ(run.standardError, "");
  EXPECT_FALSE(entryExists(at("pwned")));
  for (const QByteArray& item : itemsA) EXPECT_FALSE(entryExists(item)) << item.constData();

  const std::vector<QByteArray> files = namesIn(trashA + "/files");
  EXPECT_EQ(files, namesIn(trashB + "/files"));
  for (const QByteArray name : {"report 1.pdf", "Data.old 1", "notes 1", "dangling"})
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name.constData();
  const std::vector<QByteArray> infos = namesIn(trashA + "/info");
  ASSERT_EQ(infos, namesIn(trashB + "/info"));
  EXPECT_EQ(infos.size(), files.size());
  for (const QByteArray& info : infos) {
    SCOPED_TRACE(info.constData());
    EXPECT_EQ(withoutDeletionDate(contentOf(trashA + "/info/" + info)).replace(at("A"), at("B")),
              withoutDeletionDate(contentOf(trashB + "/info/" + info)));
    EXPECT_EQ(ownerOf(trashA + "/info/" + info), kNobodyOwner);
    EXPECT_EQ(ownerOf(trashA + "/info/" + info), ownerOf(trashB + "/info/" + info));
  }
}

// An item on another file system goes to that file system's trash, made
// for nobody, by either way.
TEST_F(TrashProgram, TrashesIntoTheTrashOfTheItemsOwnFileSystem) {
  // Open to all with the sticky bit, as /dev/shm is.
  const ScratchMount drive(base().toStdString(), "4m");
  if (!drive.mounted()) GTEST_SKIP() << drive.why();
  ASSERT_EQ(::chmod(drive.path().c_str(), 01777), 0);
  const QByteArray top = QByteArray::fromStdString(drive.path());
  const QByteArray name = "item";
  const QByteArray itemA = top + "/" + name + "-A";
  const QByteArray itemB = top + "/" + name + "-B";
  writeFile(itemA);
  writeFile(itemB);
  chownTree(itemA, kNobody, kNogroup);
  chownTree(itemB, kNobody, kNogroup);

  const StandInRun run = runTrashScript({itemA}, nobodysTrash(at("home/Trash")), base());
  const FileOperationOutcome outcome = nobodysTrash(at("home/Trash")).trashItem(itemB);

  ASSERT_TRUE(outcome.succeeded()) << outcome.errnum;
  EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
  const QByteArray filesFolder = outcome.path.left(outcome.path.lastIndexOf('/'));
  EXPECT_EQ(filesFolder, top + "/.Trash-" + QByteArray::number(kNobody) + "/files");
  EXPECT_EQ(run.standardOutput, "trashed\t" + itemA + '\t' + filesFolder + '/' + name + "-A\n");
  EXPECT_EQ(ownerOf(filesFolder), kNobodyOwner);
  const QByteArray infoFolder = filesFolder.left(filesFolder.lastIndexOf('/')) + "/info/";
  EXPECT_EQ(ownerOf(infoFolder + name + "-A.trashinfo"), kNobodyOwner);
  EXPECT_EQ(ownerOf(infoFolder + name + "-B.trashinfo"), kNobodyOwner);
}

// A home Trash that is a link, or belongs to someone else, could send the
// item anywhere: both ways refuse it and leave the item where it is.
TEST_F(TrashProgram, RefusesAPlantedTrash) {
  struct Case {
    const char* name;
    std::function<void(const QByteArray& trash)> plant;
  };
  const Case cases[] = {
      {"a link", [this](const QByteArray& trash) {
         makeFolder(at("elsewhere"));
         makeLink(at("elsewhere"), trash);
       }},
      {"root's folder", [](const QByteArray& trash) { makeFolder(trash); }},
  };
  int index = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const QByteArray home = at("home" + QByteArray::number(++index));
    makeFolder(home);
    chownTree(home, kNobody, kNogroup);
    each.plant(home + "/Trash");
    const QByteArray item = home + "/item";
    writeFile(item);
    chownTree(item, kNobody, kNogroup);

    const StandInRun run = runTrashScript({item}, nobodysTrash(home + "/Trash"), base());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardOutput.startsWith("refused\t" + item + '\t')) << run.standardOutput.constData();
    EXPECT_TRUE(run.standardError.contains("cannot move")) << run.standardError.constData();
    EXPECT_FALSE(nobodysTrash(home + "/Trash").trashItem(item).succeeded());
    EXPECT_TRUE(entryExists(item));
    EXPECT_EQ(namesIn(at("elsewhere")), std::vector<QByteArray>{});
  }
}

// The root retry's case: a locked file in a locked folder ends in the
// baked-in user's Trash; the folder keeps its flags.
TEST_F(TrashProgram, MovesALockedFileIntoTheOwnersTrash) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  makeFolder(at("home"));
  chownTree(at("home"), kNobody, kNogroup);
  const FileImmutability::Flags itemFlags[] = {{true, false}, {false, true}};
  int index = 0;
  for (const FileImmutability::Flags& flags : itemFlags) {
    SCOPED_TRACE(index);
    const QByteArray folder = at("folder" + QByteArray::number(++index));
    makeFolder(folder);
    const QByteArray item = folder + "/locked";
    writeFile(item);
    chownTree(folder, kNobody, kNogroup);
    FileImmutability::write(item, flags);
    FileImmutability::write(folder, {true, true});

    const QByteArray trash = at("home/Trash");
    const StandInRun run = runTrashScript({item}, nobodysTrash(trash), base());

    EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
    EXPECT_FALSE(entryExists(item));
    EXPECT_EQ(FileImmutability::of(folder), (FileImmutability::Flags{true, true}));
    const QByteArray trashed = trash + "/files/" + (index == 1 ? "locked" : "locked 1");
    EXPECT_TRUE(entryExists(trashed));
    EXPECT_EQ(FileImmutability::of(trashed), FileImmutability::Flags{});
    EXPECT_EQ(ownerOf(trashed), kNobodyOwner);
    for (const QByteArray& made : {trash, trash + "/files", trash + "/info"}) EXPECT_EQ(ownerOf(made), kNobodyOwner);
    EXPECT_EQ(namesIn(trash + "/info").size(), size_t(index));
  }
}

// What the program cannot handle it refuses, with a reason on standard
// error and the status the script can report.
TEST_F(TrashProgram, RefusesWhatItCannotHandle) {
  struct Case {
    QStringList arguments;
    int exitCode;
    QByteArray standardError;
  };
  const QString inside = QString::fromUtf8(base());
  // Root takes only the object chosen.
  const bool asRoot = ::geteuid() == 0;
  const Case cases[] = {
      {{}, 2, "usage:"},
      {{"--uid", "1", "--", "/x"}, 2, "usage:"},
      {{"--uid", "x", "--gid", "1", "--home-trash", "/t", "--", "/x"}, 2, "usage:"},
      {{"--uid", "1", "--gid", "1", "--home-trash", "relative", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2", "--", "/x", "/y"}, 2, "usage:"},
      {{"--expect", "1:2"}, 2, "usage:"},
      {{"--expect", "1", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2x", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2", "--expect", "1:2", "--", "/x"}, 2, "usage:"},
      {{"--expect-folder", "1:2", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2", "--scan-began", "1", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2", "--expect-folder", "1:2", "--expect-folder", "1:2", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2", "--", inside + "/missing"}, 1, "is no longer the item that was chosen"},
      {{"--uid", "65534", "--gid", "65534", "--home-trash", "/t", "--", "/x"}, 2, "usage:"},
      {{"--expect", "1:2", "--", "/"}, 1, "names no entry"},
      {{"--expect", "1:2", "--", inside + "/a/../b"}, 1, "component"},
      {{"--expect", "1:2", "--", inside + "//b"}, 1, "component"},
      {{"--", inside + "/missing"}, asRoot ? 2 : 1, asRoot ? "usage:" : "cannot move"},
  };
  // Each case's words on standard input, each ended by a NUL byte; then
  // what is not such input at all: words on the command line, and input
  // whose last word has no NUL byte.
  const auto run = [](const QStringList& arguments, const QByteArray& input) {
    QProcess program;
    program.start(QString::fromUtf8(kStandIns) + "/trevant-trash", arguments);
    program.write(input);
    program.closeWriteChannel();
    program.waitForFinished(-1);
    return std::pair{program.exitCode(), program.readAllStandardError()};
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.arguments.join(' ').toStdString());
    QByteArray input;
    for (const QString& word : each.arguments) input += word.toUtf8() + '\0';
    const auto [exitCode, standardError] = run({}, input);
    EXPECT_EQ(exitCode, each.exitCode);
    EXPECT_TRUE(standardError.contains(each.standardError));
  }
  const QByteArray missing = inside.toUtf8() + "/missing";
  const QByteArray unended = QByteArray("--expect") + '\0' + "1:2" + '\0' + "--" + '\0' + missing;
  EXPECT_EQ(run({"--expect", "1:2", "--", QString::fromUtf8(missing)}, {}).first, 2);
  EXPECT_EQ(run({"--expect", "1:2", "--", QString::fromUtf8(missing)}, unended + '\0').first, 2);
  EXPECT_EQ(run({}, unended).first, 2);
  EXPECT_EQ(run({}, unended + '\0').first, 1);
}

// Item 4 of the review: what root moves into a user's Trash becomes that
// user's, so that the user can empty the Trash; a file that is also
// reachable elsewhere (another hard link) stays root's.
TEST_F(TrashProgram, WhatRootTrashesForAUserTheUserCanEmpty) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to trash root's files for another user";
  ASSERT_EQ(::chmod(base().constData(), 0755), 0);
  makeFolder(at("home"));
  chownTree(at("home"), kNobody, kNogroup);
  makeFolder(at("roots"));
  makeFolder(at("roots/nested"));
  writeFile(at("roots/nested/file"), "root's");
  writeFile(at("system-file"), "system");
  ASSERT_EQ(::link(at("system-file").constData(), at("roots/nested/hard").constData()), 0);
  ASSERT_EQ(::chmod(at("roots/nested").constData(), 0700), 0);
  const QByteArray identity = FileIdentity::of(at("roots")).value().text();

  const QByteArray trash = at("home/.local/share/Trash");
  const QList<QByteArray> arguments = QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", trash,
                                                        "--expect", identity} +
                                      ScannedBelow::words(*ScannedBelow::now(at("roots"))) +
                                      QList<QByteArray>{"--", at("roots")};
  const StandInRun run = runStandIn("trevant-trash", arguments, QString::fromUtf8(base()));

  ASSERT_EQ(run.exitCode, 0) << run.standardError.constData();
  const QByteArray moved = trash + "/files/roots";
  EXPECT_EQ(run.standardOutput, "trashed\t" + at("roots") + '\t' + moved + '\n');
  for (const QByteArray& entry : {moved, moved + "/nested", moved + "/nested/file"}) {
    EXPECT_EQ(ownerOf(entry), kNobodyOwner) << entry.constData();
  }
  EXPECT_EQ(ownerOf(moved + "/nested/hard"), (Owner{0, 0}));
  EXPECT_EQ(ownerOf(at("system-file")), (Owner{0, 0}));

  const std::string emptied = runUnprivileged([&] {
    std::error_code error;
    std::filesystem::remove_all(moved.toStdString(), error);
    return error ? error.message() : std::string("emptied");
  });
  EXPECT_EQ(emptied, "emptied");
  EXPECT_FALSE(entryExists(moved));
  EXPECT_EQ(contentOf(at("system-file")), "system");
}

// A process of the user's exchanges the entry root has just moved into
// their Trash with a file of root's they hold (one root once left in their
// home), at the very moment the move has returned: root gives ownership of
// the object it moved, found from a descriptor taken before the move, never
// of whatever stands at the name in files/ by then.
TEST_F(TrashProgram, TheUsersProcessExchangingTheTrashEntryIsNeverGivenARootFile) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to trash root's files for another user";
  makeFolder(at("home"));
  chownTree(at("home"), kNobody, kNogroup);
  makeFolder(at("roots"));
  writeFile(at("roots/item"), "chosen");
  writeFile(at("home/planted"), "root's");
  const FileIdentity chosen = FileIdentity::of(at("roots/item")).value();
  const FileIdentity planted = FileIdentity::of(at("home/planted")).value();
  const QByteArray entry = at("home/Trash/files/item");

  const SyscallPause::Outcome run = SyscallPause::run(
      {(kStandIns + "/trevant-trash").toStdString()},
      [](const SyscallPause::Call& call) {
        return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == "item";
      },
      [&] {
        const std::string exchanged = runUnprivileged([&] {
          const bool done = ::renameat2(AT_FDCWD, entry.constData(), AT_FDCWD, at("home/planted").constData(),
                                        RENAME_EXCHANGE) == 0;
          return std::string(done ? "exchanged" : std::strerror(errno));
        });
        EXPECT_EQ(exchanged, "exchanged");
      },
      helperInput({"--uid", "65534", "--gid", "65534", "--home-trash", at("home/Trash"), "--expect", chosen.text(), "--",
                   at("roots/item")})
          .toStdString());
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;

  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.paused) << "the move was seen";
  EXPECT_EQ(FileIdentity::of(entry), planted) << "the user's process did exchange the entry";
  EXPECT_EQ(ownerOf(entry), (Owner{0, 0})) << "root's file stays root's";
  EXPECT_EQ(FileIdentity::of(at("home/planted")), chosen);
  EXPECT_EQ(ownerOf(at("home/planted")), kNobodyOwner) << "the moved file is the user's";
}

// Another user owns a drop box (a sticky folder anyone may write in) with a
// file of hers the user chose and a third user's folder. At the very moment
// root has looked at her file for the last time, before it moves it, she
// exchanges the two names. Root moves the entry aside first and checks it
// there: it proves to be the third user's folder, which goes back where it
// was, and nothing is trashed or given to anyone.
TEST_F(TrashProgram, AnExchangeInAnotherUsersFolderAfterTheLastLookTrashesAndGivesNothing) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to trash for another user and to act as others";
  constexpr uid_t kHer = 64994;
  constexpr uid_t kThird = 64993;
  makeFolder(at("home"));
  chownTree(at("home"), kNobody, kNogroup);
  const QByteArray drop = at("drop");
  ASSERT_TRUE(makeDropBox(drop, kHer, kThird));
  const FileIdentity chosen = FileIdentity::of(drop + "/her file").value();
  const FileIdentity third = FileIdentity::of(drop + "/theirs").value();
  int looks = 0;

  const SyscallPause::Outcome run = SyscallPause::run(
      {(kStandIns + "/trevant-trash").toStdString()},
      // Her file is looked at by name twice: when it is chosen, and last of
      // all right before the move.
      [&looks](const SyscallPause::Call& call) {
        return call.number == SYS_newfstatat && call.result == 0 && call.text(call.arguments[1]) == "her file" &&
               ++looks == 2;
      },
      [&] {
        const std::string exchanged = runAsUser(kHer, kHer, [&] {
          const bool done = ::renameat2(AT_FDCWD, (drop + "/her file").constData(), AT_FDCWD,
                                        (drop + "/theirs").constData(), RENAME_EXCHANGE) == 0;
          return std::string(done ? "exchanged" : std::strerror(errno));
        });
        EXPECT_EQ(exchanged, "exchanged");
      },
      helperInput({"--uid", "65534", "--gid", "65534", "--home-trash", at("home/Trash"), "--expect", chosen.text(), "--",
                   drop + "/her file"})
          .toStdString());
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;

  EXPECT_TRUE(run.paused) << "the last look was seen";
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(FileIdentity::of(drop + "/her file"), third) << "the third user's folder is back at the name";
  EXPECT_EQ(ownerOf(drop + "/her file/private"), (Owner{kThird, kThird}));
  EXPECT_EQ(FileIdentity::of(drop + "/theirs"), chosen);
  EXPECT_EQ(ownerOf(drop + "/theirs"), (Owner{kHer, kHer})) << "her file is given to no one";
  EXPECT_EQ(namesIn(at("home/Trash/files")), std::vector<QByteArray>{});
  EXPECT_EQ(namesIn(at("home/Trash/info")), std::vector<QByteArray>{});
}

}  // namespace

namespace {

using namespace TrashFixture;

// Whether `call` is the rename that moves an entry to the name `to`.
bool renamesTo(const SyscallPause::Call& call, const char* to) {
  return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == to;
}

class TrashProgramAsRoot : public TrashProgram {
 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to trash for another user";
    TrashProgram::SetUp();
    readyBase();
  }
  // Each point of a table run side by side has a home and a Trash of its own.
  void readyBase() override {
    makeFolder(at("home"));
    chownTree(at("home"), kNobody, kNogroup);
  }
  QByteArray trash() const { return at("home/Trash"); }
  // The helper's words for trashing `path` for nobody: they go on its
  // standard input, never on its command line.
  // The scan that chose it begins and reads it now.
  QList<QByteArray> trashWords(const QByteArray& path) const {
    return QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", trash(), "--expect",
                             FileIdentity::of(path).value().text()} +
           ScannedBelow::words(*ScannedBelow::now(path)) + QList<QByteArray>{"--", path};
  }
  std::string trashInput(const QByteArray& path) const { return helperInput(trashWords(path)).toStdString(); }
  std::vector<std::string> trashProgram() const { return {(kStandIns + "/trevant-trash").toStdString()}; }
  StandInRun runTrash(const QByteArray& path) const {
    return runStandIn("trevant-trash", trashWords(path), QString::fromUtf8(base()));
  }
  // Empties the Trash, as its owner would.
  void clearTrash() const {
    for (const char* part : {"/files", "/info"}) {
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator((trash() + part).toStdString(), error))
        std::filesystem::remove_all(entry.path(), error);
    }
  }
};

// A locked folder is opened only for the calls that take the item out of
// it: its flags still hold while the Trash is opened with the user's rights
// and when the item is moved on into files/, and hold again right after the
// item left; at the end they are as they were.
TEST_F(TrashProgramAsRoot, ALockedFolderIsOpenOnlyAroundTheRenameThatTakesTheItemOut) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  struct Case {
    const char* name;
    std::function<bool(const SyscallPause::Call&)> pauseAfter;
    bool open;
  };
  const Case cases[] = {
      {"the Trash opened by the user's rights",
       [](const SyscallPause::Call& call) {
         return (call.number == SYS_clone || call.number == SYS_clone3 || call.number == SYS_fork) && call.result > 0;
       },
       false},
      {"the item taken out of its folder", [](const SyscallPause::Call& call) { return renamesTo(call, "entry"); }, true},
      {"its info file reserved",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_linkat && call.result == 0 && call.text(call.arguments[3]) == "locked.trashinfo";
       },
       false},
      {"the item moved into files/", [](const SyscallPause::Call& call) { return renamesTo(call, "locked"); }, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("folder" + QByteArray::number(++index));
    makeFolder(folder);
    writeFile(folder + "/locked");
    chownTree(folder, kNobody, kNogroup);
    ASSERT_EQ(FileImmutability::write(folder, {true, true}), 0);
    std::optional<FileImmutability::Flags> seen;

    const SyscallPause::Outcome run =
        SyscallPause::run(
            trashProgram(), c.pauseAfter, [&] { seen = FileImmutability::of(folder); },
            trashInput(folder + "/locked"));
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;

    ASSERT_TRUE(run.paused);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(seen, c.open ? FileImmutability::Flags{} : (FileImmutability::Flags{true, true}));
    EXPECT_EQ(FileImmutability::of(folder), (FileImmutability::Flags{true, true}));
    EXPECT_FALSE(entryExists(folder + "/locked"));
    EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{});
    ::unlink((trash() + "/files/locked").constData());
    ::unlink((trash() + "/info/locked.trashinfo").constData());
  }
}

// Root's helper killed at each step that changes a folder leaves nothing
// stranded: the next run in that folder finishes what it left, and
// afterwards no aside folder is there, no record of a draft of its info
// file is left in the Trash's info/ (made before the draft, removed after
// it), and the item is at its name, or in the Trash with its info file.
TEST_F(TrashProgramAsRoot, AHelperKilledAtAnyStepLeavesNothingTheNextRunDoesNotFinish) {
  struct Case {
    const char* name;
    std::function<bool(const SyscallPause::Call&)> killAfter;
    bool trashed;
    // The item's folder is immutable and append-only: the kill comes while
    // the helper has lifted that.
    bool lockedFolder = false;
  };
  const Case cases[] = {
      {"its aside folder made",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_mkdirat && call.result == 0 &&
                QByteArray::fromStdString(call.text(call.arguments[1])).startsWith(".trevant-aside-");
       },
       false},
      {"its record written",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_symlinkat && call.result == 0 && call.text(call.arguments[2]) == ".record";
       },
       false},
      {"the item taken aside", [](const SyscallPause::Call& call) { return renamesTo(call, "entry"); }, false},
      {"the item moved into files/", [](const SyscallPause::Call& call) { return renamesTo(call, "item"); }, true},
      {"the item taken aside from a locked folder",
       [](const SyscallPause::Call& call) { return renamesTo(call, "entry"); }, false, true},
      {"the record of its info file's draft made, before the draft",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_symlinkat && call.result == 0 && call.text(call.arguments[0]) == "trashinfo" &&
                QByteArray::fromStdString(call.text(call.arguments[2])).startsWith(".trevant-name-");
       },
       false},
      {"the draft of its info file removed, before its record",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_unlinkat && call.result == 0 &&
                QByteArray::fromStdString(call.text(call.arguments[1])).startsWith(".trevant-partial-");
       },
       true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lockedFolder && !flagsWork(base())) {
      std::cout << "[  SKIPPED ] the temporary folder's file system keeps no immutable flag: " << c.name << std::endl;
      continue;
    }
    const QByteArray folder = at("folder" + QByteArray::number(++index));
    makeFolder(folder);
    writeFile(folder + "/item", "chosen");
    writeFile(folder + "/next", "next");
    chownTree(folder, kNobody, kNogroup);
    if (c.lockedFolder) {
      ASSERT_EQ(FileImmutability::write(folder, {true, true}), 0);
    }
    const FileIdentity chosen = FileIdentity::of(folder + "/item").value();

    const SyscallPause::Outcome killed = SyscallPause::runAndKill(trashProgram(), c.killAfter, trashInput(folder + "/item"));
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    EXPECT_TRUE(killed.paused);
    EXPECT_EQ(killed.exitCode, -1) << killed.output;
    // Root's aside folders, and the names of ours in info/.
    const auto leftovers = [&] {
      std::vector<QByteArray> all = asideFoldersIn(folder);
      for (const QByteArray& name : asideFoldersIn(trash() + "/files")) all.push_back("files/" + name);
      for (const QByteArray& name : namesIn(trash() + "/info"))
        if (name.startsWith(".trevant-")) all.push_back("info/" + name);
      return all;
    };
    EXPECT_FALSE(leftovers().empty()) << "the kill left something to finish";

    const StandInRun next = runTrash(folder + "/next");
    EXPECT_EQ(next.exitCode, 0) << next.standardError.constData();
    EXPECT_EQ(leftovers(), std::vector<QByteArray>{});
    if (c.lockedFolder) {
      EXPECT_EQ(FileImmutability::of(folder), (FileImmutability::Flags{true, true})) << "its flags are back";
    }
    if (c.trashed) {
      EXPECT_EQ(FileIdentity::of(trash() + "/files/item"), chosen);
      EXPECT_TRUE(entryExists(trash() + "/info/item.trashinfo"));
      EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{});
    } else {
      EXPECT_EQ(FileIdentity::of(folder + "/item"), chosen);
      EXPECT_EQ(contentOf(folder + "/item"), "chosen");
      EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{"item"});
      EXPECT_FALSE(entryExists(trash() + "/files/item"));
    }
    for (const QByteArray& name : namesIn(trash() + "/files")) ::unlink((trash() + "/files/" + name).constData());
    for (const QByteArray& name : namesIn(trash() + "/info")) ::unlink((trash() + "/info/" + name).constData());
  }
}

// Runs root's helper with `words` and kills it right after it took the
// item aside into a folder of its own.
SyscallPause::Outcome killedHoldingAside(const QList<QByteArray>& words) {
  return SyscallPause::runAndKill(
      {(kStandIns + "/trevant-trash").toStdString()},
      [](const SyscallPause::Call& call) { return renamesTo(call, "entry"); },
      helperInput(words).toStdString());
}

// The same item handed to root again after its helper was killed holding
// it aside (the review's Retry): the new run finishes the killed one's work
// in that folder, which puts the item back at its name, finds it there and
// puts it in the Trash; no aside folder is left.
TEST_F(TrashProgramAsRoot, TheItemAKilledHelperHeldAsideGoesToTheTrashWhenHandedAgain) {
  for (const bool lockedFolder : {false, true}) {
    SCOPED_TRACE(lockedFolder ? "a locked folder" : "a plain folder");
    if (lockedFolder && !flagsWork(base())) {
      std::cout << "[  SKIPPED ] the temporary folder's file system keeps no immutable flag" << std::endl;
      continue;
    }
    const QByteArray folder = at(lockedFolder ? "locked" : "plain");
    makeFolder(folder);
    writeFile(folder + "/item", "chosen");
    chownTree(folder, kNobody, kNogroup);
    if (lockedFolder) {
      ASSERT_EQ(FileImmutability::write(folder, {true, true}), 0);
    }
    const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
    const QList<QByteArray> words = trashWords(folder + "/item");

    const SyscallPause::Outcome killed = killedHoldingAside(words);
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    ASSERT_FALSE(entryExists(folder + "/item")) << "the item is aside";

    const StandInRun again = runStandIn("trevant-trash", words, QString::fromUtf8(base()));
    EXPECT_EQ(again.exitCode, 0) << again.standardOutput.constData() << again.standardError.constData();
    EXPECT_EQ(FileIdentity::of(trash() + "/files/item"), chosen);
    EXPECT_TRUE(entryExists(trash() + "/info/item.trashinfo"));
    EXPECT_EQ(namesIn(folder), std::vector<QByteArray>{}) << "no aside folder left";
    if (lockedFolder) {
      EXPECT_EQ(FileImmutability::of(folder), (FileImmutability::Flags{true, true}));
    }
    clearTrash();
  }
}

// The same, but once the helper was killed holding the item aside, the
// folder's owner, another user, puts a link to a file of root's at the
// item's name. Handed the item again, root finishes the killed run in that
// folder, which puts the chosen item back beside the link under a free
// name, and refuses the link: root's file stays where and as it was, the
// Trash gets nothing, and no aside folder is left.
TEST_F(TrashProgramAsRoot, ALinkPlantedAtTheNameOfAnItemAKilledHelperHeldAsideIsRefusedWhenHandedAgain) {
  const QByteArray folder = at("planted");
  makeFolder(folder);
  writeFile(folder + "/item", "chosen");
  chownTree(folder, kNobody, kNogroup);
  writeFile(at("roots-file"), "root's");
  const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
  const QList<QByteArray> words = trashWords(folder + "/item");
  const SyscallPause::Outcome killed = killedHoldingAside(words);
  if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
  ASSERT_TRUE(killed.paused);
  const std::string planted = runUnprivileged([&] {
    return ::symlink(at("roots-file").constData(), (folder + "/item").constData()) == 0 ? std::string("planted")
                                                                                        : std::strerror(errno);
  });
  ASSERT_EQ(planted, "planted");

  const StandInRun again = runStandIn("trevant-trash", words, QString::fromUtf8(base()));
  EXPECT_NE(again.exitCode, 0) << again.standardOutput.constData();
  EXPECT_TRUE(again.standardOutput.startsWith("refused\t")) << again.standardOutput.constData();
  EXPECT_EQ(contentOf(at("roots-file")), "root's");
  EXPECT_EQ(ownerOf(at("roots-file")), (Owner{0, 0}));
  EXPECT_EQ(namesIn(trash() + "/files"), std::vector<QByteArray>{});
  EXPECT_EQ(namesIn(folder), (std::vector<QByteArray>{"item", "item 1"})) << "the link, and the item beside it";
  EXPECT_EQ(FileIdentity::of(folder + "/item 1"), chosen);
  EXPECT_EQ(ownerOf(folder + "/item 1"), kNobodyOwner);
}

// Whether `call` gives an entry new flags (chattr's ioctl).
bool setsFlags(const SyscallPause::Call& call) {
  return call.number == SYS_ioctl && call.arguments[1] == FS_IOC_SETFLAGS && call.result == 0;
}

// Whether `call` makes one of root's aside folders.
bool makesAsideFolder(const SyscallPause::Call& call) {
  return call.number == SYS_mkdirat && call.result == 0 &&
         QByteArray::fromStdString(call.text(call.arguments[1])).startsWith(".trevant-aside-");
}

// Whether `call` gives an entry to another owner.
bool handsOver(const SyscallPause::Call& call) {
  return (call.number == SYS_fchownat || call.number == SYS_fchown) && call.result == 0;
}

// The entries below `folder` (itself left out) whose owner is not `owner`.
std::vector<QByteArray> ownedByOthers(const QByteArray& folder, const Owner& owner) {
  std::vector<QByteArray> others;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder.toStdString(), error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const QByteArray path = QByteArray::fromStdString(it->path().string());
    if (ownerOf(path) != owner) others.push_back(path);
  }
  return others;
}

// Root's helper trashing another user's folder for the user, killed right
// after each system call from the first that lifts the folder's flags (or,
// in a plain folder, makes root's aside folder) to the last that gives what
// it moved to the user or gives the folder its flags back. Once root acts in
// that folder again, or moves anything else into the user's Trash, nothing
// in the user's Trash belongs to anyone else, no aside folder is left (the
// other user can remove his folder), the folder has its flags, and the
// chosen folder is either back where it was, as it was, or in the Trash
// with its info file, the user's.
TEST_F(TrashProgramAsRoot, AHelperKilledAtEachCallLeavesTheTrashTheUsersAndTheFolderItsFlags) {
  constexpr uid_t kOther = 64990;
  const Owner other{kOther, kOther};
  struct Case {
    const char* name;
    FileImmutability::Flags flags;
    std::function<bool(const SyscallPause::Call&)> first;
    // Whether the next run moves a file from another folder.
    bool nextElsewhere = false;
  };
  const Case cases[] = {
      {"a plain folder", {}, makesAsideFolder},
      {"an immutable and append-only folder", {true, true}, setsFlags},
      {"a plain folder, the next run from another folder", {}, makesAsideFolder, true},
      {"an immutable and append-only folder, the next run from another folder", {true, true}, setsFlags, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.flags.immutable && !flagsWork(base())) {
      std::cout << "[  SKIPPED ] the temporary folder's file system keeps no immutable flag: " << c.name << std::endl;
      continue;
    }
    const auto plant = [&] {
      const QByteArray folder = at("others" + QByteArray::number(++index));
      makeFolder(folder);
      makeFolder(folder + "/item");
      writeFile(folder + "/item/inside", "chosen");
      writeFile(folder + "/next", "next");
      chownTree(folder, kOther, kOther);
      return folder;
    };
    // The folder's flags for one run, lifted however the pass ends.
    const auto lock = [&](std::optional<InodeFlags>& locked, const QByteArray& folder) {
      if (!c.flags.immutable) return;
      locked.emplace(folder, c.flags);
      EXPECT_TRUE(locked->set());
    };
    // How many calls the range holds, from a run left alone.
    int calls = -1;
    int last = -1;
    {
      const QByteArray folder = plant();
      std::optional<InodeFlags> locked;
      lock(locked, folder);
      const SyscallPause::Outcome whole = SyscallPause::run(
          trashProgram(),
          [&](const SyscallPause::Call& call) {
            if (calls < 0 && c.first(call)) calls = 0;
            if (calls >= 0) ++calls;
            if (calls >= 0 && (handsOver(call) || setsFlags(call))) last = calls;
            return false;
          },
          [] {}, trashInput(folder + "/item"));
      if (!whole.failure.empty()) GTEST_SKIP() << whole.failure;
      ASSERT_EQ(whole.exitCode, 0) << whole.output;
      ASSERT_GT(last, 0);
      EXPECT_EQ(ownedByOthers(trash(), kNobodyOwner), std::vector<QByteArray>{});
      clearTrash();
    }
    eachPoint(last, [&](int kill) {
      SCOPED_TRACE("killed after call " + std::to_string(kill) + " of " + std::to_string(last));
      const QByteArray folder = plant();
      std::optional<InodeFlags> locked;
      lock(locked, folder);
      const FileIdentity chosen = FileIdentity::of(folder + "/item").value();
      int seen = -1;
      const SyscallPause::Outcome killed = SyscallPause::runAndKill(
          trashProgram(),
          [&](const SyscallPause::Call& call) {
            if (seen < 0 && c.first(call)) seen = 0;
            return seen >= 0 && ++seen == kill;
          },
          trashInput(folder + "/item"));
      ASSERT_TRUE(killed.paused);

      QByteArray nextFile = folder + "/next";
      if (c.nextElsewhere) {
        const QByteArray elsewhere = at("elsewhere" + QByteArray::number(index));
        makeFolder(elsewhere);
        nextFile = elsewhere + "/next";
        writeFile(nextFile, "next");
        chownTree(elsewhere, kOther, kOther);
      }
      const StandInRun next = runTrash(nextFile);
      EXPECT_EQ(next.exitCode, 0) << next.standardOutput.constData() << next.standardError.constData();
      EXPECT_EQ(ownedByOthers(trash(), kNobodyOwner), std::vector<QByteArray>{});
      EXPECT_EQ(FileImmutability::of(folder).value_or(FileImmutability::Flags{}), c.flags);
      const bool trashed = FileIdentity::of(trash() + "/files/item") == chosen;
      std::vector<QByteArray> left;
      if (!trashed) left.push_back("item");
      if (c.nextElsewhere) left.push_back("next");
      EXPECT_EQ(namesIn(folder), left) << "nothing else stays, no aside folder";
      if (trashed) {
        EXPECT_TRUE(entryExists(trash() + "/info/item.trashinfo"));
      } else {
        EXPECT_EQ(FileIdentity::of(folder + "/item"), chosen);
        EXPECT_EQ(ownerOf(folder + "/item/inside"), other);
        EXPECT_EQ(contentOf(folder + "/item/inside"), "chosen");
        EXPECT_FALSE(entryExists(trash() + "/info/item.trashinfo"));
      }
      if (c.nextElsewhere && !c.flags.immutable) {
        EXPECT_EQ(runAsUser(kOther, kOther,
                            [&] {
                              std::error_code error;
                              std::filesystem::remove_all(folder.toStdString() + "/next", error);
                              if (!error) std::filesystem::remove_all(folder.toStdString() + "/item", error);
                              return error ? error.message() : std::string("removed");
                            }),
                  "removed")
            << "he removes what is his in his own folder";
      }
      clearTrash();
    });
  }
}

// Another user of a folder both may write in takes every name the user's
// chosen folder could go back under ("udir", "udir 1" … "udir 999") and the
// last free inodes of its file system once root has taken the folder aside.
// What may fail for lack of room was made before that, so the Trash takes
// it; where the Trash refuses it, it goes back under a random number nobody
// took; where its folder refuses it too (locked meanwhile), the refusal says
// where it stays, and the next run in that folder finds root's folder even
// under the name the other user gave it, and puts the chosen folder back.
TEST_F(TrashProgramAsRoot, AFolderTakenAsideOnAFullFileSystemWithEveryNameTakenIsNeverStranded) {
  ScratchMount image(base().toStdString(), "32M", ScratchMount::Kind::ext4Image);
  if (!image.mounted()) GTEST_SKIP() << image.why();
  constexpr uid_t kOther = 64989;
  const QByteArray top = QByteArray::fromStdString(image.path());
  const QByteArray trashFolder = top + "/.Trash-65534";
  for (const QByteArray part : {"", "/files", "/info"}) makeFolder(trashFolder + part);
  chownTree(trashFolder, kNobody, kNogroup);
  ASSERT_EQ(::chmod(trashFolder.constData(), 0700), 0);
  struct Case {
    const char* name;
    bool trashRefuses;
    bool folderRefuses;
  };
  const Case cases[] = {
      {"the Trash takes it", false, false},
      {"the Trash refuses it", true, false},
      {"its folder refuses it too", true, true},
  };
  // The chosen folder, when it is back in `folder` under a number past
  // those the other user took: that name.
  const auto backUnderARandomNumber = [](const QByteArray& folder, const FileIdentity& chosen) {
    for (const QByteArray& name : namesIn(folder))
      if (FileIdentity::of(folder + '/' + name) == chosen && name.startsWith("udir ") && name.mid(5).toLongLong() >= 1000)
        return name;
    return QByteArray();
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = top + "/shared" + QByteArray::number(++index);
    makeFolder(folder);
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    makeFolder(folder + "/udir");
    writeFile(folder + "/udir/inside", "chosen");
    writeFile(folder + "/next", "next");
    chownTree(folder + "/udir", kNobody, kNogroup);
    chownTree(folder + "/next", kNobody, kNogroup);
    const FileIdentity chosen = FileIdentity::of(folder + "/udir").value();
    ASSERT_EQ(runAsUser(kOther, kOther, [&] {
                for (int number = 1; number < 1000; ++number)
                  if (::mkdir((folder + "/udir " + QByteArray::number(number)).constData(), 0755) != 0) return "no";
                return "taken";
              }),
              "taken");
    if (c.trashRefuses) {
      ASSERT_EQ(FileImmutability::write(trashFolder + "/files", {true, false}), 0);
    }
    const QByteArray filler = top + "/filler" + QByteArray::number(index);
    makeFolder(filler);

    const SyscallPause::Outcome run = SyscallPause::run(
        trashProgram(), [](const SyscallPause::Call& call) { return renamesTo(call, "entry"); },
        [&] {
          EXPECT_EQ(runAsUser(kOther, kOther,
                              [&] { return std::string(::mkdir((folder + "/udir").constData(), 0755) == 0 ? "made" : "no"); }),
                    "made");
          for (int number = 0;; ++number) {
            const int fd = ::open((filler + '/' + QByteArray::number(number)).constData(), O_CREAT | O_WRONLY, 0600);
            if (fd < 0) {
              EXPECT_EQ(errno, ENOSPC);
              break;
            }
            ::close(fd);
          }
          if (c.folderRefuses) {
            EXPECT_EQ(FileImmutability::write(folder, {true, false}), 0);
          }
        },
        trashInput(folder + "/udir"));
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;
    ASSERT_TRUE(run.paused);
    std::filesystem::remove_all(filler.toStdString());
    FileImmutability::write(trashFolder + "/files", {});
    FileImmutability::write(folder, {});

    if (!c.trashRefuses) {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(FileIdentity::of(trashFolder + "/files/udir"), chosen);
      EXPECT_EQ(ownerOf(trashFolder + "/files/udir/inside"), kNobodyOwner);
      EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
    } else if (!c.folderRefuses) {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      const QByteArray name = backUnderARandomNumber(folder, chosen);
      ASSERT_FALSE(name.isEmpty()) << run.output;
      EXPECT_NE(run.output.find("what root had set aside went back as " + (folder + '/' + name).toStdString()),
                std::string::npos)
          << run.output;
      EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      const std::vector<QByteArray> aside = asideFoldersIn(folder);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_NE(run.output.find("what root had set aside could not go back and stays in " +
                                (folder + '/' + aside.front() + "/entry").toStdString()),
                std::string::npos)
          << run.output;
      // The other user gives root's folder a name of her own.
      EXPECT_EQ(runAsUser(kOther, kOther, [&] {
                  return std::string(::rename((folder + '/' + aside.front()).constData(),
                                              (folder + "/not roots").constData()) == 0
                                         ? "renamed"
                                         : std::strerror(errno));
                }),
                "renamed");
      const StandInRun next = runTrash(folder + "/next");
      EXPECT_EQ(next.exitCode, 0) << next.standardOutput.constData() << next.standardError.constData();
      EXPECT_FALSE(entryExists(folder + "/not roots")) << "known by what it is, not by its name";
      EXPECT_FALSE(backUnderARandomNumber(folder, chosen).isEmpty());
      EXPECT_EQ(contentOf(folder + '/' + backUnderARandomNumber(folder, chosen) + "/inside"), "chosen");
    }
  }
}

// Root cannot move the item into the Trash (its files/ is locked), so the
// item it took aside goes back; meanwhile another user made a folder at
// the item's name. The item goes back beside it under a free name, the
// refusal says where, and no aside folder is left.
TEST_F(TrashProgramAsRoot, AnItemPutBackWhereItsNameWasTakenGoesBesideItAndTheRefusalSaysWhere) {
  if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  constexpr uid_t kOther = 64992;
  const QByteArray folder = at("drop");
  makeFolder(folder);
  ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
  writeFile(folder + "/item.txt", "chosen");
  chownTree(folder + "/item.txt", kNobody, kNogroup);
  const FileIdentity chosen = FileIdentity::of(folder + "/item.txt").value();
  makeFolder(trash());
  makeFolder(trash() + "/files");
  makeFolder(trash() + "/info");
  chownTree(trash(), kNobody, kNogroup);
  ASSERT_EQ(FileImmutability::write(trash() + "/files", {true, false}), 0);

  const SyscallPause::Outcome run = SyscallPause::run(
      trashProgram(), [](const SyscallPause::Call& call) { return renamesTo(call, "entry"); },
      [&] {
        const std::string made = runAsUser(kOther, kOther, [&] {
          return std::string(::mkdir((folder + "/item.txt").constData(), 0755) == 0 ? "made" : std::strerror(errno));
        });
        EXPECT_EQ(made, "made");
      },
      trashInput(folder + "/item.txt"));
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;
  ASSERT_EQ(FileImmutability::write(trash() + "/files", {}), 0);

  ASSERT_TRUE(run.paused);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(FileIdentity::of(folder + "/item 1.txt"), chosen);
  EXPECT_EQ(ownerOf(folder + "/item 1.txt"), kNobodyOwner);
  EXPECT_EQ(ownerOf(folder + "/item.txt"), (Owner{kOther, kOther}));
  EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
  EXPECT_NE(run.output.find("refused\t" + (folder + "/item.txt").toStdString() + '\t' + std::strerror(EPERM) +
                            " (what root had set aside went back as " + (folder + "/item 1.txt").toStdString() +
                            ", its name being taken)\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(namesIn(trash() + "/files"), std::vector<QByteArray>{});
}

}  // namespace
