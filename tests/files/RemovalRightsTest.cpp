// Who may take an entry out of a folder is one rule, read two ways: root,
// judging for another user from the folder's access list or its permission
// bits, answers as the kernel answers that user's own process, and as the
// kernel then lets her list the folder and remove the entry; the one
// difference is a folder of hers, which she may open to herself by
// changing its mode.
#include <gtest/gtest.h>
#include <linux/fs.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "AccessListSetting.h"
#include "InodeFlags.h"
#include "SampleItemTree.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "files/RemovalRights.h"

namespace removal_rights {

constexpr uid_t kHer = 64980;
constexpr gid_t kHerGroup = 64980;
constexpr uid_t kHim = 64981;
constexpr gid_t kHisGroup = 64981;

// What a user may do with a folder and its entry: take the entry out, and
// list the folder and take entries out of it (empty it).
struct Judgement {
  bool removes;
  bool empties;
};

struct Case {
  const char* name;
  uid_t folderOwner;
  gid_t folderGroup;
  mode_t folderMode;
  uid_t entryOwner;
  int folderFlags;  // FS_*_FL
  int entryFlags;
  // The folder's access list, as setfacl -m takes it; none when null.
  const char* accessList;
  bool readOnlyMount;  // the folder mounted read-only on itself
  Judgement root;  // root's judgement for her
  Judgement kernel;  // her own process's judgement, and what she can do
};

constexpr Judgement kBoth{true, true};
constexpr Judgement kNeither{false, false};
// The folder lets her take entries out, yet not list it.
constexpr Judgement kUnlisted{true, false};
// The folder lets her empty it, yet not take this entry out.
constexpr Judgement kNotThisEntry{false, true};

constexpr Case kCases[] = {
    {"her folder, his entry", kHer, kHerGroup, 0755, kHim, 0, 0, nullptr, false, kBoth, kBoth},
    {"his folder, her entry", kHim, kHisGroup, 0755, kHer, 0, 0, nullptr, false, kNeither, kNeither},
    {"his folder her group may write", kHim, kHerGroup, 0775, kHim, 0, 0, nullptr, false, kBoth, kBoth},
    {"his folder anyone may write", kHim, kHisGroup, 0777, kHim, 0, 0, nullptr, false, kBoth, kBoth},
    {"his folder anyone may write but not list", kHim, kHisGroup, 0733, kHim, 0, 0, nullptr, false, kUnlisted,
     kUnlisted},
    {"his folder her group may not write though others may", kHim, kHerGroup, 0757, kHim, 0, 0, nullptr, false,
     kNeither, kNeither},
    {"his sticky folder, his entry", kHim, kHisGroup, 01777, kHim, 0, 0, nullptr, false, kNotThisEntry,
     kNotThisEntry},
    {"his sticky folder, her entry", kHim, kHisGroup, 01777, kHer, 0, 0, nullptr, false, kBoth, kBoth},
    {"her sticky folder, his entry", kHer, kHerGroup, 01755, kHim, 0, 0, nullptr, false, kBoth, kBoth},
    {"her folder closed to her", kHer, kHerGroup, 0555, kHim, 0, 0, nullptr, false, kBoth, kNeither},
    {"his open folder, an immutable entry", kHim, kHisGroup, 0777, kHer, 0, FS_IMMUTABLE_FL, nullptr, false,
     kNotThisEntry, kNotThisEntry},
    {"his open folder, an append-only entry", kHim, kHisGroup, 0777, kHer, 0, FS_APPEND_FL, nullptr, false,
     kNotThisEntry, kNotThisEntry},
    {"her append-only folder", kHer, kHerGroup, 0755, kHer, FS_APPEND_FL, 0, nullptr, false, kNeither, kNeither},
    {"her immutable folder", kHer, kHerGroup, 0755, kHer, FS_IMMUTABLE_FL, 0, nullptr, false, kNeither, kNeither},
    {"her folder on a read-only mount", kHer, kHerGroup, 0755, kHer, 0, 0, nullptr, true, kNeither, kNeither},
    {"his folder anyone may write on a read-only mount", kHim, kHisGroup, 0777, kHim, 0, 0, nullptr, true, kNeither,
     kNeither},
    // Access lists: a named entry for her comes before her groups and
    // others, bounded by the mask, which setfacl makes the group bits.
    {"his folder anyone may write, naming her to read only", kHim, kHisGroup, 0777, kHim, 0, 0, "u:64980:r-x",
     false, kNeither, kNeither},
    {"his folder only he may write, naming her to write", kHim, kHisGroup, 0755, kHim, 0, 0, "u:64980:rwx", false,
     kBoth, kBoth},
    {"his folder only he may write, naming her group to write", kHim, kHisGroup, 0755, kHim, 0, 0, "g:64980:rwx",
     false, kBoth, kBoth},
    {"his folder her group owns to read, naming her group to write", kHim, kHerGroup, 0755, kHim, 0, 0,
     "g:64980:rwx", false, kBoth, kBoth},
    {"his folder her group may write, naming her to read only", kHim, kHerGroup, 0775, kHim, 0, 0, "u:64980:r-x",
     false, kNeither, kNeither},
    {"his folder anyone may write, naming her to write, a mask that lets nobody named write", kHim, kHisGroup, 0777,
     kHim, 0, 0, "u:64980:rwx,m:r-x", false, kNeither, kNeither},
    // The kernel reads no list while the group class (the mask) grants
    // nothing: then the bits for others are hers.
    {"his folder others may write, naming her to write, a mask that grants nothing", kHim, kHisGroup, 0707, kHim, 0,
     0, "u:64980:rwx,m:---", false, kBoth, kBoth},
    {"his folder anyone may write, naming another user to read only", kHim, kHisGroup, 0777, kHim, 0, 0,
     "u:64982:r-x", false, kBoth, kBoth},
    {"his folder only he may write, naming another user to write", kHim, kHisGroup, 0755, kHim, 0, 0, "u:64982:rwx",
     false, kNeither, kNeither},
    {"his folder only he may write, naming her to write only in its default list", kHim, kHisGroup, 0755, kHim, 0, 0,
     "d:u:64980:rwx", false, kNeither, kNeither},
    {"his folder anyone may write, naming her to read only in its default list", kHim, kHisGroup, 0777, kHim, 0, 0,
     "d:u:64980:r-x", false, kBoth, kBoth},
    {"his sticky folder naming her to write, his entry", kHim, kHisGroup, 01755, kHim, 0, 0, "u:64980:rwx", false,
     kNotThisEntry, kNotThisEntry},
    {"his immutable folder naming her to write", kHim, kHisGroup, 0755, kHim, FS_IMMUTABLE_FL, 0, "u:64980:rwx",
     false, kNeither, kNeither},
    {"his folder naming her to write on a read-only mount", kHim, kHisGroup, 0755, kHim, 0, 0, "u:64980:rwx", true,
     kNeither, kNeither},
};

std::string yesOrNo(bool yes) { return yes ? "yes" : "no"; }

std::string said(const Judgement& judgement) {
  return "removes: " + yesOrNo(judgement.removes) + ", empties: " + yesOrNo(judgement.empties);
}

// Her own process's answer: what the rule says for her, and whether the
// kernel let her list the folder and remove the entry, each only where the
// two agree.
std::string judgedByHerOwnProcess(const std::string& folder) {
  return runAsUser(kHer, kHerGroup, [&] {
    const FileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct statx folderStatus {
    }, entryStatus{};
    if (!fd.valid() || DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, folderStatus) != 0 ||
        DirectoryReader::statEntry(fd.get(), "entry", STATX_BASIC_STATS, entryStatus) != 0)
      return std::string("unreadable");
    const RemovalRights rights = RemovalRights::ofThisProcess();
    const bool mayTakeOut = rights.inFolder(fd.get(), folderStatus) == 0;
    const bool ruled = mayTakeOut && rights.ofEntry(entryStatus, folderStatus) == 0;
    const bool listed = FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)).valid();
    const bool removed = ::unlinkat(fd.get(), "entry", 0) == 0;
    if (ruled != removed) return "ruled " + yesOrNo(ruled) + " yet removed " + yesOrNo(removed);
    return said({removed, listed && mayTakeOut});
  });
}

