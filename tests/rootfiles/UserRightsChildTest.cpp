// Work done with only a user's rights in a child, and what it hands back.
#include "rootfiles/UserRightsChild.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "TempDir.h"

namespace {

constexpr uid_t kChildUser = 65534;
constexpr gid_t kExtraGroup = 64770;

// What the child found of itself, one bit each.
enum ChildFinding : long long {
  keptNoOtherDescriptor = 1,
  refusedRootsFolder = 2,
  couldNotBecomeRootAgain = 4,
  hadTheExtraGroup = 8,
};

// The child has the user's uid, gid and groups and nothing more: no
// descriptor of the caller's but its channel, no way back to root, no way
// into a folder only root may enter. What it opens comes back as a
// descriptor of the caller's own.
TEST(UserRightsChild, TheWorkHasOnlyTheUsersRightsAndHandsBackWhatItOpened) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  dir.makeDir("theirs");
  ASSERT_EQ(::chown(dir.file("theirs").c_str(), kChildUser, kChildUser), 0);
  dir.makeDir("roots");
  ASSERT_EQ(::chmod(dir.file("roots").c_str(), 0700), 0);
  const std::string theirs = dir.file("theirs");
  const std::string roots = dir.file("roots/");
  const int callers = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);  // not close-on-exec, as a caller's may be
  ASSERT_GE(callers, 0);

  UserRightsChild::Received received;
  const UserRightsChild::Rights rights{kChildUser, kChildUser, {kChildUser, kExtraGroup}};
  const int error = UserRightsChild::run(
      rights,
      [&](UserRightsChild::ChildAnswer& answer) {
        gid_t groups[8];
        const int count = ::getgroups(8, groups);
        long long found = 0;
        for (int index = 0; index < count; ++index) {
          if (groups[index] == kExtraGroup) found |= hadTheExtraGroup;
        }
        if (::fcntl(callers, F_GETFD) < 0 && errno == EBADF) found |= keptNoOtherDescriptor;
        if (::open(roots.c_str(), O_RDONLY | O_DIRECTORY) < 0 && errno == EACCES) found |= refusedRootsFolder;
        if (::setresuid(0, 0, 0) != 0) found |= couldNotBecomeRootAgain;
        answer.numbers = {::getuid(), ::geteuid(), ::getegid(), found};
        answer.descriptors[0] = ::open(theirs.c_str(), O_RDONLY | O_DIRECTORY);
        answer.descriptorCount = 1;
      },
      received);
  ::close(callers);

  ASSERT_EQ(error, 0) << std::strerror(error);
  EXPECT_EQ(received.numbers[0], kChildUser);
  EXPECT_EQ(received.numbers[1], kChildUser);
  EXPECT_EQ(received.numbers[2], kChildUser);
  EXPECT_EQ(received.numbers[3],
            keptNoOtherDescriptor | refusedRootsFolder | couldNotBecomeRootAgain | hadTheExtraGroup);
  ASSERT_EQ(received.descriptors.size(), 1u);
  struct stat opened {};
  struct stat folder {};
  ASSERT_EQ(::fstat(received.descriptors[0].get(), &opened), 0);
  ASSERT_EQ(::stat(theirs.c_str(), &folder), 0);
  EXPECT_EQ(opened.st_ino, folder.st_ino);
  EXPECT_EQ(::fcntl(received.descriptors[0].get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
}

// Rights that cannot be taken (more groups than the kernel takes, or another
// user for a caller that is not root) are an error, and the work never runs.
TEST(UserRightsChild, RightsThatCannotBeTakenAreAnErrorAndTheWorkNeverRuns) {
  TempDir dir;
  const std::string mark = dir.file("ran");
  UserRightsChild::Rights rights{kChildUser, kChildUser, std::vector<gid_t>(70000, kChildUser)};
  if (::geteuid() != 0) rights.groups = {kChildUser};
  UserRightsChild::Received received;
  const int error = UserRightsChild::run(
      rights, [&](UserRightsChild::ChildAnswer&) { ::close(::open(mark.c_str(), O_CREAT | O_WRONLY, 0644)); },
      received);

  EXPECT_NE(error, 0);
  EXPECT_TRUE(received.descriptors.empty());
  EXPECT_NE(::access(mark.c_str(), F_OK), 0) << "the work ran";
}

}  // namespace
