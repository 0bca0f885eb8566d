// Who may take an entry out of a folder is one rule, read two ways: root,
// judging for another user from the permission bits, answers as the
// kernel answers that user's own process, and as the kernel then lets her
// remove the entry; the one difference is a folder of hers, which she may
// open to herself by changing its mode.
#include <gtest/gtest.h>
#include <linux/fs.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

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

struct Case {
  const char* name;
  uid_t folderOwner;
  gid_t folderGroup;
  mode_t folderMode;
  uid_t entryOwner;
  int folderFlags;  // FS_*_FL
  int entryFlags;
  bool bitsLetHer;  // root's judgement for her
  bool kernelLetsHer;  // her own process's judgement, and what she can do
};

constexpr Case kCases[] = {
    {"her folder, his entry", kHer, kHerGroup, 0755, kHim, 0, 0, true, true},
    {"his folder, her entry", kHim, kHisGroup, 0755, kHer, 0, 0, false, false},
    {"his folder her group may write", kHim, kHerGroup, 0775, kHim, 0, 0, true, true},
    {"his folder anyone may write", kHim, kHisGroup, 0777, kHim, 0, 0, true, true},
    {"his folder anyone may write but not list", kHim, kHisGroup, 0733, kHim, 0, 0, true, true},
    {"his folder her group may not write though others may", kHim, kHerGroup, 0757, kHim, 0, 0, false, false},
    {"his sticky folder, his entry", kHim, kHisGroup, 01777, kHim, 0, 0, false, false},
    {"his sticky folder, her entry", kHim, kHisGroup, 01777, kHer, 0, 0, true, true},
    {"her sticky folder, his entry", kHer, kHerGroup, 01755, kHim, 0, 0, true, true},
    {"her folder closed to her", kHer, kHerGroup, 0555, kHim, 0, 0, true, false},
    {"his open folder, an immutable entry", kHim, kHisGroup, 0777, kHer, 0, FS_IMMUTABLE_FL, false, false},
    {"his open folder, an append-only entry", kHim, kHisGroup, 0777, kHer, 0, FS_APPEND_FL, false, false},
    {"her append-only folder", kHer, kHerGroup, 0755, kHer, FS_APPEND_FL, 0, false, false},
    {"her immutable folder", kHer, kHerGroup, 0755, kHer, FS_IMMUTABLE_FL, 0, false, false},
};

std::string yesOrNo(bool yes) { return yes ? "yes" : "no"; }

// Her own process's answer: what the rule says for her, then whether the
// kernel let her remove the entry.
std::string judgedByHerOwnProcess(const std::string& folder) {
  return runAsUser(kHer, kHerGroup, [&] {
    const FileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct statx folderStatus {
    }, entryStatus{};
    if (!fd.valid() || DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, folderStatus) != 0 ||
        DirectoryReader::statEntry(fd.get(), "entry", STATX_BASIC_STATS, entryStatus) != 0)
      return std::string("unreadable");
    const RemovalRights rights = RemovalRights::ofThisProcess();
    const bool ruled = rights.inFolder(fd.get(), folderStatus) == 0 && rights.ofEntry(entryStatus, folderStatus) == 0;
    const bool removed = ::unlinkat(fd.get(), "entry", 0) == 0;
    return yesOrNo(ruled) + ", " + yesOrNo(removed);
  });
}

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
    std::optional<InodeFlags> entryFlags, folderFlags;
    if (c.entryFlags) entryFlags.emplace(folder + "/entry", c.entryFlags);
    if (c.folderFlags) folderFlags.emplace(folder, c.folderFlags);
    if ((entryFlags && !entryFlags->set()) || (folderFlags && !folderFlags->set())) {
      GTEST_LOG_(INFO) << "no inode flags on this file system: " << c.name << " left out";
      continue;
    }

    const FileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct statx folderStatus {
    }, entryStatus{};
    ASSERT_EQ(DirectoryReader::statOpen(fd.get(), STATX_BASIC_STATS, folderStatus), 0);
    ASSERT_EQ(DirectoryReader::statEntry(fd.get(), "entry", STATX_BASIC_STATS, entryStatus), 0);
    const RemovalRights forHer(kHer, kHerGroup, {});
    EXPECT_EQ(forHer.inFolder(fd.get(), folderStatus) == 0 && forHer.ofEntry(entryStatus, folderStatus) == 0,
              c.bitsLetHer);

    const std::string kernel = yesOrNo(c.kernelLetsHer);
    EXPECT_EQ(judgedByHerOwnProcess(folder), kernel + ", " + kernel);
  }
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
