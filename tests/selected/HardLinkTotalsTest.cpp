#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DiskUsage.h"
#include "HeadlessScan.h"
#include "ScannedTreeRunBench.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "files/FileStatus.h"
#include "scan/FolderPathSearch.h"

namespace {

enum class Run {
  copyInside,
  moveInside,
  moveOut,
  trash
};

struct LinkCase {
  const char* name;
  Run run;
  // The link acted on: "a.bin" holds the file's blocks in the scan (its
  // path sorts first), "b.bin" is another link of the same file.
  std::string link;
};

// A home-like folder whose Trash is inside it: folder A holds a file with
// two links, a.bin and b.bin, and a plain file; folder B holds a plain file.
void buildFolder(const TempDir& dir) {
  dir.writeFile("A/a.bin", 300 * 1024);
  ASSERT_EQ(::link(dir.file("A/a.bin").c_str(), dir.file("A/b.bin").c_str()), 0);
  dir.writeFile("A/plain.txt", 5000);
  dir.writeFile("B/kept.txt", 2000);
}

QByteArray bytesOf(const std::string& path) { return QByteArray::fromStdString(path); }

// Where the link arrives in the scanned folder, if it stays in it.
std::optional<std::string> arrivalFolder(Run run) {
  switch (run) {
    case Run::copyInside:
    case Run::moveInside:
      return "B";
    case Run::trash:
      return ".local/share/Trash/files";
    case Run::moveOut:
      break;
  }
  return std::nullopt;
}

// The folders whose totals the run changes (or might), outermost last.
std::vector<std::string> affectedFolders(Run run) {
  std::vector<std::string> folders{"A"};
  if (run == Run::trash) {
    folders.insert(folders.end(), {".local/share/Trash/files", ".local/share/Trash", ".local"});
  } else if (const std::optional<std::string> arrival = arrivalFolder(run)) {
    folders.push_back(*arrival);
  }
  return folders;
}

}  // namespace

// A copy, move or Trash of one link of a file with two links, the other
// staying in folder A: afterwards, with no rescan, the scanned folder's
// total is what du says, and so is every folder the run touched, but for
// the folders where the moved link arrived while its file's blocks stay
// counted in A: each of those shows du's figure less the file's blocks, as
// a scan shows a folder holding a link whose blocks another link holds. A
// copy is a file of its own, with blocks of its own.
TEST(HardLinkTotals, EveryTouchedTotalFollowsDuWhenOneLinkOfAFileMoves) {
  const std::vector<LinkCase> cases = {
      {"copy inside the tree, the link that holds the blocks", Run::copyInside, "a.bin"},
      {"copy inside the tree, another link", Run::copyInside, "b.bin"},
      {"move inside the tree, the link that holds the blocks", Run::moveInside, "a.bin"},
      {"move inside the tree, another link", Run::moveInside, "b.bin"},
      {"move out of the tree, the link that holds the blocks", Run::moveOut, "a.bin"},
      {"move out of the tree, another link", Run::moveOut, "b.bin"},
      {"Trash, the link that holds the blocks", Run::trash, "a.bin"},
      {"Trash, another link", Run::trash, "b.bin"},
  };
  for (const LinkCase& test : cases) {
    SCOPED_TRACE(test.name);
    TempDir dir;
    TempDir outside;
    buildFolder(dir);
    const std::optional<int64_t> fileBytes = FileStatus::allocatedBytes(bytesOf(dir.file("A/a.bin")));
    ASSERT_TRUE(fileBytes && *fileBytes >= 300 * 1024);
    ScannedTreeRunBench bench(dir, ".local/share");
    ASSERT_TRUE(bench.scan());
    ASSERT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "as scanned";
    FileSystemItem* link = bench.item(bytesOf(dir.file("A/" + test.link)));
    ASSERT_NE(link, nullptr);

    bool released = false;
    switch (test.run) {
      case Run::copyInside:
        released = bench.copy({link}, bytesOf(dir.file("B")));
        break;
      case Run::moveInside:
        released = bench.move({link}, bytesOf(dir.file("B")));
        break;
      case Run::moveOut:
        released = bench.move({link}, bytesOf(outside.path()));
        break;
      case Run::trash:
        released = bench.trash({link});
        break;
    }
    ASSERT_TRUE(released);

    EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "the scanned folder";
    // A link that moved within the folder arrives where the other link
    // holds the blocks already.
    std::set<std::string> withoutTheBlocks;
    if (test.run == Run::moveInside || test.run == Run::trash) {
      const std::vector<std::string> folders = affectedFolders(test.run);
      withoutTheBlocks.insert(folders.begin() + 1, folders.end());
    }
    for (const std::string& folder : affectedFolders(test.run)) {
      FileSystemItem* node = bench.item(bytesOf(dir.file(folder)));
      ASSERT_NE(node, nullptr) << folder;
      const int64_t expected = DiskUsage::duBytes(dir.file(folder)) - (withoutTheBlocks.contains(folder) ? *fileBytes : 0);
      EXPECT_EQ(node->gettotalsize(), expected) << folder;
    }

    const std::optional<std::string> arrival = arrivalFolder(test.run);
    if (test.run == Run::copyInside) {
      FileSystemItem* copy = bench.item(bytesOf(dir.file("B/" + test.link)));
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->gettotalsize(), *fileBytes) << "a copy holds blocks of its own";
    } else {
      const std::string stayed = test.link == "a.bin" ? "A/b.bin" : "A/a.bin";
      FileSystemItem* other = bench.item(bytesOf(dir.file(stayed)));
      ASSERT_NE(other, nullptr);
      EXPECT_EQ(other->gettotalsize(), *fileBytes) << "the link that stayed holds the blocks";
      if (arrival) {
        FileSystemItem* moved = bench.item(bytesOf(dir.file(*arrival + "/" + test.link)));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->gettotalsize(), 0) << "the blocks count once";
      }
    }
  }
}

