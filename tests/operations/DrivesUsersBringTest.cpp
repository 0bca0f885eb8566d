#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KilledMoveSteps.h"
#include "PerformerFixture.h"
#include "ScopedEnvironment.h"
#include "ScratchMount.h"
#include "SideBySidePoints.h"
#include "SparseFile.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "transfer/ItemMover.h"
#include "transfer/TransferTemporary.h"
#include "trash/FreedesktopTrash.h"

namespace fs = std::filesystem;

// Moves, copies and the Trash on the drives users bring: FAT16, FAT32,
// exFAT, and a FAT and an exFAT drive root mounted for every user (its
// entries all shown as root's), used by a plain user. exfat-fuse mounts
// for every user when root mounts, with the kernel checking rights
// (default_permissions): there only an entry's owner, root, may set its
// times, which the user's own entries cannot be given. Each action on each kind of item
// is set beside what `mv`, `cp -r` and `trash-put` do with the same items
// on the same drive, as the same user: the items arrive whole, the source
// goes (but for a copy), nothing hidden stays anywhere, and a row that
// differs from the tool's says why.

namespace {

struct DriveRow {
  const char* name;
  ScratchMount::Kind kind;
  const char* size;
  // Whether its driver renames a folder with what it holds: fusefat finds
  // a renamed folder empty, so a folder is refused there whole, where the
  // tools, which make every entry in place, put it.
  bool renamesFolders;
  // Whether a plain user works on it: root's drive, mounted for everyone.
  bool plainUser;
};
const DriveRow kDriveRows[] = {
    {"FAT16", ScratchMount::Kind::fatImage, "32m", false, false},
    {"FAT32", ScratchMount::Kind::fat32Image, "64m", false, false},
    {"exFAT", ScratchMount::Kind::exfatImage, "32m", true, false},
    {"FAT for everyone, a plain user's", ScratchMount::Kind::fatImageForEveryone, "32m", false, true},
    {"exFAT for everyone, a plain user's", ScratchMount::Kind::exfatImage, "32m", true, true},
};

enum class Action {
  moveOn,
  moveOff,
  moveWithin,  // from one folder of the drive to another
  copyOn,
  trash
};
const struct {
  Action action;
  const char* name;
} kActions[] = {{Action::moveOn, "move on"},
                {Action::moveOff, "move off"},
                {Action::moveWithin, "move within"},
                {Action::copyOn, "copy on"},
                {Action::trash, "the Trash"}};

// What the items of a cell are. A kind of its own (a file dated in the
// future, say) takes a place here, in plantItems and, where it differs from
// the tools, in the expectations.
enum class ItemKind {
  plainFile,
  fileWithHoles,
  linksInAFolder,  // a folder holding two names of one file, and another file
  linksChosenApart  // two names of one file, chosen as two items
};
const struct {
  ItemKind kind;
  const char* name;
} kItemKinds[] = {{ItemKind::plainFile, "a file"},
                  {ItemKind::fileWithHoles, "a file with holes"},
                  {ItemKind::linksInAFolder, "a folder holding two links of one file"},
                  {ItemKind::linksChosenApart, "two links of one file"}};

bool holdsLinks(ItemKind kind) { return kind == ItemKind::linksInAFolder || kind == ItemKind::linksChosenApart; }
bool ontoDrive(Action action) { return action == Action::moveOn || action == Action::copyOn; }
// Links can only come from a disk that has them.
bool applies(Action action, ItemKind kind) { return !holdsLinks(kind) || ontoDrive(action); }

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 3 MiB with 4 KiB of data at its start and 8 KiB in its middle.
constexpr off_t kHoledSize = off_t{3} << 20;
const std::vector<SparseFile::Range> kHoledData = {{0, 4096}, {off_t{2} << 20, 8192}};

// Makes the items of `kind` in `folder`: their paths. A drive that cannot
// be given a file's length without its data gets the file's zeros written.
std::vector<std::string> plantItems(ItemKind kind, const std::string& folder) {
  switch (kind) {
    case ItemKind::plainFile:
      writeBytes(folder + "/Item", "the item's bytes");
      return {folder + "/Item"};
    case ItemKind::fileWithHoles:
      if (!SparseFile::make(folder + "/Item", kHoledSize, kHoledData)) {
        fs::remove(folder + "/Item");
        const std::string model = folder + "/../model";
        SparseFile::make(model, kHoledSize, kHoledData);
        writeBytes(folder + "/Item", fileBytes(model));
        fs::remove(model);
      }
      return {folder + "/Item"};
    case ItemKind::linksInAFolder:
      fs::create_directory(folder + "/Item");
      writeBytes(folder + "/Item/a", "one file, two names");
      fs::create_hard_link(folder + "/Item/a", folder + "/Item/b");
      writeBytes(folder + "/Item/c", "a file of its own");
      return {folder + "/Item"};
    case ItemKind::linksChosenApart:
      writeBytes(folder + "/a", "one file, two names");
      fs::create_hard_link(folder + "/a", folder + "/b");
      return {folder + "/a", folder + "/b"};
  }
  return {};
}

// Every entry below `folder` by its path: "/" for a folder, a file's bytes.
std::map<std::string, std::string> entriesBelow(const std::string& folder) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string path = fs::relative(it->path(), folder).string();
    entries[path] = it->is_directory() ? "/" : fileBytes(it->path().string());
  }
  return entries;
}

