/*
 * Checks the tree generator by walking what it wrote to disk and not by trusting its report. One
 * helper turns a tree into a comparable map, used to tell whether two trees are alike and whether
 * an existing folder was left untouched. The other gathers counts and collects names and sizes
 * that break the limits, which are then held against the generator's own figures. Both use lstat,
 * so a symbolic link counts as itself and not as its target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScratchMount.h"
#include "TempDir.h"
#include "TreeGenerator.h"

namespace {

namespace fs = std::filesystem;

// What a generated tree is, without the times it was made at: every entry
// below the top with its type, its size or link target, and for a file the
// first of its names, which the names of one inode share.
std::map<std::string, std::string> describeTree(const std::string& top) {
  std::map<std::string, std::string> entries;
  std::map<std::pair<dev_t, ino_t>, std::string> firstNames;
  std::vector<std::string> paths;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) paths.push_back(entry.path().string());
  // Directory iteration has no fixed order, and the first name of an inode depends on the order of
  // the walk. Without sorting, two equal trees could be described differently.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) continue;
    // Cuts off the top folder and the slash after it, so trees in different places can be
    // compared. The top must be given without a trailing slash.
    const std::string name = path.substr(top.size() + 1);
    if (S_ISDIR(status.st_mode)) {
      entries[name] = "folder";
    } else if (S_ISLNK(status.st_mode)) {
      entries[name] = "link to " + fs::read_symlink(path).string();
    } else {
      // emplace leaves an existing entry alone and returns it, so for two names a and b of one
      // inode both descriptions say "first named a".
      const auto [first, inserted] = firstNames.emplace(std::make_pair(status.st_dev, status.st_ino), name);
      entries[name] = "file of " + std::to_string(status.st_size) + " bytes, first named " + first->second;
    }
  }
  return entries;
}

struct TreeFacts {
  // Folders start at 1 because the walk does not yield the top itself. Files include symbolic
  // links and second names as well as plain files.
  long files = 0, folders = 1, symlinks = 0, extraNames = 0, dataFiles = 0, emptyFiles = 0;
  long long dataBytes = 0;
  int deepest = 0;
  size_t largestFolder = 0;
  long wideNames = 0, namesWithSpaces = 0;
  std::vector<std::string> badNames;
  std::vector<std::string> badSizes;
};

// Counts what lies on the disk, with names and sizes outside what the
// generator promises.
TreeFacts factsOf(const std::string& top) {
  TreeFacts facts;
  std::set<std::pair<dev_t, ino_t>> seenFiles;
  std::map<std::string, size_t> folderSizes;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const std::string path = it->path().string();
    const std::string name = it->path().filename().string();
    ++folderSizes[it->path().parent_path().string()];
    // Bytes from 0x80 up belong to UTF-8 letters outside ASCII. The cast is needed because char
    // may be signed, and such bytes would then be negative.
    const bool wide = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    facts.wideNames += wide;
    facts.namesWithSpaces += name.find(' ') != std::string::npos;
    const char first = name.front(), last = name.back();
    // The limits of 3 and 40 are in bytes, so a letter outside ASCII counts more than once.
    if (name.size() < 3 || name.size() > 40 || first == ' ' || first == '.' || first == '-' || last == ' ') facts.badNames.push_back(name);
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    if (S_ISDIR(status.st_mode)) {
      ++facts.folders;
      // depth() is 0 for an entry directly in the top, so with the added 1 the top is level 0 and
      // its subfolders level 1.
      facts.deepest = std::max(facts.deepest, it.depth() + 1);
      continue;
    }
    ++facts.files;
    if (S_ISLNK(status.st_mode)) {
      ++facts.symlinks;
    } else if (!seenFiles.emplace(status.st_dev, status.st_ino).second) {
      // An inode met before is only counted as a second name, so its bytes are not added twice.
      ++facts.extraNames;
    } else if (status.st_size == 0) {
      ++facts.emptyFiles;
    } else {
      ++facts.dataFiles;
      facts.dataBytes += status.st_size;
      if (status.st_size > TreeGenerator::kMostData) facts.badSizes.push_back(path);
    }
  }
  for (const auto& [folder, size] : folderSizes) facts.largestFolder = std::max(facts.largestFolder, size);
  return facts;
}

TEST(TreeGenerator, TheSameSeedMakesTheSameTreeAndAnotherSeedAnother) {
  TempDir dir;
  // The braces give the number of files, the seed and how often a file gets data.
  const auto make = [&](const std::string& name, uint64_t seed) {
    TreeGenerator::Made made;
    std::string error;
    EXPECT_TRUE(TreeGenerator::make(dir.file(name), {3000, seed, 4}, made, error)) << error;
    return describeTree(dir.file(name));
  };
  const auto first = make("first", 11);
  // The map lists folders too, so it must hold more than the 3000 files.
  EXPECT_GT(first.size(), 3000u);
  EXPECT_EQ(make("again", 11), first);
  EXPECT_NE(make("other", 12), first);
}

// Folders of a handful of entries and of many, twelve deep at most; names
// with spaces and letters outside ASCII; every fifth file with data of at
// most 64 KiB; a few second names and symbolic links; and what it reports
// is what lies on the disk.
TEST(TreeGenerator, TheTreeHasTheSpreadItReports) {
  TempDir dir;
  const std::string top = dir.file("tree");
  TreeGenerator::Made made;
  std::string error;
  ASSERT_TRUE(TreeGenerator::make(top, {20000, 7, 5}, made, error)) << error;
  const TreeFacts facts = factsOf(top);

  EXPECT_EQ(facts.files, 20000);
  EXPECT_EQ(made.files, facts.files);
  EXPECT_EQ(made.folders, facts.folders);
  EXPECT_EQ(made.symlinks, facts.symlinks);
  EXPECT_EQ(made.hardLinks, facts.extraNames);
  EXPECT_EQ(made.dataBytes, facts.dataBytes);
  EXPECT_EQ(made.deepest, facts.deepest);

  EXPECT_LE(facts.deepest, TreeGenerator::kMostDepth);
  EXPECT_GE(facts.deepest, 8);
  EXPECT_GE(facts.largestFolder, 100u) << "no folder of many entries";
  EXPECT_GT(facts.folders, 20000 / 20);
  EXPECT_GT(facts.symlinks, 0);
  EXPECT_GT(facts.extraNames, 0);
  EXPECT_LT(facts.symlinks + facts.extraNames, 20000 / 50);
  // Every fifth of the files that are not second names or links.
  const long plainFiles = facts.dataFiles + facts.emptyFiles;
  // Rounds up, since the first file of each five has the data: 11 plain files give (11 + 4) / 5 =
  // 3.
  EXPECT_EQ(facts.dataFiles, (plainFiles + 4) / 5);
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(facts.badSizes.empty()) << facts.badSizes.front();
  EXPECT_GT(facts.wideNames, 0);
  EXPECT_GT(facts.namesWithSpaces, 0);
  EXPECT_TRUE(facts.badNames.empty()) << "'" << facts.badNames.front() << "'";
}

TEST(TreeGenerator, RefusesAFolderThatIsThereAndLeavesItAsItWas) {
  TempDir dir;
  dir.writeFile("kept/mine.txt", 10);
  TreeGenerator::Made made;
  std::string error;
  EXPECT_FALSE(TreeGenerator::make(dir.file("kept"), {100, 7, 20}, made, error));
  // The message has to name the folder that was in the way.
  EXPECT_NE(error.find(dir.file("kept")), std::string::npos) << error;
  EXPECT_EQ(describeTree(dir.file("kept")), (std::map<std::string, std::string>{{"mine.txt", "file of 10 bytes, first named mine.txt"}}));
}

TEST(TreeGenerator, AFailureHalfWayLeavesNothingBehind) {
  TempDir dir;
  // Declared after dir, so it is destroyed first, while the folder it was given still exists.
  ScratchMount small(dir.path(), "512k");
  if (!small.mounted()) GTEST_SKIP() << "a full file system needs root to mount one";
  TreeGenerator::Made made;
  std::string error;
  // Every file gets data here, which makes the small file system run full part way.
  EXPECT_FALSE(TreeGenerator::make(small.path() + "/tree", {5000, 7, 1}, made, error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  // The counts are filled in even when make fails, which shows that there was something to clean
  // up.
  EXPECT_GT(made.files, 0) << "it failed before it began";
  EXPECT_FALSE(fs::exists(small.path() + "/tree"));
}

}  // namespace