// A folder holding the link that holds a file's blocks moves within the
// scanned folder, another link of the file staying behind: the moved folder
// arrives with its contents, and the file counts once, where the link that
// stayed is.
TEST(HardLinkTotals, AFolderMovedWithinTheTreeArrivesWithItsContentsAndCountsTheFileOnce) {
  TempDir dir;
  dir.writeFile("A/sub/a.bin", 200 * 1024);
  dir.writeFile("A/sub/plain.txt", 7000);
  ASSERT_EQ(::link(dir.file("A/sub/a.bin").c_str(), dir.file("A/z.bin").c_str()), 0);
  dir.makeDir("B");
  const std::optional<int64_t> fileBytes = FileStatus::allocatedBytes(bytesOf(dir.file("A/z.bin")));
  ASSERT_TRUE(fileBytes);
  ScannedTreeRunBench bench(dir, ".local/share");
  ASSERT_TRUE(bench.scan());
  ASSERT_EQ(bench.item(bytesOf(dir.file("A/sub/a.bin")))->gettotalsize(), *fileBytes) << "its path sorts first";

  ASSERT_TRUE(bench.move({bench.item(bytesOf(dir.file("A/sub")))}, bytesOf(dir.file("B"))));

  EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path()));
  EXPECT_EQ(bench.item(bytesOf(dir.file("A")))->gettotalsize(), DiskUsage::duBytes(dir.file("A")));
  EXPECT_EQ(bench.item(bytesOf(dir.file("B")))->gettotalsize(), DiskUsage::duBytes(dir.file("B")) - *fileBytes);
  FileSystemItem* moved = bench.item(bytesOf(dir.file("B/sub/a.bin")));
  ASSERT_NE(moved, nullptr) << "the moved folder holds its files";
  EXPECT_EQ(moved->gettotalsize(), 0);
  FileSystemItem* plain = bench.item(bytesOf(dir.file("B/sub/plain.txt")));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->gettotalsize(), FileStatus::allocatedBytes(bytesOf(dir.file("B/sub/plain.txt"))));
  EXPECT_EQ(bench.item(bytesOf(dir.file("A/z.bin")))->gettotalsize(), *fileBytes);

  // Totals recomputed from the nodes agree.
  bench.root->calctotalsize();
  EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "recomputed";
}

// Two links of one file copied in one run arrive as one file with two
// names: it counts once.
TEST(HardLinkTotals, TwoLinksCopiedTogetherCountOnce) {
  TempDir dir;
  buildFolder(dir);
  ScannedTreeRunBench bench(dir, ".local/share");
  ASSERT_TRUE(bench.scan());
  FileSystemItem* a = bench.item(bytesOf(dir.file("A/a.bin")));
  FileSystemItem* b = bench.item(bytesOf(dir.file("A/b.bin")));
  ASSERT_TRUE(a && b);

  ASSERT_TRUE(bench.copy({b, a}, bytesOf(dir.file("B"))));

  struct stat copyA {};
  struct stat copyB {};
  ASSERT_EQ(::lstat(dir.file("B/a.bin").c_str(), &copyA), 0);
  ASSERT_EQ(::lstat(dir.file("B/b.bin").c_str(), &copyB), 0);
  ASSERT_EQ(copyA.st_ino, copyB.st_ino) << "the copies are one file";
  EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path()));
  EXPECT_EQ(bench.item(bytesOf(dir.file("B")))->gettotalsize(), DiskUsage::duBytes(dir.file("B")));
}

// A link of a file with two links moved onto a FAT drive, whose scanned
// tree takes the file in: the drive has no links, so the file arrives with
// blocks of its own, as many as the drive gave it, whichever link it was.
TEST(HardLinkTotals, ALinkMovedOntoAFatDriveArrivesWithItsBlocks) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a drive needs root";
  for (const std::string link : {"a.bin", "b.bin"}) {
    SCOPED_TRACE(link);
    TempDir home;
    buildFolder(home);
    const HeadlessScan source = scanHeadless(bytesOf(home.file("A")));
    FileSystemItem* item = FolderPathSearch::getItemByFilePath(source.root, bytesOf(home.file("A/" + link)));
    ASSERT_NE(item, nullptr);
    TempDir images;
    ScratchMount drive(images.path(), "32m", ScratchMount::Kind::fatImage);
    if (!drive.mounted()) GTEST_SKIP() << drive.why();
    TempDir data;
    ScannedTreeRunBench bench(data, "share");
    bench.path = bytesOf(drive.path());
    ASSERT_TRUE(bench.scan());

    ASSERT_TRUE(bench.move({item}, bench.path));

    ASSERT_TRUE(FileStatus::exists(bytesOf(drive.path() + "/" + link)));
    EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(drive.path()));
  }
}