// The entries of ours (".trevant-...") anywhere below the folders.
std::string hiddenBelow(const std::vector<std::string>& folders) {
  std::string found;
  std::error_code error;
  for (const std::string& folder : folders)
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      if (it->path().filename().string().starts_with(".trevant-")) found += " " + it->path().string();
  return found.empty() ? "nothing hidden" : "hidden:" + found;
}

// The folders of one side (ours, or the tool's) of a cell.
struct Side {
  std::string source, destination;
};

// The drive's Trash for this user.
std::string trashOf(const std::string& drive) { return drive + "/.Trash-" + std::to_string(::geteuid()); }

// Runs the application's performer of `action` on `items`, into
// `destination`: "done", "done, warned" when a row has a warning, or
// "refused".
std::string runOurs(Action action, const std::vector<std::string>& paths, const std::string& destination) {
  std::vector<QByteArray> sources;
  for (const std::string& path : paths) sources.push_back(QByteArray::fromStdString(path));
  const auto items = operationItems(sources);
  const QByteArray to = QByteArray::fromStdString(destination);
  std::shared_ptr<OperationPerformer> performer;
  if (action == Action::trash)
    performer = RemovePerformer::create(FreedesktopTrash().homeTrash(), quickTimings());
  else if (action == Action::copyOn)
    performer = CopyPerformer::create(to, quickTimings());
  else
    performer = MovePerformer::create(to, quickTimings());
  auto listener = std::make_shared<RecordingPerformerListener>();
  if (!performUntilComplete(*performer, items, listener, 120000)) return "never ended";
  bool warned = false;
  for (const auto& item : items) {
    if (!item->state().isSuccess()) return "refused";
    warned = warned || item->state().warning();
  }
  return warned ? "done, warned" : "done";
}