// The folder `path` mounted read-only on itself, for as long as the object
// lives.
class ReadOnlyBind {
 public:
  explicit ReadOnlyBind(std::string path) : path_(std::move(path)) {
    if (::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      why_ = std::strerror(errno);
  }
  ~ReadOnlyBind() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH | UMOUNT_NOFOLLOW);
  }
  ReadOnlyBind(const ReadOnlyBind&) = delete;
  ReadOnlyBind& operator=(const ReadOnlyBind&) = delete;

  // Empty when the folder is mounted read-only.
  const std::string& why() const { return why_; }

 private:
  std::string path_;
  bool mounted_ = false;
  std::string why_;
};

TEST(RemovalRights, RootsJudgementForAUserIsWhatTheKernelAnswersHerOwnProcess) {
  if (::getuid() != 0) GTEST_SKIP() << "the folders belong to other users";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.file("folder");
    dir.makeDir("folder");
    SampleItemTree::writeFile(folder + "/entry", "bytes");
    ASSERT_EQ(::chown((folder + "/entry").c_str(), c.entryOwner, c.entryOwner), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    if (c.accessList && !AccessListSetting::isKeptAt(folder)) {
      GTEST_LOG_(INFO) << "the temporary folder's file system keeps no access lists: " << c.name << " left out";
      continue;
    }
    if (c.accessList) {
      ASSERT_EQ(AccessListSetting::add(folder, c.accessList), "");
    }
    std::optional<InodeFlags> entryFlags, folderFlags;
    if (c.entryFlags) entryFlags.emplace(folder + "/entry", c.entryFlags);
    if (c.folderFlags) folderFlags.emplace(folder, c.folderFlags);
    if ((entryFlags && !entryFlags->set()) || (folderFlags && !folderFlags->set())) {
      GTEST_LOG_(INFO) << "no inode flags on this file system: " << c.name << " left out";
      continue;
    }
    std::optional<ReadOnlyBind> readOnly;
    if (c.readOnlyMount) readOnly.emplace(folder);
    ASSERT_TRUE(!readOnly || readOnly->why().empty()) << "a read-only mount refused: " << readOnly->why();

    const FileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct statx folderStatus {
    }, entryStatus{};
    ASSERT_EQ(DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, folderStatus), 0);
    ASSERT_EQ(DirectoryReader::statEntry(fd.get(), "entry", STATX_BASIC_STATS, entryStatus), 0);
    const RemovalRights forHer(kHer, kHerGroup, {});
    const bool removes = forHer.inFolder(fd.get(), folderStatus) == 0 && forHer.ofEntry(entryStatus, folderStatus) == 0;
    const bool empties = forHer.mayEmpty(fd.get(), ".", folderStatus);
    EXPECT_EQ(said({removes, empties}), said(c.root)) << "root's judgement for her";
    // Asked of the folder's name in the folder above it, as of the folder
    // itself.
    const FileDescriptor above(::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    EXPECT_EQ(forHer.mayEmpty(above.get(), "folder", folderStatus), c.root.empties);

    EXPECT_EQ(judgedByHerOwnProcess(folder), said(c.kernel)) << "her own process's";
  }
}

