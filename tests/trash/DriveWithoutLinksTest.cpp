#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KilledMoveSteps.h"
#include "SampleItemTree.h"
#include "ScratchMount.h"
#include "SparseFile.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "transfer/HiddenCopy.h"
#include "transfer/ItemMover.h"
#include "transfer/TransferTemporary.h"
#include "trash/FreedesktopTrash.h"
#include "trash/TrashInfoDraft.h"

namespace fs = std::filesystem;

// Moves, copies and the Trash on the file systems USB sticks and SD cards
// come with, FAT and exFAT, which have neither symbolic nor hard links, nor
// owners, modes or extended attributes: each works as on any other disk,
// and a process killed at any step there loses and hides nothing once the
// sweep at the next start has run.

namespace {

struct Drive {
  const char* name;
  ScratchMount::Kind kind;
  // Whether its driver renames a folder with what it holds: fusefat, the
  // only FAT driver here, finds a renamed folder empty, its entries lost,
  // so a folder there is refused whole rather than renamed.
  bool renamesFolders;
  // Whether its driver sets a file's modification time when it is written
  // and keeps a file open across a rename: fusefat does neither (a write
  // that keeps the size shows nowhere, and one to a file renamed since it
  // was opened writes a stray entry into its folder).
  bool tracksWrites;
};
const Drive kDrives[] = {{"FAT", ScratchMount::Kind::fatImage, false, false},
                         {"exFAT", ScratchMount::Kind::exfatImage, true, true}};

// What of a tree such a drive can hold: every path below the root with its
// type, and every file's bytes.
struct Shape {
  std::vector<std::string> entries;
  std::map<std::string, std::string> contents;

  explicit Shape(const std::string& root) : contents(TreeListing::contents(root)) {
    if (!fs::is_directory(fs::symlink_status(root))) return;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      entries.push_back(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
    std::sort(entries.begin(), entries.end());
  }
  friend bool operator==(const Shape&, const Shape&) = default;
  friend void PrintTo(const Shape& shape, std::ostream* out) {
    for (const std::string& entry : shape.entries) *out << entry << " ";
    for (const auto& [path, bytes] : shape.contents) *out << "[" << path << ": " << bytes.size() << " bytes]";
  }
};

// A file, or a folder with a file and a subfolder holding another, at
// `path`.
void makeItem(const std::string& path, bool folder) {
  if (!folder) {
    SampleItemTree::writeFile(path, std::string(70000, 'r'));
    return;
  }
  fs::create_directories(path + "/sub");
  SampleItemTree::writeFile(path + "/notes.txt", "notes");
  SampleItemTree::writeFile(path + "/sub/photo.jpg", std::string(50000, 'p'));
}

bool present(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kItemBytes = "item's bytes";

// A drive of `kind` mounted in a temporary folder for as long as it lives,
// with "there" and "elsewhere", folders on it, and "here", a folder beside
// it on another disk; `trash`, the drive's Trash, is made by the first
// trashing there.
struct DriveSides {
  TempDir dir;
  ScratchMount mount;
  std::string here, there, elsewhere, trash;

  DriveSides(ScratchMount::Kind kind, const std::string& size)
      : mount(dir.path(), size, kind),
        here(dir.file("here")),
        there(mount.path() + "/there"),
        elsewhere(mount.path() + "/elsewhere"),
        trash(mount.path() + "/.Trash-" + std::to_string(getuid())) {}
  // Makes the folders anew, empty.
  void makeEmpty() const {
    for (const std::string& folder : {here, there, elsewhere}) {
      fs::remove_all(folder);
      fs::create_directory(folder);
    }
  }
  // Makes the folders anew, with the file "there/Item" holding kItemBytes.
  void plantItem() const {
    makeEmpty();
    SampleItemTree::writeFile(there + "/Item", kItemBytes);
  }
  // Moves "there/Item" to "elsewhere/Item", within the drive: the errno,
  // as text.
  std::string moveWithin() const {
    return std::to_string(
        ItemMover::moveItem(QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(elsewhere + "/Item"))
            .errnum);
  }
};

enum class Transfer {
  moveOnto,
  copyOnto,
  moveOff,
  moveWithin,  // from one folder of the drive to another
  trashOn
};
const struct {
  Transfer transfer;
  const char* name;
} kTransfers[] = {{Transfer::moveOnto, "move onto"},
                  {Transfer::copyOnto, "copy onto"},
                  {Transfer::moveOff, "move off"},
                  {Transfer::moveWithin, "move within"},
                  {Transfer::trashOn, "trash on"}};

// The folders a transfer takes its item from and to, among "here" beside
// the drive, "there" and "elsewhere" on it, and its Trash's files/.
struct TransferPlaces {
  std::string from, to;

  TransferPlaces(Transfer transfer, const std::string& here, const std::string& there, const std::string& elsewhere,
                 const std::string& trash) {
    const bool fromDrive = transfer == Transfer::moveOff || transfer == Transfer::moveWithin ||
                           transfer == Transfer::trashOn;
    from = fromDrive ? there : here;
    switch (transfer) {
      case Transfer::moveOnto:
      case Transfer::copyOnto:
        to = there;
        break;
      case Transfer::moveOff:
        to = here;
        break;
      case Transfer::moveWithin:
        to = elsewhere;
        break;
      case Transfer::trashOn:
        to = trash + "/files";
        break;
    }
  }
};

// Moves or copies the item at `from` to `to`, or puts it in its Trash.
FileOperationOutcome transferItem(Transfer transfer, const QByteArray& from, const QByteArray& to) {
  switch (transfer) {
    case Transfer::moveOnto:
    case Transfer::moveOff:
    case Transfer::moveWithin:
      return ItemMover::moveItem(from, to);
    case Transfer::copyOnto:
      return HiddenCopy::copyItem(from, to);
    case Transfer::trashOn:
      break;
  }
  return FreedesktopTrash().trashItem(from);
}

}  // namespace

// Each transfer onto, off, within or on such a drive, of a file and of a
// folder with a subfolder: the item arrives whole, the source goes (but
// for a copy), and nothing hidden stays on either side; the Trash of the
// drive is ".Trash-<uid>" at its top with an info file per item.
TEST(DriveWithoutLinks, EveryTransferWorksOnFatAndExfat) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there, &elsewhere = sides.elsewhere, &trash = sides.trash;
    for (const auto& t : kTransfers)
      for (const bool folder : {false, true}) {
        SCOPED_TRACE(std::string(t.name) + (folder ? ", a folder" : ", a file"));
        sides.makeEmpty();
        const TransferPlaces places(t.transfer, here, there, elsewhere, trash);
        const std::string source = places.from + "/Item", destination = places.to + "/Item";
        makeItem(source, folder);
        const Shape before(source);
        const QByteArray from = QByteArray::fromStdString(source), to = QByteArray::fromStdString(destination);
        const FileOperationOutcome outcome = transferItem(t.transfer, from, to);
        if (folder && !drive.renamesFolders) {
          EXPECT_EQ(outcome.errnum, EOPNOTSUPP) << strerror(outcome.errnum);
          EXPECT_EQ(Shape(source), before) << "the source whole";
          EXPECT_EQ(namesIn(places.from), std::vector<std::string>{"Item"});
          if (t.transfer == Transfer::trashOn) {
            EXPECT_TRUE(namesIn(trash + "/info").empty());
          } else {
            EXPECT_TRUE(namesIn(places.to).empty());
          }
          fs::remove_all(trash);
          continue;
        }
        ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
        if (t.transfer == Transfer::trashOn) {
          EXPECT_EQ(outcome.path.toStdString(), trash + "/files/Item");
          EXPECT_EQ(Shape(trash + "/files/Item"), before);
          EXPECT_EQ(namesIn(trash + "/info"), std::vector<std::string>{"Item.trashinfo"});
          const std::string info = fileText(trash + "/info/Item.trashinfo");
          EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=there/Item\nDeletionDate=")) << info;
          EXPECT_FALSE(present(source));
          EXPECT_TRUE(namesIn(there).empty());
          fs::remove_all(trash);
          continue;
        }
        EXPECT_EQ(outcome.path.toStdString(), destination);
        EXPECT_EQ(Shape(destination), before);
        const bool copy = t.transfer == Transfer::copyOnto;
        EXPECT_EQ(present(source), copy);
        if (copy) {
          EXPECT_EQ(Shape(source), before);
        }
        // Nothing hidden left on either side.
        EXPECT_EQ(namesIn(places.to), std::vector<std::string>{"Item"});
        EXPECT_EQ(namesIn(places.from), copy ? std::vector<std::string>{"Item"} : std::vector<std::string>{});
      }
  }
}