// What the user's tool does: `mv`, `cp -r` or `trash-put`, where they do
// it. `mv` refuses the second name of a linked file on a drive without
// links (it tries to link it there), leaving it in the source; `mv` and
// `cp -r` refuse a file with holes onto fusefat (they give the copy its
// length first, which fusefat refuses). There the user copies the bytes
// whole, `cp -r --sparse=never`, and removes the source for a move.
// "done", "refused", or "not installed".
std::string runTool(Action action, ItemKind kind, const std::vector<std::string>& paths,
                    const std::string& destination) {
  const QString copy = QStringLiteral("cp -r --sparse=never -- \"$@\" \"$DEST\"");
  QString script;
  switch (action) {
    case Action::copyOn:
      script = copy;
      break;
    case Action::trash:
      script = QStringLiteral("command -v trash-put >/dev/null || exit 127; trash-put -- \"$@\"");
      break;
    case Action::moveOn:
    case Action::moveOff:
    case Action::moveWithin:
      script = kind == ItemKind::plainFile || action == Action::moveWithin ? QStringLiteral("mv -- \"$@\" \"$DEST\"")
                                                                           : copy + QStringLiteral(" && rm -r -- \"$@\"");
      break;
  }
  QStringList arguments = {QStringLiteral("-c"), script, QStringLiteral("tool")};
  for (const std::string& path : paths) arguments << QString::fromStdString(path);
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DEST"), QString::fromStdString(destination + "/"));
  tool.setProcessEnvironment(environment);
  tool.start(QStringLiteral("/bin/bash"), arguments);
  if (!tool.waitForFinished(120000)) return "never ended";
  if (tool.exitCode() == 127) return "not installed";
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0 ? "done" : "refused";
}

// Where the items of a cell stand after one side's run.
std::string whereItStands(const std::map<std::string, std::string>& before, const Side& side, Action action,
                          const std::string& drive, size_t items) {
  const std::string arrivedIn = action == Action::trash ? trashOf(drive) + "/files" : side.destination;
  const auto arrived = entriesBelow(arrivedIn);
  std::string where = arrived == before ? "arrived whole" : arrived.empty() ? "nothing arrived"
                                                                            : "arrived in part";
  if (action == Action::trash && arrived == before && entriesBelow(trashOf(drive) + "/info").size() != items)
    where += " but unlisted";
  const auto left = entriesBelow(side.source);
  where += left == before ? ", source whole" : left.empty() ? ", source gone"
                                                            : ", source in part";
  return where;
}

