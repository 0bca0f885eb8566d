/*
 * Checks how the block counts of statvfs become sizes in bytes, first with chosen numbers and then
 * against the root file system of the running machine.
 */
#include "mounts/FolderFileSystem.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

// An ext4 volume of 1000 blocks of 4 KiB: 700 hold data, 300 are free, of
// which 50 are kept back for root.
TEST(FolderFileSystem, BlocksKeptForRootAreFreeSpaceNotData) {
  struct statvfs sizes {};
  // Block counts are in units of f_frsize; f_bsize is only the preferred size for transfers.
  sizes.f_bsize = 4096;
  sizes.f_frsize = 4096;
  sizes.f_blocks = 1000;
  sizes.f_bfree = 300;
  sizes.f_bavail = 250;
  sizes.f_files = 64;
  const FolderFileSystem fileSystem = FolderFileSystem::fromStatvfs(sizes);
  EXPECT_EQ(fileSystem.capacity, 1000 * 4096);
  // Counted from all free blocks, 1000 - 300 = 700. Using the 250 available ones would give 750
  // and count root's reserve as data.
  EXPECT_EQ(fileSystem.occupied(), 700 * 4096);  // df's Used
  EXPECT_EQ(fileSystem.freeSize, 300 * 4096);
  EXPECT_EQ(fileSystem.available, 250 * 4096);
  EXPECT_EQ(fileSystem.nodes, 64);
}

TEST(FolderFileSystem, TheRootFileSystemIsReadAndAMissingFolderIsNot) {
  struct statvfs sizes {};
  ASSERT_EQ(statvfs("/", &sizes), 0);
  const auto fileSystem = FolderFileSystem::ofFolder("/");
  ASSERT_TRUE(fileSystem);
  // Only the capacity is compared exactly, since free space may change between the two readings.
  EXPECT_EQ(fileSystem->capacity, static_cast<int64_t>(sizes.f_blocks) * static_cast<int64_t>(sizes.f_frsize));
  EXPECT_LE(fileSystem->available, fileSystem->freeSize);
  EXPECT_FALSE(FolderFileSystem::ofFolder("/no/such/folder"));
}
