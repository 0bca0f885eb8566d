#include "rootfiles/ChosenEntry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TempDir.h"

namespace {

QByteArray chosenPath(const TempDir& dir, const char* relative) {
  return QByteArray::fromStdString(dir.file(relative));
}

FileIdentity chosenIdentity(const QByteArray& path) { return FileIdentity::of(path).value(); }

// The entry is examined under its opened folder without following a final
// link; an expected identity must match.
TEST(ChosenEntry, ExaminesTheEntryItselfUnderItsOpenedFolder) {
  TempDir dir;
  dir.writeFile("folder/file");
  ASSERT_EQ(::symlink(dir.file("folder/file").c_str(), dir.file("folder/link").c_str()), 0);

  const ChosenEntry file(chosenPath(dir, "folder/file/"));
  ASSERT_EQ(file.error(), 0);
  EXPECT_EQ(file.path(), chosenPath(dir, "folder/file"));
  EXPECT_EQ(file.parentPath(), chosenPath(dir, "folder"));
  EXPECT_STREQ(file.name(), "file");
  EXPECT_EQ(file.identity(), chosenIdentity(chosenPath(dir, "folder/file")));
  EXPECT_TRUE(S_ISREG(file.status().st_mode));
  EXPECT_EQ(file.recheck(), 0);

  const ChosenEntry link(chosenPath(dir, "folder/link"), chosenIdentity(chosenPath(dir, "folder/link")));
  ASSERT_EQ(link.error(), 0);
  EXPECT_TRUE(S_ISLNK(link.status().st_mode)) << "the link itself, not its target";

  const ChosenEntry target(chosenPath(dir, "folder/link"), chosenIdentity(chosenPath(dir, "folder/file")));
  EXPECT_EQ(target.error(), ChosenEntry::kNotChosen) << "the link is not the file it leads to";
}

TEST(ChosenEntry, RefusesWhatIsNotTheChosenItemOrNoEntry) {
  TempDir dir;
  dir.writeFile("folder/item");
  const FileIdentity chosen = chosenIdentity(chosenPath(dir, "folder/item"));
  // The same path, a new object (the old one kept aside, so that its inode
  // number is not given to the newcomer).
  ASSERT_EQ(::rename(dir.file("folder/item").c_str(), dir.file("item.old").c_str()), 0);
  dir.writeFile("folder/item");
  ASSERT_NE(chosenIdentity(chosenPath(dir, "folder/item")), chosen);

  struct Case {
    const char* what;
    QByteArray path;
    std::optional<FileIdentity> expected;
    int errnum;
  };
  const Case cases[] = {
      {"a replaced item", chosenPath(dir, "folder/item"), chosen, ESTALE},
      {"a missing item, expected", chosenPath(dir, "folder/gone"), chosen, ESTALE},
      {"a missing folder, expected", chosenPath(dir, "gone/item"), chosen, ESTALE},
      {"a missing item", chosenPath(dir, "folder/gone"), std::nullopt, ENOENT},
      {"a relative path", "folder/item", std::nullopt, EINVAL},
      {"the root", "/", std::nullopt, EINVAL},
      {"a last name ..", chosenPath(dir, "folder/.."), std::nullopt, EINVAL},
      {"a last name .", chosenPath(dir, "folder/."), std::nullopt, EINVAL},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const ChosenEntry entry(each.path, each.expected);
    EXPECT_EQ(entry.error(), each.errnum);
  }
  const ChosenEntry replaced(chosenPath(dir, "folder/item"), chosen);
  EXPECT_EQ(replaced.reason(), "is no longer the item that was chosen");
  EXPECT_EQ(ChosenEntry::describe(ENOENT), QByteArray(std::strerror(ENOENT)));
}

// Once chosen, the entry is reached through the folder that was opened: a
// folder on the path swapped for a link afterwards leads nowhere else.
TEST(ChosenEntry, AFolderSwappedForALinkAfterTheLookChangesNothing) {
  TempDir dir;
  dir.writeFile("shared/mdir/shadow");
  dir.writeFile("victim/shadow");
  const ChosenEntry entry(chosenPath(dir, "shared/mdir/shadow"));
  ASSERT_EQ(entry.error(), 0);
  const FileIdentity chosen = entry.identity();

  ASSERT_EQ(::rename(dir.file("shared/mdir").c_str(), dir.file("shared/mdir.old").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("shared/mdir").c_str()), 0);

  EXPECT_EQ(entry.recheck(), 0);
  struct stat there {};
  ASSERT_EQ(::fstatat(entry.parentFd(), entry.name(), &there, AT_SYMLINK_NOFOLLOW), 0);
  EXPECT_EQ(FileIdentity::of(there), chosen);
  EXPECT_EQ(entry.parentRealPath(), chosenPath(dir, "shared/mdir.old"));
  // Looked up again by path, it is another object.
  EXPECT_EQ(ChosenEntry(chosenPath(dir, "shared/mdir/shadow"), chosen).error(), ChosenEntry::kNotChosen);

  // The entry itself gone from under the opened folder: no longer the one
  // chosen when an identity was asked for, missing otherwise.
  const ChosenEntry expecting(chosenPath(dir, "shared/mdir.old/shadow"), chosen);
  ASSERT_EQ(expecting.error(), 0);
  ASSERT_EQ(::renameat(entry.parentFd(), entry.name(), AT_FDCWD, dir.file("shadow.old").c_str()), 0);
  EXPECT_EQ(expecting.recheck(), ChosenEntry::kNotChosen);
  EXPECT_EQ(entry.recheck(), ENOENT);
}

// Links on the way to the folder are followed: a home folder may be one.
TEST(ChosenEntry, FollowsLinksOnTheWayToTheFolder) {
  TempDir dir;
  dir.writeFile("real/docs/file");
  ASSERT_EQ(::symlink("real", dir.file("home").c_str()), 0);
  const ChosenEntry entry(chosenPath(dir, "home/docs/file"), chosenIdentity(chosenPath(dir, "real/docs/file")));
  ASSERT_EQ(entry.error(), 0);
  char resolved[PATH_MAX];
  ASSERT_NE(::realpath(dir.file("real/docs").c_str(), resolved), nullptr);
  EXPECT_EQ(entry.parentRealPath(), QByteArray(resolved));
}

}  // namespace