// Makes the folders of both sides anew, empty, and the drive's Trash empty.
void freshFolders(const std::vector<Side>& sides, const std::string& drive) {
  for (const Side& side : sides)
    for (const std::string& folder : {side.source, side.destination}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
  fs::remove_all(trashOf(drive));
}

// One line for each side of each cell of the drive at `drive` (with
// `offDrive`, a folder beside it on another disk), run by this process's
// user: "<action>, <items>: ours <result>, <where>, <hidden>" and the same
// for "tool".
std::string driveRow(const std::string& drive, const std::string& offDrive) {
  std::string lines;
  for (const auto& a : kActions)
    for (const auto& k : kItemKinds) {
      if (!applies(a.action, k.kind)) continue;
      const std::string cell = std::string(a.name) + ", " + k.name + ": ";
      std::vector<Side> sides;
      for (const char* who : {"ours", "tool"}) {
        const std::string on = drive + "/" + who, off = offDrive + "/" + who;
        sides.push_back(ontoDrive(a.action)              ? Side{off + "/source", on + "/destination"}
                        : a.action == Action::moveWithin ? Side{on + "/source", on + "/destination"}
                                                         : Side{on + "/source", off + "/destination"});
      }
      freshFolders(sides, drive);
      std::vector<std::vector<std::string>> items;
      for (const Side& side : sides) items.push_back(plantItems(k.kind, side.source));
      const auto before = entriesBelow(sides[0].source);
      const std::string ours = runOurs(a.action, items[0], sides[0].destination);
      lines += cell + "ours " + ours + ", " + whereItStands(before, sides[0], a.action, drive, items[0].size()) + ", " +
               hiddenBelow({drive, offDrive}) + "\n";
      fs::remove_all(trashOf(drive));
      const std::string tool = runTool(a.action, k.kind, items[1], sides[1].destination);
      lines += cell + "tool " + tool;
      if (tool != "not installed") lines += ", " + whereItStands(before, sides[1], a.action, drive, items[1].size());
      lines += "\n";
    }
  return lines;
}

// What a cell's side should say: every action works as the tool's does,
// the second name of a linked file inside an item arriving as a copy of its
// own with a warning on the row (two names chosen as two items arrive as
// two files, as asked), but for a folder onto fusefat, which is refused
// whole (a folder renamed there loses what it holds, and ours are made
// hidden and renamed into place).
std::string expectedLine(const DriveRow& row, Action action, ItemKind kind, bool ours) {
  const bool refusedFolder = ours && kind == ItemKind::linksInAFolder && !row.renamesFolders;
  if (refusedFolder) return "refused, nothing arrived, source whole, nothing hidden";
  std::string line = ours && kind == ItemKind::linksInAFolder ? "done, warned" : "done";
  line += action == Action::copyOn ? ", arrived whole, source whole" : ", arrived whole, source gone";
  return ours ? line + ", nothing hidden" : line;
}

std::string expectedRow(const DriveRow& row) {
  std::string lines;
  for (const auto& a : kActions)
    for (const auto& k : kItemKinds) {
      if (!applies(a.action, k.kind)) continue;
      const std::string cell = std::string(a.name) + ", " + k.name + ": ";
      lines += cell + "ours " + expectedLine(row, a.action, k.kind, true) + "\n";
      lines += cell + "tool " + expectedLine(row, a.action, k.kind, false) + "\n";
    }
  return lines;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The variables that hand the plain user's run its drive and the folder
// beside it.
constexpr const char* kDriveVariable = "TREVANT_TEST_BROUGHT_DRIVE";
constexpr const char* kOffDriveVariable = "TREVANT_TEST_BESIDE_DRIVE";

std::string driveRowOfTheVariables() { return driveRow(std::getenv(kDriveVariable), std::getenv(kOffDriveVariable)); }

// A drive of `row` in `dir`, with a folder beside it on the temporary
// folder's disk, which the plain user owns; the user's home and
// configuration there too, as a session of theirs has them.
struct BroughtDrive {
  ScratchMount mount;
  std::string offDrive;

  BroughtDrive(const TempDir& dir, const DriveRow& row)
      : mount(dir.path(), row.size, row.kind), offDrive(dir.path() + "/beside") {
    ::chmod(dir.path().c_str(), 0755);
    for (const char* folder : {"/beside", "/home", "/home/.local/share", "/home/.config"})
      fs::create_directories(dir.path() + folder);
    if (!row.plainUser) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() + "/home"))
      ::lchown(entry.path().c_str(), kNobodyUid, kNobodyUid);
    for (const char* folder : {"/beside", "/home"}) ::lchown((dir.path() + folder).c_str(), kNobodyUid, kNobodyUid);
  }

  static constexpr uid_t kNobodyUid = 65534;
};

// Runs `work` as the row's user: here, or as a plain user in a program of
// their own, with the drive, the folder beside it and their own home in
// the environment. Answers what `work` answered.
std::string asTheRowsUser(const DriveRow& row, const TempDir& dir, const BroughtDrive& drive,
                          std::string (*work)()) {
  const std::map<std::string, std::string> variables = {
      {kDriveVariable, drive.mount.path()},
      {kOffDriveVariable, drive.offDrive},
      {"HOME", dir.path() + "/home"},
      {"XDG_DATA_HOME", dir.path() + "/home/.local/share"},
      {"XDG_CONFIG_HOME", dir.path() + "/home/.config"}};
  std::map<std::string, std::string> set;
  for (const auto& [name, value] : variables)
    if (row.plainUser || name.starts_with("TREVANT_")) set[name] = value;
  const ScopedEnvironment environment(set);
  return row.plainUser ? runUnprivilegedInNewProcess(work) : work();
}

}  // namespace