namespace {

// Runs `work` in a child process, a process of its own as the next run
// of the program would be: how the child ended (waitpid's status).
int endOfChild(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// Runs `work` in a child process, which `work` may kill: whether it was
// killed by SIGKILL.
bool killedWhile(const std::function<void()>& work) {
  const int status = endOfChild(work);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Copies `from` to `to`, the copying process killed as soon as its hidden
// copy is made: whether it was.
bool copyKilledOnceHidden(const std::string& from, const std::string& to) {
  return killedWhile([&] {
    HiddenCopy::copyItem(QByteArray::fromStdString(from), QByteArray::fromStdString(to),
                         [](const QByteArray&) { raise(SIGKILL); });
  });
}

std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names = namesIn(folder);
  std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
  return names;
}

std::vector<std::string> hiddenEntriesIn(const std::string& folder) { return namesStartingWith(folder, ".trevant-"); }

// Sweeps `here` and `there`, each with the other as its partner, as the
// application's start sweeps the folders its moves recorded.
void sweepBoth(const std::string& here, const std::string& there) {
  const QList<QByteArray> folders = {QByteArray::fromStdString(here), QByteArray::fromStdString(there)};
  for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
}

// Moves the item at `source` (as `before`) to `destination`, killed after
// `step`, then (after `beforeSweep`, when given) sweeps `here` and `there`
// (see sweepBoth): the whole item stands once, and
// nothing hidden on either side.
void expectKilledMoveSwept(const std::string& source, const std::string& destination, const KilledMoveStep& step,
                           const Shape& before, const std::string& here, const std::string& there,
                           const std::function<void()>& beforeSweep = {}) {
  const bool killed = killedWhile([&] {
    ItemMover::moveItem(QByteArray::fromStdString(source), QByteArray::fromStdString(destination),
                        [&](ItemMover::Step done, const QByteArray&) {
                          if (done == step.killedAfter) raise(SIGKILL);
                        });
  });
  ASSERT_TRUE(killed) << "the move never reached the step";
  if (beforeSweep) beforeSweep();
  sweepBoth(here, there);
  EXPECT_TRUE(hiddenEntriesIn(here).empty());
  EXPECT_TRUE(hiddenEntriesIn(there).empty());
  const std::string whole = step.sourceStays ? source : destination;
  const std::string gone = step.sourceStays ? destination : source;
  ASSERT_TRUE(present(whole)) << whole;
  EXPECT_EQ(Shape(whole), before);
  EXPECT_FALSE(present(gone)) << gone;
}

}  // namespace

// A copy onto FAT killed once its hidden copy is made leaves the
// destination free once swept: the hidden copy and its record go.
TEST(DriveWithoutLinks, ACopyKilledOnceItsHiddenCopyIsMadeOnFatLeavesNothingOnceSwept) {
  const DriveSides sides(ScratchMount::Kind::fatImage, "32m");
  if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
  const std::string &here = sides.here, &there = sides.there;
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a copy of a folder" : "a copy of a file");
    sides.makeEmpty();
    makeItem(here + "/Item", folder);
    ASSERT_TRUE(copyKilledOnceHidden(here + "/Item", there + "/Item"));
    EXPECT_FALSE(hiddenEntriesIn(there).empty()) << "the hidden copy and its record stay until swept";
    EXPECT_EQ(TransferTemporary::sweep(QByteArray::fromStdString(there)), 1);
    EXPECT_TRUE(namesIn(there).empty());
  }
}

// A copy onto such a drive killed once its hidden copy was made, before it
// claimed its destination's name, after which the user made an empty file
// under that name: the sweep takes the hidden copy away and leaves the
// user's file, which no claim of the copy's ever was.
TEST(DriveWithoutLinks, ACopyKilledBeforeItsClaimLeavesAnEmptyFileMadeUnderItsNameSinceThen) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    sides.makeEmpty();
    makeItem(here + "/Item", false);
    ASSERT_TRUE(copyKilledOnceHidden(here + "/Item", there + "/Item"));
    SampleItemTree::writeFile(there + "/Item", "");
    TransferTemporary::sweep(QByteArray::fromStdString(there));
    EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
    EXPECT_EQ(fileText(there + "/Item"), "");
  }
}