// A list longer than most is read whole: the entry naming her comes after
// forty others.
TEST(RemovalRights, RootReadsALongAccessListWhole) {
  if (::getuid() != 0) GTEST_SKIP() << "the folders belong to other users";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string folder = dir.file("folder");
  dir.makeDir("folder");
  SampleItemTree::writeFile(folder + "/entry", "bytes");
  ASSERT_EQ(::chown((folder + "/entry").c_str(), kHim, kHisGroup), 0);
  ASSERT_EQ(::chown(folder.c_str(), kHim, kHisGroup), 0);
  if (!AccessListSetting::isKeptAt(folder)) GTEST_SKIP() << "the temporary folder's file system keeps no access lists";
  std::string entries;
  for (uid_t other = 64000; other < 64040; ++other) entries += "u:" + std::to_string(other) + ":r-x,";
  ASSERT_EQ(AccessListSetting::add(folder, entries + "u:" + std::to_string(kHer) + ":rwx"), "");

  const FileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct statx folderStatus {
  };
  ASSERT_EQ(DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, folderStatus), 0);
  const RemovalRights forHer(kHer, kHerGroup, {});
  EXPECT_EQ(forHer.inFolder(fd.get(), folderStatus), 0);
  EXPECT_TRUE(forHer.mayEmpty(fd.get(), ".", folderStatus));
  EXPECT_EQ(judgedByHerOwnProcess(folder), said(kBoth));
}

// The judgement of a folder is asked of each of its entries in turn: once
// its access list changed, the folder examined again is judged anew.
TEST(RemovalRights, RootJudgesAFolderAnewOnceItsAccessListChanged) {
  if (::getuid() != 0) GTEST_SKIP() << "the folders belong to other users";
  TempDir dir;
  const std::string folder = dir.file("folder");
  dir.makeDir("folder");
  ASSERT_EQ(::chown(folder.c_str(), kHim, kHisGroup), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  if (!AccessListSetting::isKeptAt(folder)) GTEST_SKIP() << "the temporary folder's file system keeps no access lists";
  const FileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const RemovalRights forHer(kHer, kHerGroup, {});
  const auto judged = [&] {
    struct statx status {};
    if (DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, status) != 0) return -1;
    return forHer.inFolder(fd.get(), status);
  };
  EXPECT_EQ(judged(), 0);
  ASSERT_EQ(AccessListSetting::add(folder, "u:" + std::to_string(kHer) + ":r-x"), "");
  EXPECT_EQ(judged(), EACCES);
  ASSERT_EQ(AccessListSetting::add(folder, "u:" + std::to_string(kHer) + ":rwx"), "");
  EXPECT_EQ(judged(), 0);
}

TEST(RemovalRights, RootMayRemoveFromAnyFolderItsFlagsLeaveOpen) {
  if (::getuid() != 0) GTEST_SKIP() << "judges root's own process";
  TempDir dir;
  const std::string folder = dir.file("folder");
  dir.makeDir("folder");
  SampleItemTree::writeFile(folder + "/entry", "bytes");
  ASSERT_EQ(::chown((folder + "/entry").c_str(), kHim, kHisGroup), 0);
  ASSERT_EQ(::chown(folder.c_str(), kHer, kHerGroup), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 01500), 0);
  EXPECT_TRUE(RemovalRights::mayRemoveAt(QByteArray::fromStdString(folder), QByteArray::fromStdString(folder + "/entry")));
  const InodeFlags immutable(folder, FS_IMMUTABLE_FL);
  if (!immutable.set()) GTEST_SKIP() << "no inode flags on this file system";
  EXPECT_FALSE(RemovalRights::mayRemoveAt(QByteArray::fromStdString(folder), QByteArray::fromStdString(folder + "/entry")));
}

}  // namespace removal_rights