// The table: each drive × move on, move off, move within, copy on and the
// Trash × a file, a file with holes (fusefat reports no size for FAT32,
// which is no lack of room), a folder holding two links of one file and two
// links chosen as two items (the drives keep no links, so the second name
// arrives as a copy of its own, and the row says so), beside `mv`, `cp -r`
// and `trash-put`. On the drives mounted for everyone every entry shows
// root as its owner, the user's own included; on exFAT there, the user may
// not date what she makes, so what arrives there is dated at its copy, as
// `mv` and `cp -r` leave it.
TEST(DrivesUsersBring, EveryActionWorksAsTheUsersToolsDo) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to mount the drives";
  // The rows run side by side, each with its own drive.
  SideBySidePoints::run(static_cast<int>(std::size(kDriveRows)), [](int point) {
    const DriveRow& row = kDriveRows[point - 1];
    SCOPED_TRACE(row.name);
    TempDir dir;
    const BroughtDrive drive(dir, row);
    if (!drive.mount.mounted()) GTEST_SKIP() << drive.mount.why();
    const std::vector<std::string> said = linesOf(asTheRowsUser(row, dir, drive, driveRowOfTheVariables));
    const std::vector<std::string> expected = linesOf(expectedRow(row));
    ASSERT_EQ(said.size(), expected.size()) << testing::PrintToString(said);
    for (size_t line = 0; line < said.size(); ++line) {
      if (said[line].ends_with("tool not installed")) continue;
      EXPECT_EQ(said[line], expected[line]);
    }
  });
}

namespace {

// Moves "Item" off the drive and onto it, killed after each step of the
// move, then sweeps both folders as the next start does: one line per
// direction and step saying where the whole item stands and what is left
// hidden.
std::string movesKilledAndSwept() {
  const std::string drive = std::getenv(kDriveVariable), offDrive = std::getenv(kOffDriveVariable);
  const std::string there = drive + "/there", here = offDrive + "/here";
  const std::map<std::string, std::string> whole = {{"Item", "the item's bytes"}};
  std::string lines;
  for (const bool off : {true, false})
    for (const KilledMoveStep& step : kKilledMoveSteps) {
      for (const std::string& folder : {there, here}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
      }
      const std::string from = off ? there : here, to = off ? here : there;
      writeBytes(from + "/Item", "the item's bytes");
      const pid_t child = ::fork();
      if (child == 0) {
        ItemMover::moveItem(QByteArray::fromStdString(from + "/Item"), QByteArray::fromStdString(to + "/Item"),
                            [&](ItemMover::Step done, const QByteArray&) {
                              if (done == step.killedAfter) ::raise(SIGKILL);
                            });
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      const QList<QByteArray> folders = {QByteArray::fromStdString(there), QByteArray::fromStdString(here)};
      for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
      const auto atSource = entriesBelow(from), atDestination = entriesBelow(to);
      lines += std::string(off ? "off" : "on") + ", step " + std::to_string(int(step.killedAfter)) +
               (WIFSIGNALED(status) ? ", killed" : ", not killed") +
               (atSource == whole && atDestination.empty()   ? ", at its source"
                : atDestination == whole && atSource.empty() ? ", at its destination"
                                                             : ", not whole once") +
               ", " + hiddenBelow({drive, offDrive}) + "\n";
    }
  return lines;
}

}  // namespace

// A plain user's move off and onto the FAT and the exFAT drive root
// mounted for everyone, killed after any of its steps: once the next start
// swept both folders, the whole item stands once, at its source or at its
// destination, and nothing the move made is left on either side, though
// every entry on the drive shows root as its owner (and on exFAT, none of
// the names a move holds there could be dated).
TEST(DrivesUsersBring, AKilledMoveOnADriveMountedForEveryoneLeavesNothingOnceSwept) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to mount the drive";
  for (const DriveRow& row : kDriveRows) {
    if (!row.plainUser) continue;
    SCOPED_TRACE(row.name);
    TempDir dir;
    const BroughtDrive drive(dir, row);
    if (!drive.mount.mounted()) GTEST_SKIP() << drive.mount.why();
    std::string expected;
    for (const char* direction : {"off", "on"})
      for (const KilledMoveStep& step : kKilledMoveSteps)
        expected += std::string(direction) + ", step " + std::to_string(int(step.killedAfter)) + ", killed" +
                    (step.sourceStays ? ", at its source" : ", at its destination") + ", nothing hidden\n";
    EXPECT_EQ(asTheRowsUser(row, dir, drive, movesKilledAndSwept), expected);
  }
}