namespace {

// A small drive, quick to fill.
constexpr const char* kSmallDrive = "8m";

// Fills the drive at `mount` with one file until a write is refused
// (ENOSPC; fusefat says EPERM): whether no block is left then.
bool fillUp(const std::string& mount) {
  const int fd = open((mount + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string block(65536, 'f');
  for (size_t size = block.size(); size > 0; size /= 2)
    while (write(fd, block.data(), size) == ssize_t(size)) {
    }
  close(fd);
  struct statvfs volume {};
  return statvfs(mount.c_str(), &volume) == 0 && volume.f_bavail == 0;
}

std::vector<std::string> recordsIn(const std::string& folder) { return namesStartingWith(folder, ".trevant-name-"); }

// Makes empty files in `folder` of a full drive until no other entry can be
// made there: their paths.
std::vector<std::string> entriesFilling(const std::string& folder) {
  std::vector<std::string> fillers;
  for (int number = 0;; ++number) {
    const std::string filler = folder + "/e" + std::to_string(number);
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fillers;
    close(fd);
    fillers.push_back(filler);
  }
}

}  // namespace

// A move off such a drive filled to its last block, as `mv` does it: the
// record beside the source has no block for its text, so it stands there
// empty and the record beside the copy, on the other disk, keeps the text;
// the item arrives whole, the source goes, and nothing hidden stays on
// either side. A folder only where the driver renames folders.
TEST(DriveWithoutLinks, AMoveOffAFullDriveWorks) {
  for (const Drive& drive : kDrives)
    for (const bool folder : {false, true}) {
      if (folder && !drive.renamesFolders) continue;
      SCOPED_TRACE(std::string(drive.name) + (folder ? ", a folder" : ", a file"));
      const DriveSides sides(drive.kind, kSmallDrive);
      if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
      const std::string &here = sides.here, &there = sides.there;
      sides.makeEmpty();
      makeItem(there + "/Item", folder);
      const Shape before(there + "/Item");
      ASSERT_TRUE(fillUp(sides.mount.path()));
      std::string sourceRecord, copyRecord;
      const FileOperationOutcome outcome = ItemMover::moveItem(
          QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(here + "/Item"),
          [&](ItemMover::Step step, const QByteArray&) {
            if (step != ItemMover::Step::copied) return;
            for (const std::string& name : recordsIn(there)) sourceRecord += fileText(there + "/" + name);
            for (const std::string& name : recordsIn(here)) copyRecord += fs::read_symlink(here + "/" + name).string();
          });
      EXPECT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
      if (!outcome.succeeded()) continue;
      EXPECT_EQ(sourceRecord, "") << "no block for the text beside the source";
      EXPECT_TRUE(copyRecord.starts_with("Item/") && copyRecord.ends_with("/Item")) << copyRecord;
      EXPECT_EQ(Shape(here + "/Item"), before);
      EXPECT_EQ(namesIn(here), std::vector<std::string>{"Item"});
      EXPECT_TRUE(namesIn(there).empty());
    }
}

// A move off such a drive whose data area is full and whose folder holds
// all the entries it can (a new one would need a block the drive does not
// have), or nearly all, works wherever the records and names it takes in
// that folder fit, and elsewhere says that it needs room there and how
// much, its source untouched and nothing hidden left on either side (fusefat
// refuses such an entry with EPERM).
TEST(DriveWithoutLinks, AMoveOffAFolderWithNoRoomForAnEntrySaysHowMuchRoomItNeeds) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, kSmallDrive);
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    sides.plantItem();
    ASSERT_TRUE(fillUp(sides.mount.path()));
    std::vector<std::string> fillers = entriesFilling(there);
    ASSERT_FALSE(fillers.empty());
    bool refusedForRoom = false;
    // Each round frees one more entry of the folder, until the move fits.
    for (; !fillers.empty(); fs::remove(fillers.back()), fillers.pop_back()) {
      SCOPED_TRACE(std::to_string(fillers.size()) + " fillers");
      const FileOperationOutcome outcome =
          ItemMover::moveItem(QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(here + "/Item"));
      EXPECT_TRUE(hiddenEntriesIn(there).empty());
      EXPECT_TRUE(hiddenEntriesIn(here).empty());
      if (outcome.succeeded()) {
        EXPECT_EQ(fileText(here + "/Item"), kItemBytes);
        EXPECT_FALSE(present(there + "/Item"));
        break;
      }
      refusedForRoom = true;
      EXPECT_EQ(outcome.errnum, ENOSPC) << strerror(outcome.errnum);
      EXPECT_GT(outcome.roomNeeded, 0u);
      EXPECT_EQ(fileText(there + "/Item"), kItemBytes);
      EXPECT_FALSE(present(here + "/Item"));
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(refusedForRoom) << "the folder never ran out of entries";
  }
}

// A move from one folder of such a drive to another, the drive's data area
// full and the destination folder holding all the entries it can, or
// nearly all: it works as soon as the folder has room for an entry of the
// item's name, as a rename there would (the claim of that name then stands
// unrecorded where no record fits beside it), is refused before that with
// the item whole, and leaves nothing hidden. (The room is tried with an
// empty file of that name: fusefat loses an entry that a rename into a
// folder without room for it refuses.)
TEST(DriveWithoutLinks, AMoveWithinAFullDriveWorksOnceTheFolderHasRoomForTheName) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, kSmallDrive);
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &there = sides.there, &elsewhere = sides.elsewhere;
    sides.plantItem();
    ASSERT_TRUE(fillUp(sides.mount.path()));
    std::vector<std::string> fillers = entriesFilling(elsewhere);
    ASSERT_FALSE(fillers.empty());
    bool moved = false;
    // Each round frees one more entry of the folder, until the move fits.
    for (; !moved && !fillers.empty(); fs::remove(fillers.back()), fillers.pop_back()) {
      SCOPED_TRACE(std::to_string(fillers.size()) + " fillers");
      // fusefat may refuse to remove the probe again on a full drive: it
      // then holds the room it showed, and a later round tries again.
      std::error_code stuck;
      fs::remove(elsewhere + "/Item", stuck);
      if (present(elsewhere + "/Item")) continue;
      const int probe = open((elsewhere + "/Item").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (probe >= 0) {
        close(probe);
        if (!fs::remove(elsewhere + "/Item", stuck)) continue;
      }
      const std::string error = sides.moveWithin();
      EXPECT_TRUE(hiddenEntriesIn(there).empty());
      EXPECT_TRUE(hiddenEntriesIn(elsewhere).empty());
      moved = error == "0";
      if (moved) {
        EXPECT_EQ(fileText(elsewhere + "/Item"), kItemBytes);
        EXPECT_FALSE(present(there + "/Item"));
        continue;
      }
      EXPECT_LT(probe, 0) << "refused with errno " << error << " though the name fits";
      EXPECT_EQ(fileText(there + "/Item"), kItemBytes);
      EXPECT_FALSE(present(elsewhere + "/Item"));
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(moved);
  }
}

