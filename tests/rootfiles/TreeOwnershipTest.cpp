// What root gives a user of another user's item in her Trash: what the
// scan that chose it read below it, as it read it, and nothing else.
#include "rootfiles/TreeOwnership.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScannedBelow.h"
#include "TempDir.h"
#include "files/FileDescriptor.h"
#include "rootfiles/ScannedEntries.h"

namespace {

constexpr uid_t kHim = 64971;
constexpr uid_t kHer = 65534;
constexpr gid_t kHerGroup = 65534;

uid_t ownerOf(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return uid_t(-1);
  return status.st_uid;
}

void chownTree(const std::string& path, uid_t uid) {
  ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
  struct stat status {};
  ASSERT_EQ(::lstat(path.c_str(), &status), 0);
  if (!S_ISDIR(status.st_mode)) return;
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), ::closedir);
  ASSERT_TRUE(folder);
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") chownTree(path + '/' + name, uid);
  }
}

// His item "item", as a case makes it, his throughout; the scan reads it;
// then the case changes it. Root gives it to her (the item itself is the
// object chosen); answers each entry's owner afterwards by its path below
// the work folder.
struct Row {
  const char* what;
  // Makes the tree below the work folder (the item and anything outside it).
  std::function<void(const TempDir&)> make;
  // Done once the scan read the item.
  std::function<void(const TempDir&)> after;
  // Whose each entry is at the end ('h' his, 'u' hers), by its path.
  std::map<std::string, char> owners;
  // How many entries of his the handover keeps for not being as the scan
  // read them, and the first ("*": whichever).
  uint64_t kept;
  std::string firstKept;
  // Whether the scan's word reaches root at all.
  bool scanned = true;
};

void checkRow(const Row& row) {
  SCOPED_TRACE(row.what);
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  row.make(dir);
  chownTree(dir.file("item"), kHim);
  for (const std::string outside : {"outside", "hers"}) {
    if (ownerOf(dir.file(outside)) != uid_t(-1)) chownTree(dir.file(outside), outside == "hers" ? kHer : kHim);
  }
  const std::shared_ptr<const ScannedEntries> scanned = ScannedBelow::now(QByteArray::fromStdString(dir.file("item")));
  if (row.after) row.after(dir);

  const FileDescriptor item(::open(dir.file("item").c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  ASSERT_TRUE(item.valid());
  const TreeOwnership::Outcome handed =
      TreeOwnership::give(item.get(), kHim, kHer, kHerGroup, row.scanned ? *scanned : ScannedEntries());
  EXPECT_TRUE(handed.whole()) << handed.firstLeft;
  EXPECT_EQ(handed.kept, row.kept);
  if (row.firstKept != "*") {
    EXPECT_EQ(handed.firstKept, row.firstKept);
  }
  for (const auto& [path, owner] : row.owners) {
    EXPECT_EQ(ownerOf(dir.file(path)), owner == 'u' ? kHer : kHim) << path;
  }
}

TEST(TreeOwnership, RootGivesHerOnlyWhatTheScanReadBelowTheItemAsItReadIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give one user's entries to another";
  const auto tree = [](const TempDir& dir) {
    dir.writeFile("item/file", 10);
    dir.writeFile("item/folder/file", 10);
    ASSERT_EQ(::symlink("file", dir.file("item/link").c_str()), 0);
  };
  const Row rows[] = {
      {"as the scan read it",
       tree,
       nullptr,
       {{"item", 'u'}, {"item/file", 'u'}, {"item/folder", 'u'}, {"item/folder/file", 'u'}, {"item/link", 'u'}},
       0,
       ""},
      {"his closed folder, holding his private file since before the scan, moved in after it",
       [&](const TempDir& dir) {
         tree(dir);
         dir.writeFile("outside/closed/secret", 10);
         ASSERT_EQ(::chmod(dir.file("outside/closed").c_str(), 0700), 0);
         ASSERT_EQ(::chmod(dir.file("outside/closed/secret").c_str(), 0600), 0);
       },
       [](const TempDir& dir) {
         ASSERT_EQ(::rename(dir.file("outside/closed").c_str(), dir.file("item/folder/closed").c_str()), 0);
       },
       {{"item/folder", 'u'}, {"item/folder/file", 'u'}, {"item/folder/closed", 'h'}, {"item/folder/closed/secret", 'h'}},
       1,
       "folder/closed"},
      {"his file moved into a folder of the item after the scan",
       [&](const TempDir& dir) {
         tree(dir);
         dir.writeFile("outside/secret", 10);
       },
       [](const TempDir& dir) {
         ASSERT_EQ(::rename(dir.file("outside/secret").c_str(), dir.file("item/folder/secret").c_str()), 0);
       },
       {{"item/folder", 'u'}, {"item/folder/secret", 'h'}},
       1,
       "folder/secret"},
      {"a file of the item written after the scan",
       tree,
       [](const TempDir& dir) { dir.writeFile("item/folder/file", 20); },
       {{"item/folder", 'u'}, {"item/folder/file", 'h'}, {"item/file", 'u'}},
       1,
       "folder/file"},
      {"a folder of hers, holding his file, moved in after the scan",
       [&](const TempDir& dir) {
         tree(dir);
         dir.writeFile("hers/his file", 10);
       },
       [](const TempDir& dir) {
         ASSERT_EQ(::lchown(dir.file("hers/his file").c_str(), kHim, kHim), 0);
         ASSERT_EQ(::rename(dir.file("hers").c_str(), dir.file("item/hers").c_str()), 0);
       },
       {{"item/hers", 'u'}, {"item/hers/his file", 'h'}, {"item/file", 'u'}},
       1,
       "hers/his file"},
      {"a file with another link, read by the scan",
       [&](const TempDir& dir) {
         tree(dir);
         ASSERT_EQ(::link(dir.file("item/file").c_str(), dir.file("item/folder/again").c_str()), 0);
       },
       nullptr,
       {{"item/file", 'h'}, {"item/folder/again", 'h'}, {"item/folder", 'u'}},
       0,
       ""},
      {"no word of the scan: the item alone",
       tree,
       nullptr,
       {{"item", 'u'}, {"item/file", 'h'}, {"item/folder", 'h'}, {"item/link", 'h'}},
       3,
       "*",
       false},
  };
  for (const Row& row : rows) checkRow(row);
}

}  // namespace
