// Paths followed for work done on a user's behalf: a link on the way is
// followed only when root or that user owns it.
#include "files/GuardedPath.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "files/FileDescriptor.h"
#include "rootfiles/ChosenEntry.h"

namespace {

// Scratch ids no account and no other test uses: the user acted for, and
// another local user.
constexpr uid_t kActedFor = 64771;
constexpr uid_t kLinkOwningUser = 64772;

enum class LinkOwner {
  root,
  actedFor,
  other
};

struct LinkMade {
  const char* at;  // inside the test folder
  const char* target;  // "@" stands for the test folder
  LinkOwner owner;
};

class GuardedPathTest : public testing::Test {
 protected:
  void SetUp() override { startPlace("place"); }

  // A fresh place of its own for the links of one case: real/sub/item.
  void startPlace(const std::string& name) {
    place_ = dir_.file(name);
    dir_.writeFile(name + "/real/sub/item", 3);
  }
  std::string file(const std::string& relative) const { return place_ + "/" + relative; }
  QByteArray at(const std::string& relative) const { return QByteArray::fromStdString(file(relative)); }
  // The user acted for: a scratch user as root, else this process's own.
  uid_t actedFor() const { return asRoot_ ? kActedFor : ::getuid(); }

  // Makes the link; false when its owner cannot be had here (not root).
  bool make(const LinkMade& link) const {
    if (link.owner != LinkOwner::actedFor && !asRoot_) return false;
    std::string target = link.target;
    if (target.rfind('@', 0) == 0) target = place_ + target.substr(1);
    EXPECT_EQ(::symlink(target.c_str(), file(link.at).c_str()), 0) << link.at;
    const uid_t owner = link.owner == LinkOwner::root ? 0 : link.owner == LinkOwner::other ? kLinkOwningUser
                                                                                           : actedFor();
    if (asRoot_) {
      EXPECT_EQ(::lchown(file(link.at).c_str(), owner, owner), 0) << link.at;
    }
    return true;
  }

  static std::optional<FileIdentity> entryAt(const QByteArray& path) { return FileIdentity::of(path); }

  TempDir dir_;
  std::string place_;
  const bool asRoot_ = ::geteuid() == 0;
};

// Where the lookup of a path with links of several owners on it ends: the
// object the kernel would reach, or a refusal.
TEST_F(GuardedPathTest, FollowsOnlyLinksOfRootOrTheUserActedFor) {
  struct Case {
    const char* what;
    std::vector<LinkMade> links;
    const char* looked;  // inside the test folder
    const char* reached;  // the object expected, or nullptr
    int errnum;  // when nothing is reached
  };
  const Case cases[] = {
      {"no link", {}, "real/sub/item", "real/sub/item", 0},
      {"root's link, absolute", {{"viaRoot", "@/real", LinkOwner::root}}, "viaRoot/sub/item", "real/sub/item", 0},
      {"the user's link, relative", {{"viaUser", "real", LinkOwner::actedFor}}, "viaUser/sub/item", "real/sub/item", 0},
      {"another user's link", {{"viaOther", "real", LinkOwner::other}}, "viaOther/sub/item", nullptr, GuardedPath::kForeignLink},
      {"another user's link to nowhere", {{"toNowhere", "nowhere", LinkOwner::other}}, "toNowhere/item", nullptr, GuardedPath::kForeignLink},
      {"root's link to another user's link",
       {{"viaOther", "real", LinkOwner::other}, {"chain", "viaOther", LinkOwner::root}},
       "chain/sub/item",
       nullptr,
       GuardedPath::kForeignLink},
      {"the user's link to root's link",
       {{"viaRoot", "@/real", LinkOwner::root}, {"chain", "viaRoot/sub", LinkOwner::actedFor}},
       "chain/item",
       "real/sub/item",
       0},
      {"a link whose target climbs with ..", {{"real/sub/back", "../../real/./sub/..", LinkOwner::actedFor}}, "real/sub/back/sub/item", "real/sub/item", 0},
      {"a loop of links", {{"loopA", "loopB", LinkOwner::actedFor}, {"loopB", "loopA", LinkOwner::actedFor}}, "loopA/item", nullptr, ELOOP},
      {"a file on the way", {}, "real/sub/item/inside", nullptr, ENOTDIR},
      {"nothing there", {}, "real/sub/missing", nullptr, ENOENT},
      // The final name is the entry itself, never followed, whoever owns it.
      {"another user's link as the last name", {{"real/sub/final", "item", LinkOwner::other}}, "real/sub/final", "real/sub/final", 0},
  };
  int index = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    startPlace("case" + std::to_string(++index));
    bool made = true;
    for (const LinkMade& link : each.links) made = make(link) && made;
    if (!made) {
      std::cout << "[  SKIPPED ] needs root to own links as others: " << each.what << std::endl;
      continue;
    }
    const GuardedPath::Lookup lookup = GuardedPath::identityOf(at(each.looked), actedFor());
    if (each.reached) {
      EXPECT_EQ(lookup.errnum, 0) << std::strerror(lookup.errnum);
      EXPECT_EQ(lookup.identity, entryAt(at(each.reached)));
    } else {
      EXPECT_EQ(lookup.identity, std::nullopt);
      EXPECT_EQ(lookup.errnum, each.errnum) << std::strerror(lookup.errnum);
    }
  }
}

// The folder opened is the very folder reached, usable for *at calls; what
// is not absolute names nothing.
TEST_F(GuardedPathTest, OpensTheFolderReachedAndRefusesARelativePath) {
  ASSERT_TRUE(make({"viaUser", "real", LinkOwner::actedFor}));
  const int fd = GuardedPath::openFolder(at("viaUser/sub"), actedFor());
  ASSERT_GE(fd, 0) << std::strerror(-fd);
  const FileDescriptor folder(fd);
  struct stat opened {};
  ASSERT_EQ(::fstat(fd, &opened), 0);
  EXPECT_EQ(FileIdentity::of(opened), entryAt(at("real/sub")));
  struct stat item {};
  EXPECT_EQ(::fstatat(fd, "item", &item, AT_SYMLINK_NOFOLLOW), 0);

  EXPECT_EQ(GuardedPath::openFolder("real/sub", actedFor()), -EINVAL);
  EXPECT_EQ(GuardedPath::identityOf("real/sub/item", actedFor()).errnum, EINVAL);
  EXPECT_EQ(GuardedPath::identityOf(at("real/sub/.."), actedFor()).errnum, EINVAL);
}

// The root side's chosen entry: a link another user owns on the way refuses
// it with its own reason, for the user acted for; the caller acting with its
// own rights follows it.
TEST_F(GuardedPathTest, AChosenEntryThroughAnotherUsersLinkIsRefusedForTheUserActedFor) {
  if (!make({"viaOther", "real", LinkOwner::other})) GTEST_SKIP() << "needs root to own a link as another user";
  const QByteArray path = at("viaOther/sub/item");
  const FileIdentity item = entryAt(at("real/sub/item")).value();

  const ChosenEntry forUser(path, item, actedFor());
  EXPECT_EQ(forUser.error(), GuardedPath::kForeignLink);
  EXPECT_EQ(forUser.reason(), "is reached through a link another user owns");
  const ChosenEntry forLinkOwner(path, item, kLinkOwningUser);
  EXPECT_EQ(forLinkOwner.error(), 0) << forLinkOwner.reason().constData();
  const ChosenEntry ownRights(path, item);
  EXPECT_EQ(ownRights.error(), 0) << ownRights.reason().constData();
}

}  // namespace