// A move onto or off such a drive killed after any of its steps, once both
// folders are swept (each with the other as its partner), leaves the whole
// item once, at its source (its name given back) or at its destination,
// and nothing hidden on either side: a file, an empty file, a folder where
// the driver renames folders; also when the drive is full, and when it was
// pulled out and plugged in again before the sweep, so that its FUSE
// driver numbers every entry anew and the sweep still knows the source it
// set aside.
TEST(DriveWithoutLinks, AMoveKilledAtAnyStepLosesAndHidesNothingOnceSwept) {
  enum class Item {
    file,
    emptyFile,
    folder
  };
  const struct {
    const char* what;
    bool ontoDrive;
    std::vector<Item> items;
    bool full;
    bool pluggedInAgain;
  } cases[] = {
      {"onto", true, {Item::file, Item::folder}, false, false},
      {"off", false, {Item::file, Item::folder}, false, false},
      {"off, plugged in again", false, {Item::file, Item::emptyFile, Item::folder}, false, true},
      {"off a full drive", false, {Item::file, Item::folder}, true, false},
      {"off a full drive, plugged in again", false, {Item::file, Item::folder}, true, true},
  };
  for (const Drive& drive : kDrives) {
    DriveSides sides(drive.kind, kSmallDrive);
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    for (const auto& c : cases)
      for (const Item item : c.items)
        for (const KilledMoveStep& step : kKilledMoveSteps) {
          if (item == Item::folder && !drive.renamesFolders) continue;
          SCOPED_TRACE(std::string(drive.name) + ", " + c.what + ", item " + std::to_string(int(item)) + ", step " +
                       std::to_string(int(step.killedAfter)));
          fs::remove(sides.mount.path() + "/filler");
          sides.makeEmpty();
          const std::string source = (c.ontoDrive ? here : there) + "/Item";
          const std::string destination = (c.ontoDrive ? there : here) + "/Item";
          if (item == Item::emptyFile)
            SampleItemTree::writeFile(source, "");
          else
            makeItem(source, item == Item::folder);
          const Shape before(source);
          if (c.full) {
            ASSERT_TRUE(fillUp(sides.mount.path()));
          }
          std::function<void()> replug;
          if (c.pluggedInAgain) replug = [&] { ASSERT_TRUE(sides.mount.remount()); };
          expectKilledMoveSwept(source, destination, step, before, here, there, replug);
        }
  }
}

// A file moved off such a drive keeps the modification time it had, though
// fusefat sets a renamed file's time to the rename's (the move renames its
// source aside): that time, which the move itself caused, is no change by
// anyone else. A process that writes to the file through a descriptor it
// holds, once the copy read it or once it was put aside (the drive's
// two-second clock having moved), still makes the move leave it where it
// was, as written: a write of the same size where the driver tracks
// writes, one that makes it longer where it does not.
TEST(DriveWithoutLinks, AFileMovedOffKeepsItsTimeAndAWriteDuringTheMoveKeepsItThere) {
  using Step = ItemMover::Step;
  const struct {
    const char* what;
    std::optional<Step> writtenAfter;
  } cases[] = {{"not written", std::nullopt},
               {"written once copied", Step::copied},
               {"written once aside", Step::setAside}};
  const timespec old[2] = {{1577872800, 0}, {1577872800, 0}};  // 2020-01-01 10:00 UTC
  for (const Drive& drive : kDrives) {
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    const std::string written = drive.tracksWrites ? "new bytes!" : "old bytes! and more";
    for (const auto& c : cases) {
      if (c.writtenAfter == Step::setAside && !drive.tracksWrites) continue;
      SCOPED_TRACE(std::string(drive.name) + ", " + c.what);
      sides.makeEmpty();
      SampleItemTree::writeFile(there + "/Item", "old bytes!");
      ASSERT_EQ(utimensat(AT_FDCWD, (there + "/Item").c_str(), old, 0), 0);
      const int writer = open((there + "/Item").c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_GE(writer, 0);
      const FileOperationOutcome outcome = ItemMover::moveItem(
          QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(here + "/Item"),
          [&](Step step, const QByteArray&) {
            if (step != c.writtenAfter) return;
            sleep(2);
            EXPECT_EQ(pwrite(writer, written.data(), written.size(), 0), ssize_t(written.size()));
          });
      close(writer);
      if (c.writtenAfter) {
        EXPECT_EQ(outcome.errnum, EAGAIN) << strerror(outcome.errnum);
        EXPECT_TRUE(outcome.sourceChanged);
        EXPECT_EQ(fileText(there + "/Item"), written);
        EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
        EXPECT_TRUE(namesIn(here).empty());
        continue;
      }
      ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
      EXPECT_EQ(fileText(here + "/Item"), "old bytes!");
      struct stat moved {};
      ASSERT_EQ(stat((here + "/Item").c_str(), &moved), 0);
      EXPECT_EQ(moved.st_mtim.tv_sec, old[1].tv_sec);
      EXPECT_TRUE(namesIn(there).empty());
    }
  }
}

namespace {

// The modification time of `path` as the drive's driver keeps it, not as
// the kernel may still hold it from before a rename: seconds, or -1.
int64_t keptModificationSeconds(const std::string& path) {
  struct statx status {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_MTIME, &status) != 0) return -1;
  return status.stx_mtime.tv_sec;
}

}  // namespace

// A file moved or copied onto such a drive keeps its modification time, as
// `mv` and `cp -a` keep it, though fusefat stamps a renamed file with the
// rename's time, and the copy is renamed into place.
TEST(DriveWithoutLinks, AFileMovedOrCopiedOntoTheDriveKeepsItsModificationTime) {
  const timespec old[2] = {{1577872800, 0}, {1577872800, 0}};  // 2020-01-01 10:00 UTC, an even second
  for (const Drive& drive : kDrives) {
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::string(drive.name) + (copy ? ", copied" : ", moved"));
      sides.makeEmpty();
      SampleItemTree::writeFile(here + "/Item", "old bytes!");
      ASSERT_EQ(utimensat(AT_FDCWD, (here + "/Item").c_str(), old, 0), 0);
      const QByteArray from = QByteArray::fromStdString(here + "/Item"), to = QByteArray::fromStdString(there + "/Item");
      ASSERT_TRUE((copy ? HiddenCopy::copyItem(from, to) : ItemMover::moveItem(from, to)).succeeded());
      EXPECT_EQ(fileText(there + "/Item"), "old bytes!");
      EXPECT_EQ(keptModificationSeconds(there + "/Item"), old[1].tv_sec);
      EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
    }
  }
}

