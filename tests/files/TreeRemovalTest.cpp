#include "files/TreeRemoval.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "ScratchMount.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "files/FileIdentity.h"

namespace {

bool isThere(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0;
}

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
  dir.writeFile("item/a/scratch-mount/on-the-mount");
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);

  std::string failed;
  const int error = TreeRemoval::removeOnItsFileSystem(folder, "item", identityAt(dir.file("item")), &failed);
  ::close(folder);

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

// A folder its owner moves out of the item while the removal works below
// it: climbing back through its "..", which now leads outside, the removal
// finds the folder it came from again from the start; the folder moved out
// and the folder it went to stay, and the rest of the item goes. What the
// folder held when it left is still emptied until the walk climbs out of it:
// those entries were the chosen item's.
TEST(TreeRemovalOnItsFileSystem, AFolderMovedOutMeanwhileStaysWhereItWentAndNothingThatWasOutsideGoes) {
  TempDir dir;
  dir.writeFile("item/a/b/c/file");
  dir.writeFile("item/a/b/c/other");
  dir.writeFile("item/top");
  dir.writeFile("outside/kept");
  const FileIdentity item = identityAt(dir.file("item"));
  const SyscallPause::Outcome run = SyscallPause::runWork(
      [&] {
        const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::string failed;
        const int error = TreeRemoval::removeOnItsFileSystem(folder, "item", item, &failed);
        ::close(folder);
        return std::to_string(error) + ' ' + failed;
      },
      [](const SyscallPause::Call& call) {
        return call.number == SYS_unlinkat && call.result == 0 && call.text(call.arguments[1]) == "file";
      },
      [&] { ASSERT_EQ(::rename(dir.file("item/a/b").c_str(), dir.file("outside/b").c_str()), 0); });
  if (!run.failure.empty()) GTEST_SKIP() << run.failure;

  ASSERT_TRUE(run.paused);
  EXPECT_EQ(run.output, "0 ");
  EXPECT_FALSE(isThere(dir.file("item")));
  EXPECT_TRUE(isThere(dir.file("outside/kept")));
  EXPECT_TRUE(isThere(dir.file("outside/b"))) << "the folder moved out stays where it went";
}

}  // namespace
