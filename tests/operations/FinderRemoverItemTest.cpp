/*
 * Checks how FinderRemoverItem judges an item that may not be removable: the set of reasons it
 * finds, the one group they resolve to, and whether root may retry the removal. The first test
 * walks a table of rows, each of which builds real files, flags or mounts in a fresh Sandbox and
 * hands back a path. The path is classified either in the test's own process or in an unprivileged
 * child, and the answer comes back as one line of text to compare with the row's. The remaining
 * tests need no files: they pin down the item without a path, the precedence among reasons, the
 * retry rule and the range of raw values.
 */
#include "operations/FinderRemoverItem.h"

#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include "InodeFlags.h"
#include "OtherDeviceDir.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "operations/RemoveMode.h"
#include "trash/FreedesktopTrash.h"

namespace {

using Reason = FinderRemoverItem::RemoveErrorType;
using Group = FinderRemoverItem::GroupType;
using Reasons = std::set<Reason>;

// Serves as both user and group id when entries are given away. The rows that classify as this
// user count on such entries being the user's own.
constexpr uid_t kNobodyId = 65534;

// Expected and actual groups are compared through these names, so two groups sharing one name
// would make a mismatch pass unseen.
std::string groupName(Group group) {
  switch (group) {
    case Group::ReadOnlyAccess:
      return "ReadOnlyAccess";
    case Group::LockedFiles:
      return "LockedFiles";
    case Group::HardLinkFolder:
      return "HardLinkFolder";
    case Group::NetworkDisk:
      return "NetworkDisk";
    case Group::ReadOnlyNTFSDisk:
      return "ReadOnlyNTFSDisk";
    case Group::ReadOnlyDisk:
      return "ReadOnlyDisk";
    case Group::HaventRightToDelete:
      return "HaventRightToDelete";
    case Group::Unknown:
      return "Unknown";
    case Group::NotRemoved:
      return "NotRemoved";
  }
  return "?";
}

// Reasons by raw value, the group, and whether root may retry with the
// flag off: one line to compare, also across a child process.
std::string verdict(const Reasons& reasons, Group group, bool retried) {
  // The set iterates in ascending order, so equal sets give equal text. No reasons, Group::Unknown
  // and false give "reasons; Unknown; kept".
  std::string text = "reasons";
  for (Reason reason : reasons) text += " " + std::to_string(static_cast<int>(reason));
  return text + "; " + groupName(group) + "; " + (retried ? "retried" : "kept");
}

// Rows for the unprivileged user call this inside the child, so the item is built and questioned
// with that user's rights. Only the finished text has to travel back.
std::string classified(const QByteArray& path) {
  const FinderRemoverItem item(path);
  return verdict(item.errorTypes(), item.removeGroupType(), item.isCanBeRemovedPermanently(false));
}

// A temporary tree that the unprivileged user can walk through, with a
// folder of that user's own beside root's, and whatever flags and mounts a
// case adds, all undone when it goes.
struct Sandbox {
  // Declared first and so destroyed last: the flags and the mount concern entries inside this
  // folder and must be gone before it is.
  TempDir dir;
  std::vector<std::unique_ptr<InodeFlags>> flags;
  std::unique_ptr<ScratchMount> mount;
  OtherDeviceDir otherDevice;