// The same move killed as soon as its copy took the item's name, before it
// gave the copy its times back: once both folders are swept, the item
// stands at its destination alone, with the source's modification time.
TEST(DriveWithoutLinks, AMoveOntoTheDriveKilledOnceItsCopyTookTheNameKeepsItsModificationTimeOnceSwept) {
  const timespec old[2] = {{1577872800, 0}, {1577872800, 0}};  // 2020-01-01 10:00 UTC, an even second
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    sides.makeEmpty();
    SampleItemTree::writeFile(here + "/Item", "old bytes!");
    ASSERT_EQ(utimensat(AT_FDCWD, (here + "/Item").c_str(), old, 0), 0);
    const QByteArray from = QByteArray::fromStdString(here + "/Item"), to = QByteArray::fromStdString(there + "/Item");
    const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
        [&] { return std::to_string(ItemMover::moveItem(from, to).errnum); },
        [&](const SyscallPause::Call& call) {
          return (call.number == SYS_renameat || call.number == SYS_renameat2) && call.result == 0 &&
                 call.text(call.arguments[3]) == "Item";
        });
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    sweepBoth(here, there);
    EXPECT_TRUE(namesIn(here).empty());
    EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
    EXPECT_EQ(fileText(there + "/Item"), "old bytes!");
    EXPECT_EQ(keptModificationSeconds(there + "/Item"), old[1].tv_sec);
  }
}

// A file of such a drive keeps the modification time it had wherever it
// goes on the drive or goes back, though fusefat stamps a renamed file with
// the rename's: moved within the drive, put in its Trash (`mv` and
// `trash-put` leave it dated at the rename there), and moved off and gone
// back, because another entry took its destination's name meanwhile, or
// because the move was killed before its copy took that name and the next
// start swept both folders.
TEST(DriveWithoutLinks, AFileKeepsItsTimeWhereverItGoesOnTheDriveOrGoesBack) {
  enum class Way {
    movedWithin,
    trashed,
    backAsItsNameWasTaken,
    backOnceKilledAndSwept
  };
  const struct {
    const char* name;
    Way way;
  } ways[] = {{"moved within", Way::movedWithin},
              {"trashed", Way::trashed},
              {"back, its destination's name taken", Way::backAsItsNameWasTaken},
              {"back, killed and swept", Way::backOnceKilledAndSwept}};
  const timespec old[2] = {{1577872800, 0}, {1577872800, 0}};  // 2020-01-01 10:00 UTC, an even second
  for (const Drive& drive : kDrives) {
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(drive.name) + ", " + w.name);
      sides.plantItem();
      fs::remove_all(sides.trash);
      ASSERT_EQ(utimensat(AT_FDCWD, (there + "/Item").c_str(), old, 0), 0);
      const QByteArray item = QByteArray::fromStdString(there + "/Item");
      const QByteArray off = QByteArray::fromStdString(here + "/Item");
      std::string place = there + "/Item";
      switch (w.way) {
        case Way::movedWithin:
          ASSERT_EQ(sides.moveWithin(), "0");
          place = sides.elsewhere + "/Item";
          break;
        case Way::trashed:
          ASSERT_TRUE(FreedesktopTrash().trashItem(item).succeeded());
          place = sides.trash + "/files/Item";
          break;
        case Way::backAsItsNameWasTaken: {
          const FileOperationOutcome outcome =
              ItemMover::moveItem(item, off, [&](ItemMover::Step step, const QByteArray&) {
                if (step == ItemMover::Step::checked) SampleItemTree::writeFile(here + "/Item", "another");
              });
          ASSERT_EQ(outcome.errnum, EEXIST);
          break;
        }
        case Way::backOnceKilledAndSwept:
          ASSERT_TRUE(killedWhile([&] {
            ItemMover::moveItem(item, off, [](ItemMover::Step step, const QByteArray&) {
              if (step == ItemMover::Step::checked) raise(SIGKILL);
            });
          }));
          sweepBoth(here, there);
          EXPECT_FALSE(present(here + "/Item"));
          break;
      }
      EXPECT_EQ(fileText(place), kItemBytes);
      EXPECT_EQ(keptModificationSeconds(place), old[1].tv_sec);
      EXPECT_TRUE(hiddenEntriesIn(there).empty());
    }
  }
}

// A file moved off such a drive whose move takes a while between the check
// of its source and its removal, the drive's clock having moved on (fusefat
// stamps the rename that marks the source moved with another time than the
// one that put it aside): nothing wrote to it, so it goes whole, and its
// move is not said to have kept anything where it was.
TEST(DriveWithoutLinks, AFileMovedOffSlowlyIsNotSaidWrittenWhileMoved) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    sides.plantItem();
    const FileOperationOutcome outcome = ItemMover::moveItem(
        QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(here + "/Item"),
        [](ItemMover::Step step, const QByteArray&) {
          if (step == ItemMover::Step::checked) sleep(3);
        });
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
    EXPECT_EQ(outcome.keptInSource.toStdString(), "");
    EXPECT_EQ(fileText(here + "/Item"), kItemBytes);
    EXPECT_TRUE(namesIn(there).empty()) << testing::PrintToString(namesIn(there));
  }
}

// A file with holes (a disk image, say) moved or copied onto such a drive,
// which cannot hold holes: one longer than the drive's free room is
// refused at once, naming its destination on the drive, with nothing left
// there; one that fits arrives with every byte, its holes as zeros (not
// what the drive's free blocks held before).
TEST(DriveWithoutLinks, AFileWithHolesArrivesWholeWhereItFitsAndElseTheDestinationIsNamed) {
  constexpr off_t kMiB = 1 << 20;
  const std::vector<SparseFile::Range> data = {{0, kMiB / 4}, {2 * kMiB, 4096}};
  for (const Drive& drive : kDrives) {
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    sides.makeEmpty();
    // What a freed file leaves in the drive's free blocks.
    SampleItemTree::writeFile(sides.mount.path() + "/old", std::string(6 * kMiB, '\xaa'));
    fs::remove(sides.mount.path() + "/old");
    for (const bool copy : {false, true})
      for (const bool fits : {false, true}) {
        SCOPED_TRACE(std::string(drive.name) + (copy ? ", copied" : ", moved") + (fits ? ", fitting" : ", too long"));
        const std::string source = here + "/vm-disk.img", destination = there + "/vm-disk.img";
        const std::string expected = sides.dir.file("expected");
        for (const std::string& path : {source, destination, expected}) fs::remove(path);
        const off_t size = fits ? 3 * kMiB : 40 * kMiB;
        ASSERT_TRUE(SparseFile::make(source, size, data));
        ASSERT_TRUE(SparseFile::make(expected, size, data));
        const QByteArray from = QByteArray::fromStdString(source), to = QByteArray::fromStdString(destination);
        const FileOperationOutcome outcome = copy ? HiddenCopy::copyItem(from, to) : ItemMover::moveItem(from, to);
        EXPECT_TRUE(hiddenEntriesIn(there).empty());
        if (!fits) {
          EXPECT_EQ(outcome.errnum, ENOSPC) << strerror(outcome.errnum);
          EXPECT_EQ(outcome.path.toStdString(), destination);
          EXPECT_FALSE(present(destination));
          EXPECT_TRUE(SparseFile::sameBytes(source, expected));
          continue;
        }
        ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
        EXPECT_EQ(present(source), copy);
        EXPECT_TRUE(SparseFile::sameBytes(destination, expected)) << "every byte, holes as zeros";
      }
  }
}

