/*
 * Removes real trees through an open descriptor of their parent folder and checks what is left on
 * disk. One test covers the match by identity and the treatment of links, the other a file system
 * mounted inside the tree. Errors come back as errno values, with the path of the entry that
 * failed given relative to that folder.
 */
#include "platform/TreeRemoval.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "ScratchMount.h"
#include "TempDir.h"
#include "platform/FileIdentity.h"

namespace {

// lstat, so that a link counts as there even when its target is gone.
bool isThere(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0;
}

// Call it only while the path exists, since an identity must be there to take.
FileIdentity identityAt(const std::string& path) { return FileIdentity::of(QByteArray::fromStdString(path)).value(); }

// The removal of a chosen object acts on that object only, and removes a
// link itself, never what it leads to.
TEST(TreeRemovalOnItsFileSystem, RemovesOnlyTheExpectedObjectAndNeverFollowsALink) {
  TempDir dir;
  dir.writeFile("item/a/file");
  dir.writeFile("outside/kept");
  std::filesystem::create_symlink(dir.file("outside"), dir.file("item/a/link"));
  std::filesystem::create_symlink(dir.file("outside/kept"), dir.file("item/to-file"));
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);

  std::string failed;
  // The name "item" is right but the identity is that of "outside", so the call must stop with
  // ESTALE before it touches anything.
  EXPECT_EQ(TreeRemoval::removeOnItsFileSystem(folder, "item", identityAt(dir.file("outside")), &failed), ESTALE);
  EXPECT_EQ(failed, "item");
  EXPECT_TRUE(isThere(dir.file("item/a/file"))) << "nothing is removed from another object";

  EXPECT_EQ(TreeRemoval::removeOnItsFileSystem(folder, "item", identityAt(dir.file("item"))), 0);
  EXPECT_FALSE(isThere(dir.file("item")));
  EXPECT_TRUE(isThere(dir.file("outside/kept")));
  ::close(folder);
}

// As `rm -rf --one-file-system`: what is mounted below stays, with the
// folders holding it; everything else goes.
TEST(TreeRemovalOnItsFileSystem, LeavesWhatIsMountedBelowAndRemovesTheRest) {
  TempDir dir;
  dir.writeFile("item/a/before");
  dir.writeFile("item/b/file");
  dir.writeFile("item/top");
  ScratchMount mount(dir.file("item/a"), "1m");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (not root)";
  // Written after mounting, so the file lies on the mounted file system and not in the folder
  // beneath it.
  dir.writeFile("item/a/scratch-mount/on-the-mount");
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);

  std::string failed;
  const int error = TreeRemoval::removeOnItsFileSystem(folder, "item", identityAt(dir.file("item")), &failed);
  ::close(folder);

  // EBUSY tells that something was left, not that the removal stopped there: the siblings checked
  // below are gone all the same.
  EXPECT_EQ(error, EBUSY);
  EXPECT_EQ(failed, "item/a/scratch-mount");
  EXPECT_TRUE(isThere(dir.file("item/a/scratch-mount/on-the-mount")));
  EXPECT_FALSE(isThere(dir.file("item/a/before")));
  EXPECT_FALSE(isThere(dir.file("item/b")));
  EXPECT_FALSE(isThere(dir.file("item/top")));

  // The plain removal still stops at the mount.
  const int again = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(TreeRemoval::remove(again, "item"), EXDEV);
  ::close(again);
  EXPECT_TRUE(isThere(dir.file("item/a/scratch-mount/on-the-mount")));
}

}  // namespace
