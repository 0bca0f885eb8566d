#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <unistd.h>

#include "ScratchMount.h"
#include "TempDir.h"
#include "mounts/FileSystemQuirks.h"

namespace file_system_quirks {

// A user who is neither root nor anyone a test drive shows as an owner.
constexpr uid_t kSomeoneElse = 4242;

TEST(FileSystemQuirks, TakesOnlyFatAndExfatDrivesForOwnerless) {
  struct Case {
    int64_t fileSystemType;
    const char* mountType;
    bool fatOrExfat;
  };
  const Case cases[] = {
      {MSDOS_SUPER_MAGIC, "vfat", true},
      {EXFAT_SUPER_MAGIC, "exfat", true},
      {FUSE_SUPER_MAGIC, "fuse.fusefat", true},
      // exfat-fuse, as ntfs-3g and any driver of a block device
      {FUSE_SUPER_MAGIC, "fuseblk", true},
      // drives passing another disk's folders through, owners and all
      {FUSE_SUPER_MAGIC, "fuse.bindfs", false},
      {FUSE_SUPER_MAGIC, "fuse.mergerfs", false},
      {FUSE_SUPER_MAGIC, "fuse", false},
      {FUSE_SUPER_MAGIC, "", false},
      // a name alone makes no drive FAT
      {EXT4_SUPER_MAGIC, "fuse.fusefat", false},
      {TMPFS_MAGIC, "tmpfs", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileSystemQuirks::isFatOrExfat(c.fileSystemType, c.mountType), c.fatOrExfat)
        << std::hex << c.fileSystemType << " " << c.mountType;
}

// What a real drive's root folder tells of its owners, change times and
// renames: fusefat alone dates what it renames (exfat-fuse, like the
// kernel's disks, keeps a renamed file's time and dates its writes).
struct Drive {
  const char* name;
  ScratchMount::Kind kind;
  bool keepsOwners;
  bool renameSetsTimes;
};
void PrintTo(const Drive& drive, std::ostream* out) { *out << drive.name; }

class DriveOwnersAndTimes : public testing::TestWithParam<Drive> {};

TEST_P(DriveOwnersAndTimes, TrustsOwnersChangeTimesAndRenamesWhereTheDriveKeepsThem) {
  TempDir dir;
  ScratchMount mount(dir.path(), "8m", GetParam().kind);
  if (!mount.mounted()) GTEST_SKIP() << mount.why();
  const int folder = ::open(mount.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  // Root shows as the owner of every test drive's root folder.
  EXPECT_EQ(FileSystemQuirks::mayBeOwnedBy(folder, 0, kSomeoneElse), !GetParam().keepsOwners);
  EXPECT_TRUE(FileSystemQuirks::mayBeOwnedBy(folder, 0, 0));
  EXPECT_EQ(FileSystemQuirks::keepsChangeTimes(folder), GetParam().keepsOwners);
  EXPECT_EQ(FileSystemQuirks::renameMaySetTimes(folder), GetParam().renameSetsTimes);
  ::close(folder);
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveOwnersAndTimes,
                         testing::Values(Drive{"tmpfs", ScratchMount::Kind::tmpfs, true, false},
                                         Drive{"fusefat", ScratchMount::Kind::fatImage, false, true},
                                         Drive{"exfatFuse", ScratchMount::Kind::exfatImage, false, false},
                                         Drive{"fuseOfAnotherName", ScratchMount::Kind::fuseOfAnotherName, true, false}),
                         [](const testing::TestParamInfo<Drive>& info) { return std::string(info.param.name); });

}  // namespace file_system_quirks