// A process killed while it moved an item to the Trash of such a drive,
// its info file written under the item's name: a later trashing there
// removes that info file when the item never reached files/, keeps it when
// it did, and removes the draft and its record in both cases.
TEST(DriveWithoutLinks, AnInfoFileOfATrashingKilledOnFatIsSweptUnlessItsItemArrived) {
  const DriveSides sides(ScratchMount::Kind::fatImage, "32m");
  const ScratchMount& mount = sides.mount;
  if (!mount.mounted()) GTEST_SKIP() << mount.why();
  // The trash as an earlier trashing made it; this process has not used it
  // yet, so its first use sweeps it.
  const std::string& trash = sides.trash;
  fs::create_directories(trash + "/files");
  fs::create_directories(trash + "/info");
  for (const bool arrived : {false, true}) {
    const std::string name = arrived ? "arrived" : "stayed";
    SampleItemTree::writeFile(mount.path() + "/" + name, name);
    ASSERT_TRUE(killedWhile([&] {
      const int info = open((trash + "/info").c_str(), O_RDONLY | O_DIRECTORY);
      TrashInfoDraft draft(info);
      const std::string text = "[Trash Info]\nPath=" + name + "\nDeletionDate=2026-01-02T03:04:05\n";
      if (draft.error() || write(draft.fd(), text.data(), text.size()) != ssize_t(text.size())) return;
      if (draft.linkAs(QByteArray::fromStdString(name + ".trashinfo")) != 0) return;
      if (arrived) rename((mount.path() + "/" + name).c_str(), (trash + "/files/" + name).c_str());
      raise(SIGKILL);
    }));
  }
  // The next trashing there sweeps what the killed ones left.
  SampleItemTree::writeFile(mount.path() + "/last", "last");
  const FileOperationOutcome last = FreedesktopTrash().trashItem(QByteArray::fromStdString(mount.path() + "/last"));
  ASSERT_TRUE(last.succeeded()) << strerror(last.errnum);
  EXPECT_EQ(namesIn(trash + "/info"),
            (std::vector<std::string>{"arrived.trashinfo", "last.trashinfo"}));
  EXPECT_EQ(namesIn(trash + "/files"), (std::vector<std::string>{"arrived", "last"}));
  EXPECT_EQ(fileText(mount.path() + "/stayed"), "stayed");
}

