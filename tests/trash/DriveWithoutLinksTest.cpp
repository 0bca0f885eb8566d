#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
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

#include "GoneProcess.h"
#include "KilledMoveSteps.h"
#include "SampleItemTree.h"
#include "ScopedEnvironment.h"
#include "ScratchMount.h"
#include "SparseFile.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "Unprivileged.h"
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
// The text an earlier version wrote into a placeholder where the drive
// refused to date it, whatever run made it.
constexpr const char* kEarlierPlaceholderText = "trevant placeholder, stamped 2100-06-01\n";
constexpr time_t kJuneFirst2100Noon = 4115534400;  // 2100-06-01 12:00 UTC

// A drive of `kind` mounted in a temporary folder for as long as it lives,
// with "there" and "elsewhere", folders on it, and "here", a folder beside
// it on another disk; `trash`, the drive's Trash, is made by the first
// trashing there. For `plainUser`, a user other than this process's
// (which must be root), "here" lies in a folder of that user's, with the
// user's home ("<that folder>/home"), and the Trash is that user's.
struct DriveSides {
  TempDir dir;
  ScratchMount mount;
  std::string here, there, elsewhere, trash;

  DriveSides(ScratchMount::Kind kind, const std::string& size, std::optional<uid_t> plainUser = std::nullopt)
      : mount(dir.path(), size, kind),
        here(plainUser ? dir.file("users/here") : dir.file("here")),
        there(mount.path() + "/there"),
        elsewhere(mount.path() + "/elsewhere"),
        trash(mount.path() + "/.Trash-" + std::to_string(plainUser.value_or(getuid()))) {
    if (!plainUser) return;
    ::chmod(dir.path().c_str(), 0755);
    fs::create_directories(dir.file("users/home/.local/share"));
    for (const auto& entry : fs::recursive_directory_iterator(dir.file("users")))
      ::lchown(entry.path().c_str(), *plainUser, *plainUser);
    ::lchown(dir.file("users").c_str(), *plainUser, *plainUser);
  }
  // The plain user's home, where sessions of theirs keep their Trash.
  std::map<std::string, std::string> plainUsersHome() const {
    return {{"HOME", dir.file("users/home")}, {"XDG_DATA_HOME", dir.file("users/home/.local/share")}};
  }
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

// Gives the file at `path` the modification time `modified`: whether it
// could (only root dates an entry on exFAT mounted for everyone).
bool dateFile(const std::string& path, timespec modified) {
  const timespec times[2] = {modified, modified};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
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

// A transfer on FAT killed right after the rename that took the item's
// file to a new name, before it gave the file back the time fusefat's
// rename stamped on it: the move off that set it aside, the move within,
// the copy onto the drive that put it in place, the Trash. The drive is
// then pulled out and plugged in again (nothing the kernel still holds of
// the file's time from before the rename is left), and what the next start
// sweeps, or the next trashing there, is swept: the file stands whole with
// the time it had, which the run's record kept.
TEST(DriveWithoutLinks, AFileKeepsItsTimeThroughATransferKilledRightAfterARenameOnFat) {
  const timespec old{1577872800, 0};  // 2020-01-01 10:00 UTC, an even second
  DriveSides sides(ScratchMount::Kind::fatImage, "32m");
  if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
  const std::string &here = sides.here, &there = sides.there, &elsewhere = sides.elsewhere, &trash = sides.trash;
  const auto renamedTo = [](const SyscallPause::Call& call, const std::string& folder, const std::string& prefix) {
    return (call.number == SYS_renameat || call.number == SYS_renameat2) && call.result == 0 &&
           call.pathOf(call.arguments[2]) == folder && call.text(call.arguments[3]).starts_with(prefix);
  };
  const struct {
    const char* name;
    Transfer transfer;
    std::function<bool(const SyscallPause::Call&)> killAfter;
    std::string stands;  // where the whole file stands once swept
  } cases[] = {
      {"moved off, set aside", Transfer::moveOff,
       [&](const SyscallPause::Call& call) { return renamedTo(call, there, ".trevant-aside-"); }, there + "/Item"},
      {"moved within", Transfer::moveWithin,
       [&](const SyscallPause::Call& call) { return renamedTo(call, elsewhere, "Item"); }, elsewhere + "/Item"},
      {"copied onto", Transfer::copyOnto,
       [&](const SyscallPause::Call& call) { return renamedTo(call, there, "Item"); }, there + "/Item"},
      {"trashed", Transfer::trashOn,
       [&](const SyscallPause::Call& call) { return renamedTo(call, trash + "/files", "Item"); },
       trash + "/files/Item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(trash);
    sides.makeEmpty();
    const TransferPlaces places(c.transfer, here, there, elsewhere, trash);
    const std::string source = places.from + "/Item";
    SampleItemTree::writeFile(source, kItemBytes);
    ASSERT_TRUE(dateFile(source, old));
    const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
        [&] {
          return std::to_string(
              transferItem(c.transfer, QByteArray::fromStdString(source), QByteArray::fromStdString(places.to + "/Item"))
                  .errnum);
        },
        c.killAfter);
    if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
    ASSERT_TRUE(killed.paused);
    ASSERT_TRUE(sides.mount.remount());
    const QList<QByteArray> folders = {QByteArray::fromStdString(here), QByteArray::fromStdString(there),
                                       QByteArray::fromStdString(elsewhere)};
    for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
    if (c.transfer == Transfer::trashOn) {
      SampleItemTree::writeFile(sides.mount.path() + "/last", "last");
      endOfChild([&] { FreedesktopTrash().trashItem(QByteArray::fromStdString(sides.mount.path() + "/last")); });
    }
    EXPECT_EQ(fileText(c.stands), kItemBytes);
    EXPECT_EQ(keptModificationSeconds(c.stands), old.tv_sec);
    for (const std::string& folder : {here, there, elsewhere, trash + "/info"})
      if (fs::is_directory(folder)) {
        EXPECT_EQ(hiddenEntriesIn(folder), std::vector<std::string>{}) << folder;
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

// A process of the user's writes 92 bytes over the start of a file of
// 20,000, through a descriptor it holds, while a move takes the file off
// its drive, once the move checked it and before its copy is in place: a
// write that keeps the size, which only its time tells. On exFAT, whose
// driver dates writes and keeps a file's time through a rename, and as
// neighbours on tmpfs and ext4, the copy goes in place as checked, and the
// written file stays under its name, the move saying so: nothing written
// is lost. (fusefat dates no write, and a write to a file it renamed while
// it was open goes astray.)
TEST(DriveWithoutLinks, ASameSizeWriteToAFileBeingMovedOffAfterItsCheckIsKeptWhereItWas) {
  const struct {
    const char* name;
    ScratchMount::Kind kind;
  } drives[] = {{"tmpfs", ScratchMount::Kind::tmpfs},
                {"ext4", ScratchMount::Kind::ext4Image},
                {"exFAT", ScratchMount::Kind::exfatImage}};
  const std::string original(20000, 'o'), written(92, 'w');
  for (const auto& drive : drives) {
    SCOPED_TRACE(drive.name);
    const DriveSides sides(drive.kind, "32m");
    if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
    const std::string &here = sides.here, &there = sides.there;
    sides.makeEmpty();
    SampleItemTree::writeFile(there + "/Item", original);
    const int writer = open((there + "/Item").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const FileOperationOutcome outcome = ItemMover::moveItem(
        QByteArray::fromStdString(there + "/Item"), QByteArray::fromStdString(here + "/Item"),
        [&](ItemMover::Step step, const QByteArray&) {
          if (step != ItemMover::Step::checked) return;
          // Past any step of the drive's clock, so that the write has a
          // time of its own.
          struct stat checked {};
          fstat(writer, &checked);
          while (time(nullptr) < checked.st_mtim.tv_sec + 3) usleep(20000);
          EXPECT_EQ(pwrite(writer, written.data(), written.size(), 0), ssize_t(written.size()));
        });
    close(writer);
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
    EXPECT_EQ(outcome.keptInSource.toStdString(), there + "/Item") << "the move says what it kept";
    EXPECT_EQ(fileText(there + "/Item"), written + original.substr(written.size()));
    EXPECT_EQ(fileText(here + "/Item"), original);
    EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
    EXPECT_EQ(namesIn(here), std::vector<std::string>{"Item"});
  }
}

// What a move off FAT by an earlier version left when it was killed, its
// mark naming no user and its placeholders stamped with that version's one
// date, 2100-06-01 00:00 UTC: the next start still knows its placeholders,
// and never takes a file of the user's for one. Killed before its source
// went aside, both reserved names still placeholders: they go, and the
// item stays. Killed once it lay aside: the source gets its name back,
// whatever it holds (nothing, that version's placeholder text) or however
// it is dated (in 2100 at noon).
TEST(DriveWithoutLinks, WhatAnEarlierVersionLeftIsSweptAndNoFileOfTheUsersTakenForItsPlaceholders) {
  const DriveSides sides(ScratchMount::Kind::fatImage, "32m");
  if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
  const std::string& there = sides.there;
  const timespec earlierStamp{4115491200, 0};  // 2100-06-01 00:00 UTC
  const GoneProcess gone = GoneProcess::make();
  const std::string mark = gone.mark();
  const std::string aside = there + "/.trevant-aside-" + mark, moved = there + "/.trevant-moved-" + mark;
  const auto placeholderAt = [&](const std::string& path) {
    SampleItemTree::writeFile(path, "");
    return dateFile(path, earlierStamp);
  };
  const struct {
    const char* name;
    bool setAside;
    std::string bytes;
    std::optional<timespec> dated;
  } cases[] = {{"killed before its source went aside", false, kItemBytes, std::nullopt},
               {"an empty file aside", true, "", std::nullopt},
               {"a file holding that version's placeholder text aside", true, kEarlierPlaceholderText, std::nullopt},
               {"an empty file dated in 2100 aside", true, "", timespec{kJuneFirst2100Noon, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sides.makeEmpty();
    const std::string item = c.setAside ? aside : there + "/Item";
    SampleItemTree::writeFile(item, c.bytes);
    if (c.dated) {
      ASSERT_TRUE(dateFile(item, *c.dated));
    }
    if (!c.setAside) {
      ASSERT_TRUE(placeholderAt(aside));
    }
    ASSERT_TRUE(placeholderAt(moved));
    SampleItemTree::writeFile(there + "/.trevant-name-" + mark, "kind-f/Item");
    TransferTemporary::sweep(QByteArray::fromStdString(there));
    EXPECT_EQ(namesIn(there), std::vector<std::string>{"Item"});
    EXPECT_EQ(fileText(there + "/Item"), c.bytes);
    if (c.dated) {
      EXPECT_EQ(keptModificationSeconds(there + "/Item"), c.dated->tv_sec);
    }
  }
}

// exFAT root mounted for everyone, shared by two plain users: her move of a
// file off it is killed once its copy took its name in her folder, before
// the source set aside on the drive went; before her program starts again,
// his copies a file into that folder of the drive, sweeping it first. Her
// marks are left to her: her next start finishes her move, the file at her
// destination alone, whole, and nothing of hers or his left hidden.
TEST(DriveWithoutLinks, AnotherUsersSweepLeavesHerKilledMoveToHer) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to mount a drive for everyone and act as two users";
  constexpr uid_t kHer = 65534, kHim = 4243;  // any uid serves, with or without an account
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const ScratchMount mount(dir.path(), "32m", ScratchMount::Kind::exfatImage);
  if (!mount.mounted()) GTEST_SKIP() << mount.why();
  const std::string there = mount.path() + "/there", hers = dir.file("hers"), his = dir.file("his");
  for (const auto& [folder, user] : {std::pair(hers, kHer), std::pair(his, kHim)}) {
    fs::create_directory(folder);
    ::chown(folder.c_str(), user, user);
  }
  fs::create_directory(there);
  SampleItemTree::writeFile(there + "/Item", kItemBytes);
  SampleItemTree::writeFile(his + "/His", "his bytes");
  ::chown((his + "/His").c_str(), kHim, kHim);
  const QList<QByteArray> herFolders = {QByteArray::fromStdString(hers), QByteArray::fromStdString(there)};

  EXPECT_EQ(runAsUser(kHer, kHer,
                      [&] {
                        return killedWhile([&] {
                          ItemMover::moveItem(QByteArray::fromStdString(there + "/Item"),
                                              QByteArray::fromStdString(hers + "/Item"),
                                              [](ItemMover::Step step, const QByteArray&) {
                                                if (step == ItemMover::Step::inPlace) raise(SIGKILL);
                                              });
                        })
                                   ? "killed"
                                   : "not killed";
                      }),
            "killed");
  EXPECT_EQ(runAsUser(kHim, kHim,
                      [&] {
                        // As his program does before it copies into a folder.
                        const QList<QByteArray> hisFolders = {QByteArray::fromStdString(there),
                                                              QByteArray::fromStdString(his)};
                        TransferTemporary::sweep(QByteArray::fromStdString(there), hisFolders);
                        return std::to_string(HiddenCopy::copyItem(QByteArray::fromStdString(his + "/His"),
                                                                   QByteArray::fromStdString(there + "/His"))
                                                  .errnum);
                      }),
            "0");
  EXPECT_EQ(runAsUser(kHer, kHer,
                      [&] {
                        for (const QByteArray& folder : herFolders) TransferTemporary::sweep(folder, herFolders);
                        return std::string("swept");
                      }),
            "swept");
  EXPECT_EQ(fileText(hers + "/Item"), kItemBytes);
  EXPECT_EQ(namesIn(hers), std::vector<std::string>{"Item"});
  EXPECT_EQ(namesIn(there), std::vector<std::string>{"His"}) << "her item gone from there, nothing hidden";
  EXPECT_EQ(fileText(there + "/His"), "his bytes");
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

// Runs `run` left alone, traced, counting in `calls` the calls `counted`
// accepts (those a kill table kills after, one by one).
SyscallPause::Outcome runCountingCalls(const std::function<std::string()>& run,
                                       const std::function<bool(const SyscallPause::Call&)>& counted, int& calls) {
  return SyscallPause::runWork(
      run,
      [&](const SyscallPause::Call& call) {
        calls += counted(call) ? 1 : 0;
        return false;
      },
      [] {});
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

// What a kill table's item is: what the user has under its name.
enum class KilledItem {
  file,
  emptyFile,
  folder,
  // A file holding the text an earlier version wrote into a placeholder
  // where the drive refused to date it (a left claim the user copied).
  earlierPlaceholderText,
  // An empty file the user dated in the year placeholders are dated in.
  emptyDatedIn2100,
  // A copy of a placeholder that a killed run left, its bytes and (where
  // the user may date it) its time.
  copyOfALeftPlaceholder,
};

// A placeholder as a killed run leaves it: its bytes and its time.
struct LeftPlaceholder {
  std::string bytes;
  timespec modified{};
};

// Moves "there/Item" of `sides` within its drive, killed once the claim of
// its new name is written and synced, and takes that claim's bytes and
// time; then sweeps what the run left. None when no run could be traced.
std::optional<LeftPlaceholder> placeholderLeftBy(const DriveSides& sides) {
  sides.plantItem();
  const std::string claim = sides.elsewhere + "/Item";
  const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
      [&] { return sides.moveWithin(); },
      [&](const SyscallPause::Call& call) {
        return call.number == SYS_fsync && call.result == 0 && call.pathOf(call.arguments[0]) == claim;
      });
  if (!killed.paused) return std::nullopt;
  LeftPlaceholder left{fileText(claim), {}};
  struct stat status {};
  if (::stat(claim.c_str(), &status) != 0) return std::nullopt;
  left.modified = status.st_mtim;
  TransferTemporary::sweep(QByteArray::fromStdString(sides.elsewhere));
  return left;
}

// Makes the item `item` at `path` (a left placeholder's copy after `left`):
// the modification time, in seconds, it must keep wherever it goes, where
// the user could give it one.
std::optional<int64_t> makeKilledItem(KilledItem item, const std::string& path, const LeftPlaceholder& left) {
  constexpr time_t kLongAgo = 1577872800;  // 2020-01-01 10:00 UTC, an even second
  timespec modified{kLongAgo, 0};
  switch (item) {
    case KilledItem::file:
    case KilledItem::folder:
      makeItem(path, item == KilledItem::folder);
      if (item == KilledItem::folder) return std::nullopt;
      break;
    case KilledItem::emptyFile:
      SampleItemTree::writeFile(path, "");
      break;
    case KilledItem::earlierPlaceholderText:
      SampleItemTree::writeFile(path, kEarlierPlaceholderText);
      break;
    case KilledItem::emptyDatedIn2100:
      SampleItemTree::writeFile(path, "");
      modified = {kJuneFirst2100Noon, 0};
      break;
    case KilledItem::copyOfALeftPlaceholder:
      SampleItemTree::writeFile(path, left.bytes);
      modified = left.modified;
      break;
  }
  if (!dateFile(path, modified)) return std::nullopt;
  return int64_t(modified.tv_sec);
}

// The kill table: each transfer onto, off, within or on the drive of
// `sides` of each of `items` (a folder only where the driver renames
// folders), killed right after each call that changes an entry on either
// side, then swept as the next start sweeps the folders moves and copies
// recorded, and as the next trashing on that drive sweeps its Trash. What
// went wrong, one line for each killed run (empty when nothing did): the
// item must stand whole in exactly one place (in two once a copy is in
// place), nothing else under its name or a numbered form of it (no empty
// file that claimed or reserved a name, none taken for the item), nothing
// hidden left, the drive's Trash must list in info/ exactly what files/
// holds, and a file must keep its modification time wherever it stands
// (fusefat stamps a renamed file with the rename's, which the run gives
// back, or the record it keeps tells the sweep) where the user may date
// what she makes (exFAT mounted for everyone lets only root: what arrives
// there is dated at its copy, as `mv` leaves it). A run left alone must
// succeed. Runs as this process's user, who must be the one `sides` was
// made for.
std::string transfersKilledAtAnyCall(const DriveSides& sides, bool renamesFolders,
                                     const std::vector<KilledItem>& items) {
  const ScratchMount& mount = sides.mount;
  const std::string &here = sides.here, &there = sides.there, &elsewhere = sides.elsewhere, &trash = sides.trash;
  SampleItemTree::writeFile(mount.path() + "/probe", "");
  const bool usersTimesKept = dateFile(mount.path() + "/probe", {1577872800, 0});
  fs::remove(mount.path() + "/probe");
  std::optional<LeftPlaceholder> left;
  if (std::find(items.begin(), items.end(), KilledItem::copyOfALeftPlaceholder) != items.end() &&
      !(left = placeholderLeftBy(sides)))
    return "no placeholder could be left by a killed run\n";
  std::string findings;
  for (const auto& t : kTransfers)
    for (const KilledItem item : items) {
      if (item == KilledItem::folder && !renamesFolders) continue;
      const TransferPlaces transferPlaces(t.transfer, here, there, elsewhere, trash);
      const std::string source = transferPlaces.from + "/Item", destination = transferPlaces.to + "/Item";
      std::optional<int64_t> dated;
      const auto plant = [&] {
        for (const std::string& path : {trash, mount.path() + "/last"}) fs::remove_all(path);
        sides.makeEmpty();
        dated = makeKilledItem(item, source, left.value_or(LeftPlaceholder{}));
        SampleItemTree::writeFile(mount.path() + "/last", "last");
        return Shape(source);
      };
      const auto run = [&] {
        const FileOperationOutcome outcome =
            transferItem(t.transfer, QByteArray::fromStdString(source), QByteArray::fromStdString(destination));
        return outcome.succeeded() ? std::string("done") : std::string("failed");
      };
      const auto killPoint = [&](const SyscallPause::Call& call) { return changesEntryBelow(call, sides.dir.path()); };
      const std::string cell = std::string(t.name) + ", item " + std::to_string(int(item));
      // The calls to kill after, counted in a run left alone.
      plant();
      int calls = 0;
      const SyscallPause::Outcome alone = runCountingCalls(run, killPoint, calls);
      if (!alone.failure.empty()) return "cannot trace: " + alone.failure;
      if (alone.output != "done") {
        findings += cell + ", left alone: " + alone.output + "\n";
        continue;
      }
      for (int kill = 1; kill <= calls; ++kill) {
        const std::string killedRun =
            cell + ", killed after call " + std::to_string(kill) + " of " + std::to_string(calls) + ": ";
        const Shape before = plant();
        int seen = 0;
        const SyscallPause::Outcome killed = SyscallPause::runWorkAndKill(
            run, [&](const SyscallPause::Call& call) { return killPoint(call) && ++seen == kill; });
        if (!killed.paused) {
          findings += killedRun + "never reached\n";
          continue;
        }
        const QList<QByteArray> folders = {QByteArray::fromStdString(here), QByteArray::fromStdString(there),
                                           QByteArray::fromStdString(elsewhere)};
        for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
        if (t.transfer == Transfer::trashOn) {
          endOfChild([&] { FreedesktopTrash().trashItem(QByteArray::fromStdString(mount.path() + "/last")); });
        }
        const std::vector<std::string> places = itemNamesIn({here, there, elsewhere, trash + "/files"});
        std::vector<std::string> both = {source, destination};
        std::sort(both.begin(), both.end());
        const bool copy = t.transfer == Transfer::copyOnto;
        if (places != std::vector<std::string>{source} &&
            places != (copy ? both : std::vector<std::string>{destination}))
          findings += killedRun + "the item stands at " + testing::PrintToString(places) + "\n";
        for (const std::string& place : places) {
          if (Shape(place) != before) findings += killedRun + place + " is not the whole item\n";
          const bool timeKept = usersTimesKept || !place.starts_with(mount.path() + "/");
          if (dated && timeKept && keptModificationSeconds(place) != *dated)
            findings += killedRun + place + " is dated " + std::to_string(keptModificationSeconds(place)) + "\n";
        }
        for (const std::string& folder : {here, there, elsewhere, trash + "/files", trash + "/info"})
          if (fs::is_directory(folder) && !hiddenEntriesIn(folder).empty())
            findings += killedRun + folder + " holds " + testing::PrintToString(hiddenEntriesIn(folder)) + "\n";
        if (fs::is_directory(trash + "/files") && listedIn(trash) != namesIn(trash + "/files"))
          findings += killedRun + "the Trash lists " + testing::PrintToString(listedIn(trash)) + "\n";
      }
    }
  return findings;
}

}  // namespace

namespace {

// The kill table on `drive`, with a file, an empty file and a folder.
void expectTransfersKilledAtAnyCallSwept(const Drive& drive) {
  const DriveSides sides(drive.kind, "32m");
  if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
  const std::string findings = transfersKilledAtAnyCall(sides, drive.renamesFolders,
                                                        {KilledItem::file, KilledItem::emptyFile, KilledItem::folder});
  if (findings.starts_with("cannot trace")) GTEST_SKIP() << findings;
  EXPECT_EQ(findings, "");
}

}  // namespace

TEST(DriveWithoutLinks, ATransferKilledAtAnyCallLeavesTheItemWholeOnceAndNothingElseUnderItsNameOnFat) {
  expectTransfersKilledAtAnyCallSwept(kDrives[0]);
}

TEST(DriveWithoutLinks, ATransferKilledAtAnyCallLeavesTheItemWholeOnceAndNothingElseUnderItsNameOnExfat) {
  expectTransfersKilledAtAnyCallSwept(kDrives[1]);
}

namespace {

// The drives placeholders are made on: FAT16 and exFAT as root, who may
// date what she makes, and exFAT root mounted for everyone (exfat-fuse's
// defaults), used by a plain user, who may not: placeholders hold their
// stamp as a text there.
enum class PlaceholderDrive {
  fat16,
  exfat,
  exfatForEveryone
};

// The kill table with an item of the user's that looks like a placeholder
// (`item`): one holding the text an earlier version stamped placeholders
// with, an empty one dated in 2100, or a copy of a placeholder a killed run
// left. A placeholder is known only as the run's own, by the mark its
// record carries: no such item is ever taken for one, removed or refused.
void expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive drive, KilledItem item) {
  constexpr uid_t kNobody = 65534;
  const bool plainUser = drive == PlaceholderDrive::exfatForEveryone;
  if (plainUser && ::getuid() != 0) GTEST_SKIP() << "needs root to mount a drive for everyone";
  const ScratchMount::Kind kind = drive == PlaceholderDrive::fat16 ? ScratchMount::Kind::fatImage
                                                                   : ScratchMount::Kind::exfatImage;
  const DriveSides sides(kind, "32m", plainUser ? std::optional<uid_t>(kNobody) : std::nullopt);
  if (!sides.mount.mounted()) GTEST_SKIP() << sides.mount.why();
  const bool renamesFolders = drive != PlaceholderDrive::fat16;
  const auto table = [&] { return transfersKilledAtAnyCall(sides, renamesFolders, {item}); };
  std::string findings;
  if (plainUser) {
    const ScopedEnvironment home(sides.plainUsersHome());
    findings = runAsUser(kNobody, kNobody, [&] {
      // Its own children are traced and read, which a process that dropped
      // root's rights may do only once it says so.
      ::prctl(PR_SET_DUMPABLE, 1);
      return table();
    });
  } else {
    findings = table();
  }
  if (findings.starts_with("cannot trace")) GTEST_SKIP() << findings;
  EXPECT_EQ(findings, "");
}

}  // namespace

TEST(DriveWithoutLinks, AKilledTransferTakesNoFileHoldingAnEarlierPlaceholdersTextForOneOnFat16) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::fat16, KilledItem::earlierPlaceholderText);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoFileHoldingAnEarlierPlaceholdersTextForOneOnExfat) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::exfat, KilledItem::earlierPlaceholderText);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoFileHoldingAnEarlierPlaceholdersTextForOneOnExfatForEveryone) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::exfatForEveryone, KilledItem::earlierPlaceholderText);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoEmptyFileDatedIn2100ForAPlaceholderOnFat16) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::fat16, KilledItem::emptyDatedIn2100);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoEmptyFileDatedIn2100ForAPlaceholderOnExfat) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::exfat, KilledItem::emptyDatedIn2100);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoCopyOfALeftPlaceholderForItsOwnOnFat16) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::fat16, KilledItem::copyOfALeftPlaceholder);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoCopyOfALeftPlaceholderForItsOwnOnExfat) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::exfat, KilledItem::copyOfALeftPlaceholder);
}

TEST(DriveWithoutLinks, AKilledTransferTakesNoCopyOfALeftPlaceholderForItsOwnOnExfatForEveryone) {
  expectNoFileOfTheUsersTakenForAPlaceholder(PlaceholderDrive::exfatForEveryone, KilledItem::copyOfALeftPlaceholder);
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
      const SyscallPause::Outcome alone = runCountingCalls(run, killPoint, calls);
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