  Sandbox() {
    chmod(dir.path().c_str(), 0755);
    // Stands in as the user's data home, through XDG_DATA_HOME, while a row is classified as that
    // user.
    ownFolder("nobody-home", 0700);
    ownFolder("mine", 0755);
  }
  ~Sandbox() {
    flags.clear();  // locked entries would outlive the temporary folder
    // The mount point lies inside the temporary folder, so it is released before the folder's own
    // destructor runs.
    mount.reset();
  }
  std::string file(const std::string& relative) const { return dir.file(relative); }
  void ownFolder(const std::string& relative, mode_t mode) const {
    dir.makeDir(relative);
    chown(file(relative).c_str(), kNobodyId, kNobodyId);
    chmod(file(relative).c_str(), mode);
  }
  // The InodeFlags object is stored before its result is known, so the destructor handles it
  // either way. False tells the case to skip.
  bool lock(const std::string& relative, int flag) {
    flags.push_back(std::make_unique<InodeFlags>(file(relative), flag));
    return flags.back()->set();
  }
};

// The path of the item to classify, or why the case cannot run here.
struct Prepared {
  // A case fills one of the two fields and leaves the other empty. The test loop looks at skip
  // alone to decide whether to run the row.
  std::string path;
  std::string skip;
};

struct ClassificationCase {
  const char* name;
  // Affects the classification only: prepare runs in the test's own process for every row.
  bool asNobody;
  std::function<Prepared(Sandbox&)> prepare;
  Reasons reasons;
  Group group;
  // The expected answer of isCanBeRemovedPermanently with its flag off.
  bool retried;
};

const char* const kNoFlags = "the temporary folder's file system keeps no immutable or append-only flags";

Prepared lockedFile(Sandbox& box, int flag) {
  // The content has to be written before the flag is set, since an immutable file refuses writing.
  box.dir.writeFile("locked.txt", 3);
  if (!box.lock("locked.txt", flag)) return {"", kNoFlags};
  return {box.file("locked.txt"), ""};
}

// Builds the same tree for three rows, and relative picks the entry to judge: the file, its
// folder, or a link to that folder.
Prepared inReadOnlyFolder(Sandbox& box, const std::string& relative) {
  box.ownFolder("mine/ro", 0755);
  box.dir.writeFile("mine/ro/a.txt", 3);
  std::filesystem::create_directory_symlink("ro", box.file("mine/to-ro"));
  // The folder belongs to the unprivileged user, so the missing write bit is the obstacle, not
  // ownership. Its own parent stays writable, which is why the row for the folder itself expects
  // no HaventRightToDelete.
  chmod(box.file("mine/ro").c_str(), 0555);
  return {box.file(relative), ""};
}

// Root's folder open to all with the sticky bit, holding one of root's
// files, one of the unprivileged user's and root's dangling link.
Prepared inStickyFolder(Sandbox& box, const std::string& relative) {
  box.dir.makeDir("shared");
  // With the sticky bit, write access to the folder is not enough: an unprivileged user may remove
  // an entry only when owning it or the folder. That separates theirs.txt from own.txt.
  chmod(box.file("shared").c_str(), 01777);
  box.dir.writeFile("shared/theirs.txt", 3);
  box.dir.writeFile("shared/own.txt", 3);
  chown(box.file("shared/own.txt").c_str(), kNobodyId, kNobodyId);
  // The target is never created, so a check that follows links would take this entry for a missing
  // one. Its row expects the same reason as theirs.txt, while gone.txt, which is really absent,
  // gives none.
  std::filesystem::create_symlink("nowhere", box.file("shared/dangling"));
  return {box.file(relative), ""};
}

Prepared onReadOnlyTmpfs(Sandbox& box) {
  box.mount = std::make_unique<ScratchMount>(box.dir.path(), "1m");
  if (!box.mount->mounted()) return {"", "mounting a tmpfs needs root"};
  const std::string file = box.mount->path() + "/a.txt";
  // writeFile takes a path relative to the temporary folder, so that prefix and its slash are cut
  // off: with the folder at /tmp/x and the mount at /tmp/x/m, "m/a.txt" remains. The file must
  // exist before the remount below, after which nothing can be created.
  box.dir.writeFile(file.substr(box.dir.path().size() + 1), 3);
  // A remount takes the whole set of flags, so those meant to hold afterwards are named along with
  // read-only.
  if (mount(nullptr, box.mount->path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
    return {"", "the tmpfs cannot be made read-only"};
  }
  return {file, ""};
}

// A second file system whose trash folder someone planted as a link: no
// trash can be found or made for it.
Prepared onMountWithPlantedTrash(Sandbox& box) {
  box.mount = std::make_unique<ScratchMount>(box.dir.path(), "1m");
  if (!box.mount->mounted()) return {"", "mounting a tmpfs needs root"};
  box.dir.makeDir("elsewhere");
  const std::string top = box.mount->path();
  // The link takes the per-user name that the freedesktop trash rules give a mount's trash, such
  // as .Trash-0 for root. The id is that of the test process, which fits because this row is not
  // classified as the unprivileged user.
  std::filesystem::create_directory_symlink(box.file("elsewhere"), top + "/.Trash-" + std::to_string(getuid()));
  box.dir.writeFile(top.substr(box.dir.path().size() + 1) + "/a.txt", 3);
  return {top + "/a.txt", ""};
}

Prepared onOtherDevice(Sandbox& box) {
  if (!box.otherDevice.differsFrom(box.dir.path())) return {"", "no second file system here"};
  const std::string file = box.otherDevice.file("a.txt");
  // Opened directly because writeFile works below the temporary folder, and this file lies outside
  // it.
  FILE* out = fopen(file.c_str(), "w");
  if (out) fclose(out);
  return {file, ""};
}

using R = Reason;

// Each group is what the row's reasons resolve to together, not a reason's direct counterpart:
// DiskHasntTrash alone, for instance, ends up as ReadOnlyAccess.
const ClassificationCase kClassificationCases[] = {
    {"immutable file", false, [](Sandbox& box) { return lockedFile(box, FS_IMMUTABLE_FL); }, {R::FileLocked}, Group::LockedFiles, true},
    {"append-only file", false, [](Sandbox& box) { return lockedFile(box, FS_APPEND_FL); }, {R::FileLocked}, Group::LockedFiles, true},
    {"file in an immutable folder", false, [](Sandbox& box) -> Prepared {
       // The file goes in first, as an immutable folder accepts no new entries. The file itself
       // carries no flag, so its reasons all come from the folder and FileLocked is not among
       // them.
       box.dir.writeFile("frozen/a.txt", 3);
       if (!box.lock("frozen", FS_IMMUTABLE_FL)) return {"", kNoFlags};
       return {box.file("frozen/a.txt"), ""};
     },
     {R::ParentFolderHasReadOnlyAccess, R::ParentFolderLocked, R::HaventRightToDelete},
     Group::LockedFiles,
     true},
    {"file in a read-only folder", true, [](Sandbox& box) { return inReadOnlyFolder(box, "mine/ro/a.txt"); }, {R::ParentFolderHasReadOnlyAccess, R::HaventRightToDelete}, Group::ReadOnlyAccess, true},
    {"read-only folder", true, [](Sandbox& box) { return inReadOnlyFolder(box, "mine/ro"); }, {R::FolderHasReadOnlyAccess}, Group::ReadOnlyAccess, true},
    {"link to a read-only folder takes the folder's answer", true, [](Sandbox& box) { return inReadOnlyFolder(box, "mine/to-ro"); }, {R::FolderHasReadOnlyAccess}, Group::ReadOnlyAccess, true},
    {"another owner's file in a sticky folder", true, [](Sandbox& box) { return inStickyFolder(box, "shared/theirs.txt"); }, {R::HaventRightToDelete}, Group::HaventRightToDelete, true},
    {"own file in a sticky folder", true, [](Sandbox& box) { return inStickyFolder(box, "shared/own.txt"); }, {}, Group::Unknown, false},
    {"another owner's dangling link in a sticky folder exists", true, [](Sandbox& box) { return inStickyFolder(box, "shared/dangling"); }, {R::HaventRightToDelete}, Group::HaventRightToDelete, true},
    {"missing item in a sticky folder", true, [](Sandbox& box) { return inStickyFolder(box, "shared/gone.txt"); }, {}, Group::Unknown, false},
    {"file on a read-only tmpfs", false, onReadOnlyTmpfs, {R::ParentFolderHasReadOnlyAccess, R::DiskHasntTrash, R::ReadOnlyDisk, R::HaventRightToDelete}, Group::ReadOnlyDisk, false},
    {"file on a mount whose trash is a planted link", false, onMountWithPlantedTrash, {R::DiskHasntTrash}, Group::ReadOnlyAccess, true},
    {"file on another file system, which gets a trash of its own", false, onOtherDevice, {}, Group::Unknown, false},
    {"plain folder", false, [](Sandbox& box) -> Prepared {
       box.dir.makeDir("plain");
       return {box.file("plain"), ""};
     },
     {},
     Group::Unknown,
     false},
};

}  // namespace

TEST(FinderRemoverItemClassification, RealFixturesGiveTheirReasonsGroupAndRetry) {
  for (const ClassificationCase& row : kClassificationCases) {
    SCOPED_TRACE(row.name);
    // A box for each row, destroyed at the end of the pass, keeps one row's flags and mounts away
    // from the next.
    Sandbox box;
    const Prepared prepared = row.prepare(box);
    if (!prepared.skip.empty()) {
      // GTEST_SKIP would return from the whole test and drop the rows that follow, so a row that
      // cannot run is only printed and passed over.
      std::cout << "[  SKIPPED ] " << row.name << ": " << prepared.skip << "\n";
      continue;
    }
    const QByteArray path = QByteArray::fromStdString(prepared.path);
    // The unprivileged user's home trash is on the temporary folder's
    // device, as a user's is on their home's.
    const QByteArray home = QByteArray::fromStdString(box.file("nobody-home"));
    const std::string answer = row.asNobody ? runUnprivileged([&] {
      // Set in the child, so the test process keeps its own environment for later rows.
      qputenv("XDG_DATA_HOME", home);
      return classified(path);
    })
                                            : classified(path);
    EXPECT_EQ(answer, verdict(row.reasons, row.group, row.retried));
    // True only for a file on the second file system. Without the check for an empty path the
    // prefix would be "/" and match every absolute path.
    if (!box.otherDevice.path().empty() && prepared.path.rfind(box.otherDevice.path() + "/", 0) == 0) {
      EXPECT_TRUE(FreedesktopTrash().trashFolderFor(path, false).has_value()) << "the lookup made the trash";
    }
  }
}

// An item without a path contains the empty set of reasons but no actual reason, and with the flag
// on it may still be retried.
TEST(FinderRemoverItemClassification, NoPathGivesNoReasons) {
  const FinderRemoverItem item(std::nullopt);
  EXPECT_EQ(verdict(item.errorTypes(), item.removeGroupType(), item.isCanBeRemovedPermanently(false)),
            "reasons; Unknown; kept");
  EXPECT_TRUE(item.isCanBeRemovedPermanently(true));
  EXPECT_TRUE(item.containsAllErrorTypes({}));
  EXPECT_FALSE(item.containsAllErrorTypes({R::FileLocked}));
}

// From strongest to weakest, the sets show this order: read-only disk, network disk, hard-linked
// folder, locks, read-only access or no trash, no right to delete. ReadOnlyNTFSDisk only refines
// ReadOnlyDisk, so on its own it gives Unknown.
TEST(FinderRemoverItemClassification, ReasonSetsResolveToOneGroup) {
  const std::pair<Reasons, Group> cases[] = {
      {{}, Group::Unknown},
      {{R::FileLocked, R::ParentFolderHasReadOnlyAccess, R::HaventRightToDelete}, Group::LockedFiles},
      {{R::ParentFolderLocked, R::FolderHasReadOnlyAccess}, Group::LockedFiles},
      {{R::ReadOnlyDisk, R::ReadOnlyNTFSDisk, R::FileLocked}, Group::ReadOnlyNTFSDisk},
      {{R::ReadOnlyDisk, R::DiskHasntTrash, R::RemoteDisk}, Group::ReadOnlyDisk},
      {{R::ReadOnlyNTFSDisk}, Group::Unknown},
      {{R::RemoteDisk, R::FileLocked, R::FolderWithHardLink}, Group::NetworkDisk},
      {{R::FolderWithHardLink, R::ParentFolderLocked}, Group::HardLinkFolder},
      {{R::DiskHasntTrash, R::HaventRightToDelete}, Group::ReadOnlyAccess},
      {{R::FolderHasReadOnlyAccess}, Group::ReadOnlyAccess},
      {{R::ParentFolderHasReadOnlyAccess, R::HaventRightToDelete}, Group::ReadOnlyAccess},
      {{R::HaventRightToDelete}, Group::HaventRightToDelete},
  };
  for (const auto& [reasons, group] : cases) {
    EXPECT_EQ(groupName(FinderRemoverItem::resolveGroupType(reasons)), groupName(group))
        << verdict(reasons, group, false);
  }
}

// The flag widens the retry to hard-linked folders, network disks and unknown causes. Read-only
// disks and NotRemoved stay refused with it on.
TEST(FinderRemoverItemClassification, RootRetriesByGroupAndFlag) {
  // group, retried with the flag off, retried with it on
  const std::tuple<Group, bool, bool> cases[] = {
      {Group::ReadOnlyAccess, true, true},
      {Group::LockedFiles, true, true},
      {Group::HaventRightToDelete, true, true},
      {Group::HardLinkFolder, false, true},
      {Group::NetworkDisk, false, true},
      {Group::Unknown, false, true},
      {Group::ReadOnlyNTFSDisk, false, false},
      {Group::ReadOnlyDisk, false, false},
      {Group::NotRemoved, false, false},
  };
  for (const auto& [group, withoutFlag, withFlag] : cases) {
    SCOPED_TRACE(groupName(group));
    FinderRemoverItem item(std::nullopt);
    // Setting the group directly lets each one be tried without a disk or file that would cause
    // it.
    item.setRemoveGroupType(group);
    EXPECT_EQ(item.isCanBeRemovedPermanently(false), withoutFlag);
    EXPECT_EQ(item.isCanBeRemovedPermanently(true), withFlag);
  }
}

// Reasons run from 0 to 9, so 10 and -1 lie just outside at either end and must give nothing
// rather than an invalid enum value.
TEST(FinderRemoverItemClassification, RawValuesOutsideTheirRangeNameNothing) {
  EXPECT_EQ(FinderRemoverItem::removeErrorTypeFromRaw(0), R::ParentFolderHasReadOnlyAccess);
  EXPECT_EQ(FinderRemoverItem::removeErrorTypeFromRaw(9), R::HaventRightToDelete);
  EXPECT_EQ(FinderRemoverItem::removeErrorTypeFromRaw(10), std::nullopt);
  EXPECT_EQ(FinderRemoverItem::removeErrorTypeFromRaw(-1), std::nullopt);
  EXPECT_EQ(RemoveModes::fromRawValue(1), RemoveMode::permanently);
  EXPECT_EQ(RemoveModes::fromRawValue(2), std::nullopt);
}