namespace {

// Whether `call` succeeded in changing an entry in a folder below `below`:
// made one (openat with O_CREAT, mkdirat, a link), renamed, stamped
// (utimensat), synced (fsync) or removed one.
bool changesEntryBelow(const SyscallPause::Call& call, const std::string& below) {
  if (call.result < 0) return false;
  size_t folder = 0;  // the argument that is the folder's (or file's) descriptor
  switch (call.number) {
    case SYS_openat:
      if (!(call.arguments[2] & O_CREAT)) return false;
      break;
    case SYS_mkdirat:
    case SYS_unlinkat:
    case SYS_utimensat:
    case SYS_fsync:
    case SYS_fdatasync:
      break;
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat:
      folder = 2;
      break;
    case SYS_symlinkat:
      folder = 1;
      break;
    default:
      return false;
  }
  const bool byPath = int(call.arguments[folder]) == AT_FDCWD;
  const std::string path = byPath ? call.text(call.arguments[folder + 1]) : call.pathOf(call.arguments[folder]);
  return path.starts_with(below + "/");
}

// The paths of the entries of `folders` named "Item" or a numbered form of
// it ("Item 2").
std::vector<std::string> itemNamesIn(const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    for (const std::string& name : namesIn(folder)) {
      const bool numbered = name.starts_with("Item ") && name.size() > 5 &&
                            name.find_first_not_of("0123456789", 5) == std::string::npos;
      if (name == "Item" || numbered) found.push_back(folder + "/" + name);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The names of the info files of the trash folder `trash` without their
// suffix, what a listing of the trash shows: files/ must hold these.
std::vector<std::string> listedIn(const std::string& trash) {
  std::vector<std::string> listed;
  if (!fs::is_directory(trash + "/info")) return listed;
  const std::string suffix = ".trashinfo";
  for (const std::string& name : namesIn(trash + "/info"))
    if (name.ends_with(suffix)) listed.push_back(name.substr(0, name.size() - suffix.size()));
  return listed;
}

}  // namespace

// Each transfer onto, off, within or on such a drive (a file, an empty
// file, and a folder where the driver renames folders), killed right after
// each call that changes an entry on either side, then swept as the next start
// sweeps the folders moves and copies recorded, and as the next trashing
// on that drive sweeps its Trash: the item stands whole in exactly one
// place (in two once a copy is in place), nothing else stands under its
// name or a numbered form of it (no empty file that claimed or reserved a
// name, none taken for the item), nothing hidden is left, and the drive's
// Trash lists in info/ exactly what files/ holds.
TEST(DriveWithoutLinks, ATransferKilledAtAnyCallLeavesTheItemWholeOnceAndNothingElseUnderItsName) {
  enum class Item {
    file,
    emptyFile,
    folder
  };
  for (const Drive& drive : kDrives) {
    const DriveSides sides(drive.kind, "32m");
    const ScratchMount& mount = sides.mount;
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const std::string &here = sides.here, &there = sides.there, &elsewhere = sides.elsewhere, &trash = sides.trash;
    for (const auto& t : kTransfers)
      for (const Item item : {Item::file, Item::emptyFile, Item::folder}) {
        if (item == Item::folder && !drive.renamesFolders) continue;
        const TransferPlaces transferPlaces(t.transfer, here, there, elsewhere, trash);
        const std::string source = transferPlaces.from + "/Item", destination = transferPlaces.to + "/Item";
        const auto plant = [&] {
          for (const std::string& path : {trash, mount.path() + "/last"}) fs::remove_all(path);
          sides.makeEmpty();
          if (item == Item::emptyFile)
            SampleItemTree::writeFile(source, "");
          else
            makeItem(source, item == Item::folder);
          SampleItemTree::writeFile(mount.path() + "/last", "last");
          return Shape(source);
        };
        const auto run = [&] {
          const FileOperationOutcome outcome = transferItem(t.transfer, QByteArray::fromStdString(source),
                                                            QByteArray::fromStdString(destination));
          return outcome.succeeded() ? std::string("done") : std::string("failed");
        };
        const auto killPoint = [&](const SyscallPause::Call& call) { return changesEntryBelow(call, sides.dir.path()); };
        // The calls to kill after, counted in a run left alone.
        plant();
        int calls = 0;
        const SyscallPause::Outcome alone = SyscallPause::runWork(
            run,
            [&](const SyscallPause::Call& call) {
              calls += killPoint(call) ? 1 : 0;
              return false;
            },
            [] {});
        if (!alone.failure.empty()) GTEST_SKIP() << alone.failure;
        ASSERT_EQ(alone.output, "done") << t.name;
        for (int kill = 1; kill <= calls; ++kill) {
          SCOPED_TRACE(std::string(drive.name) + ", " + t.name + ", item " + std::to_string(int(item)) +
                       ", killed after call " + std::to_string(kill) + " of " + std::to_string(calls));
          const Shape before = plant();
          int seen = 0;
          const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
              run, [&](const SyscallPause::Call& call) { return killPoint(call) && ++seen == kill; });
          ASSERT_TRUE(killed.paused);
          const QList<QByteArray> folders = {QByteArray::fromStdString(here), QByteArray::fromStdString(there),
                                             QByteArray::fromStdString(elsewhere)};
          for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
          if (t.transfer == Transfer::trashOn) {
            endOfChild([&] { FreedesktopTrash().trashItem(QByteArray::fromStdString(mount.path() + "/last")); });
          }
          const std::vector<std::string> places = itemNamesIn({here, there, elsewhere, trash + "/files"});
          const std::vector<std::string> stayed = {source};
          const std::vector<std::string> arrived = {destination};
          std::vector<std::string> both = {source, destination};
          std::sort(both.begin(), both.end());
          const bool copy = t.transfer == Transfer::copyOnto;
          EXPECT_TRUE(places == stayed || places == (copy ? both : arrived))
              << testing::PrintToString(places);
          for (const std::string& place : places) EXPECT_EQ(Shape(place), before) << place;
          for (const std::string& folder : {here, there, elsewhere, trash + "/files", trash + "/info"}) {
            if (fs::is_directory(folder)) {
              EXPECT_EQ(hiddenEntriesIn(folder), std::vector<std::string>{}) << folder;
            }
          }
          if (fs::is_directory(trash + "/files")) {
            EXPECT_EQ(listedIn(trash), namesIn(trash + "/files"));
          }
        }
      }
  }
}

// A move within such a drive paused once it claimed its destination's name
// (the claim stamped), while another process sweeps that folder: the claim
// of a process still at work stays, with its record, and the move then
// ends with the item in place and nothing hidden left.
TEST(DriveWithoutLinks, TheClaimOfARenameUnderWayIsLeftAloneByTheSweep) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &there = sides.there, &elsewhere = sides.elsewhere;
    sides.plantItem();
    std::vector<std::string> whileClaimed;
    const SyscallPause::Outcome outcome = SyscallPause::runWork(
        [&] { return sides.moveWithin(); },
        [&](const SyscallPause::Call& call) {
          return call.number == SYS_utimensat && call.result == 0 &&
                 call.pathOf(call.arguments[0]) == elsewhere + "/Item";
        },
        [&] {
          endOfChild([&] { TransferTemporary::sweep(QByteArray::fromStdString(elsewhere)); });
          whileClaimed = namesIn(elsewhere);
        });
    if (!outcome.failure.empty()) GTEST_SKIP() << outcome.failure;
    ASSERT_TRUE(outcome.paused);
    EXPECT_EQ(outcome.output, "0");
    ASSERT_EQ(whileClaimed.size(), 2u) << testing::PrintToString(whileClaimed);
    EXPECT_EQ(whileClaimed[1], "Item");
    EXPECT_TRUE(whileClaimed[0].starts_with(".trevant-claim-")) << whileClaimed[0];
    EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"Item"});
    EXPECT_EQ(fileText(elsewhere + "/Item"), kItemBytes);
    EXPECT_TRUE(namesIn(there).empty());
  }
}

namespace {

// Moves the item of `sides` from one of its drive's folders to the other,
// killed as soon as it made a new entry whose name `made` accepts.
SyscallPause::Outcome moveWithinKilledOnceItMade(const DriveSides& sides,
                                                 const std::function<bool(const std::string&)>& made) {
  return SyscallPause::runWorkAndKill([&] { return sides.moveWithin(); },
                                      [&](const SyscallPause::Call& call) {
                                        return call.number == SYS_openat && (call.arguments[2] & O_CREAT) &&
                                               call.result >= 0 && made(call.text(call.arguments[1]));
                                      });
}

}  // namespace

// A move within such a drive killed once it made the claim of its
// destination's name, before it stamped it: the folder still holds
// something of ours for the list of folders to sweep (so it stays listed),
// and once swept, holds nothing; the item is whole where it was.
TEST(DriveWithoutLinks, AClaimLeftByAKilledRenameKeepsItsFolderListedUntilSwept) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &there = sides.there, &elsewhere = sides.elsewhere;
    sides.plantItem();
    const SyscallPause::Outcome killed =
        moveWithinKilledOnceItMade(sides, [](const std::string& name) { return name == "Item"; });
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    const QByteArray folder = QByteArray::fromStdString(elsewhere);
    EXPECT_EQ(TransferTemporary::holdsEntriesOfOurs(folder), std::optional<bool>(true));
    TransferTemporary::sweep(folder);
    EXPECT_EQ(TransferTemporary::holdsEntriesOfOurs(folder), std::optional<bool>(false));
    EXPECT_TRUE(namesIn(elsewhere).empty());
    EXPECT_EQ(fileText(there + "/Item"), kItemBytes);
  }
}

// A move within such a drive killed once it recorded its claim on the
// destination's name, before it made the claim; a day later the user makes
// an empty file under that name: the sweep takes the record away and
// leaves her file, which no claim of the move's ever was.
TEST(DriveWithoutLinks, AnEmptyFileTheUserMadeLaterUnderTheNameOfARecordedClaimStays) {
  for (const Drive& drive : kDrives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &there = sides.there, &elsewhere = sides.elsewhere;
    sides.plantItem();
    const SyscallPause::Outcome killed = moveWithinKilledOnceItMade(
        sides, [](const std::string& name) { return name.starts_with(".trevant-claim-"); });
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    const std::vector<std::string> records = namesStartingWith(elsewhere, ".trevant-claim-");
    ASSERT_EQ(records.size(), 1u);
    const timespec dayBefore[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (elsewhere + "/" + records[0]).c_str(), dayBefore, 0), 0);
    SampleItemTree::writeFile(elsewhere + "/Item", "");
    TransferTemporary::sweep(QByteArray::fromStdString(elsewhere));
    EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"Item"});
    EXPECT_EQ(fileText(there + "/Item"), kItemBytes);
  }
}

// A trashing on such a drive killed once the record of its info file's
// draft stood but before the draft (as the record was made, still empty,
// and once it was written), or once the draft was removed but before its
// record: the next trashing there removes that record, and only what gone
// processes left: the record and draft of a trashing still under way in
// another process stay.
TEST(DriveWithoutLinks, ARecordOfATrashingKilledWithoutItsDraftIsSweptByTheNextTrashing) {
  const auto named = [](const SyscallPause::Call& call, size_t argument, const char* prefix) {
    return call.result >= 0 && call.text(call.arguments[argument]).starts_with(prefix);
  };
  const struct {
    const char* name;
    std::function<bool(const SyscallPause::Call&)> killAfter;
  } cases[] = {
      {"its record made",
       [&](const SyscallPause::Call& call) {
         return call.number == SYS_openat && (call.arguments[2] & O_CREAT) && named(call, 1, ".trevant-name-");
       }},
      {"its record written",
       [](const SyscallPause::Call& call) {
         return call.number == SYS_fsync && call.result == 0 &&
                fs::path(call.pathOf(call.arguments[0])).filename().string().starts_with(".trevant-name-");
       }},
      {"its draft removed",
       [&](const SyscallPause::Call& call) { return call.number == SYS_unlinkat && named(call, 1, ".trevant-partial-"); }},
  };
  for (const Drive& drive : kDrives) {
    const DriveSides sides(drive.kind, "32m");
    const ScratchMount& mount = sides.mount;
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const std::string& trash = sides.trash;
    fs::create_directories(trash + "/files");
    fs::create_directories(trash + "/info");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(drive.name) + ", killed once " + c.name);
      const std::string item = mount.path() + "/Item";
      SampleItemTree::writeFile(item, "item");
      const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
          [&] { return std::to_string(FreedesktopTrash().trashItem(QByteArray::fromStdString(item)).errnum); },
          c.killAfter);
      if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
      ASSERT_TRUE(killed.paused);
      EXPECT_EQ(namesStartingWith(trash + "/info", ".trevant-name-").size(), 1u) << "the record stands alone";
      EXPECT_EQ(namesStartingWith(trash + "/info", ".trevant-partial-").size(), 0u);
      // A trashing under way in this process.
      const int info = open((trash + "/info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(info, 0);
      std::optional<TrashInfoDraft> live(std::in_place, info);
      ASSERT_EQ(live->error(), 0);
      const std::vector<std::string> ofTheLiveOne = hiddenEntriesIn(trash + "/info");

      SampleItemTree::writeFile(mount.path() + "/last", "last");
      endOfChild([&] { FreedesktopTrash().trashItem(QByteArray::fromStdString(mount.path() + "/last")); });
      EXPECT_EQ(hiddenEntriesIn(trash + "/info").size(), 2u);
      for (const std::string& name : hiddenEntriesIn(trash + "/info")) {
        EXPECT_TRUE(std::find(ofTheLiveOne.begin(), ofTheLiveOne.end(), name) != ofTheLiveOne.end()) << name;
      }
      EXPECT_EQ(listedIn(trash), namesIn(trash + "/files"));
      live.reset();
      close(info);
      EXPECT_TRUE(hiddenEntriesIn(trash + "/info").empty());
      for (const char* part : {"/files", "/info"})
        for (const std::string& name : namesIn(trash + part)) fs::remove_all(trash + part + "/" + name);
      fs::remove(item);
    }
  }
}

// A move off such a drive that gives its source its name back (another
// entry took the destination's name meanwhile), killed after each call
// that changes an entry on the drive from then on (the claim of the
// source's name made, stamped, synced, the rename over it, what is dropped
// after it): once swept, the source has its own name back, not a numbered
// one beside an empty file, and nothing hidden is left.
TEST(DriveWithoutLinks, AMoveOffKilledGivingItsSourceItsNameBackLeavesNoClaimUnderIt) {
  for (const Drive& drive : kDrives)
    for (const bool empty : {false, true}) {
      const DriveSides sides(drive.kind, "32m");
      const ScratchMount& mount = sides.mount;
      if (!mount.mounted()) GTEST_SKIP() << mount.why();
      const std::string &here = sides.here, &there = sides.there;
      const auto plant = [&] {
        sides.makeEmpty();
        SampleItemTree::writeFile(there + "/Item", empty ? "" : "the item");
        return Shape(there + "/Item");
      };
      const auto run = [&] {
        const FileOperationOutcome outcome = ItemMover::moveItem(
            QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(here + "/Item"),
            [&](ItemMover::Step step, const QByteArray&) {
              if (step == ItemMover::Step::checked) SampleItemTree::writeFile(here + "/Item", "another");
            });
        return std::to_string(outcome.errnum);
      };
      // The calls on the drive once the other entry took the destination's
      // name: the source's way back.
      bool putBack = false;
      const auto killPoint = [&](const SyscallPause::Call& call) {
        if (call.number == SYS_openat && (call.arguments[2] & O_CREAT) && call.result >= 0 &&
            call.text(call.arguments[1]) == here + "/Item")
          putBack = true;
        return putBack && changesEntryBelow(call, mount.path());
      };
      plant();
      int calls = 0;
      const SyscallPause::Outcome alone = SyscallPause::runWork(
          run,
          [&](const SyscallPause::Call& call) {
            calls += killPoint(call) ? 1 : 0;
            return false;
          },
          [] {});
      if (!alone.failure.empty()) GTEST_SKIP() << alone.failure;
      ASSERT_EQ(alone.output, std::to_string(EEXIST));
      ASSERT_GT(calls, 0);
      for (int kill = 1; kill <= calls; ++kill) {
        SCOPED_TRACE(std::string(drive.name) + (empty ? ", an empty file" : ", a file") + ", killed after call " +
                     std::to_string(kill) + " of " + std::to_string(calls));
        const Shape before = plant();
        putBack = false;
        int seen = 0;
        const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
            run, [&](const SyscallPause::Call& call) { return killPoint(call) && ++seen == kill; });
        ASSERT_TRUE(killed.paused) << killed.output;
        sweepBoth(here, there);
        EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
        EXPECT_EQ(Shape(there + "/Item"), before);
        EXPECT_EQ(namesIn(here), std::vector<std::string>{"Item"});
        EXPECT_EQ(fileText(here + "/Item"), "another");
      }
    }
}
