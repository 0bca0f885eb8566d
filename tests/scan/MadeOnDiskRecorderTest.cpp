#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DiskUsage.h"
#include "ScanHarness.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "files/FileMoment.h"
#include "scan/CModel.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/MadeOnDiskRecorder.h"
#include "scan/TreeEdits.h"

namespace {

int64_t blocksOnDisk(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return static_cast<int64_t>(status.st_blocks) * 512;
}

// A home-like folder scanned into memory; what a case makes on disk after
// the scan is what the tree must learn of.
struct ScannedHome {
  TempDir dir;
  std::unique_ptr<CModel> model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = nullptr;

  explicit ScannedHome(bool withTrash) {
    dir.writeFile("Documents/report.pdf", 40000);
    dir.writeFile(".config/app.conf", 300);
    if (withTrash) {
      dir.writeFile(".local/share/Trash/files/old.txt", 5000);
      dir.writeFile(".local/share/Trash/info/old.txt.trashinfo", 60);
    }
    root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  }
  QByteArray path(const std::string& relative) const { return QByteArray::fromStdString(dir.file(relative)); }
  FileSystemItem* node(const std::string& relative) const {
    return FolderPathSearch::getItemByFilePath(root, path(relative));
  }
};

void writeInfoFiles(const ScannedHome& home, const std::vector<std::string>& names) {
  home.dir.makeDir(".local/share/Trash/files");
  for (const std::string& name : names) home.dir.writeFile(".local/share/Trash/info/" + name + ".trashinfo", 70);
}

MadeOnDisk trashFootprint(const ScannedHome& home, const std::vector<std::string>& names) {
  MadeOnDisk made;
  made.folders << home.path(".local/share/Trash/files") << home.path(".local/share/Trash/info");
  for (const std::string& name : names) made.files << home.path(".local/share/Trash/info/" + name + ".trashinfo");
  return made;
}

struct FootprintCase {
  const char* name;
  bool trashAtScan;
  std::vector<std::string> infoNames;
};

}  // namespace

// Whatever the Trash looked like at scan time, the info files and the
// folders made for them stand in the tree with their allocated bytes: the
// total is what du says, and stays so when the tree recomputes its totals.
TEST(MadeOnDiskRecorder, TheTreeCountsTheTrashFootprintAsDuDoes) {
  std::vector<std::string> many;
  // Enough long names that the info folder's own list outgrows one block.
  for (int index = 0; index < 120; ++index) many.push_back(std::string(60, 'n') + std::to_string(index));
  const std::vector<FootprintCase> cases = {
      {"one item, Trash at scan", true, {"a.txt"}},
      {"several items, Trash at scan", true, {"a.txt", "b.bin", "c folder"}},
      {"one item, no Trash at scan", false, {"a.txt"}},
      {"several items, no Trash at scan", false, {"a.txt", "b.bin", "c folder"}},
      {"a folder's info grows its list, Trash at scan", true, many},
  };
  for (const FootprintCase& test : cases) {
    SCOPED_TRACE(test.name);
    ScannedHome home(test.trashAtScan);
    ASSERT_EQ(home.root->gettotalsize(), DiskUsage::duBytes(home.dir.path())) << "as scanned";
    writeInfoFiles(home, test.infoNames);

    EXPECT_TRUE(MadeOnDiskRecorder(home.root).record(trashFootprint(home, test.infoNames)));

    const int64_t du = DiskUsage::duBytes(home.dir.path());
    EXPECT_EQ(home.root->gettotalsize(), du);
    for (const char* folder : {".local", ".local/share", ".local/share/Trash", ".local/share/Trash/info"}) {
      FileSystemItem* node = home.node(folder);
      ASSERT_NE(node, nullptr) << folder;
      EXPECT_EQ(node->gettotalsize(), DiskUsage::duBytes(home.dir.file(folder))) << folder;
    }
    const std::string info = ".local/share/Trash/info/" + test.infoNames.front() + ".trashinfo";
    ASSERT_NE(home.node(info), nullptr);
    EXPECT_EQ(home.node(info)->gettotalsize(), blocksOnDisk(home.dir.file(info)));
    EXPECT_EQ(home.root->calctotalsize(), du) << "after a recomputation";
  }
}

// A file moved to a Trash that did not exist at scan time: the folders the
// tree made on demand for its copy (empty, as the tree knew nothing of
// them) take their blocks, and the application's own folder made later is
// added with its parents. The moved file still counts at its old place and
// its copy nothing until the animation: all the rest is counted as du does.
TEST(MadeOnDiskRecorder, FoldersMadeOnDemandAndTheApplicationsFolderTakeTheirBlocks) {
  ScannedHome home(false);
  home.dir.makeDir(".local/share/Trash/files");
  ASSERT_EQ(std::rename(home.dir.file("Documents/report.pdf").c_str(),
                        home.dir.file(".local/share/Trash/files/a.txt").c_str()),
            0);
  home.dir.writeFile(".local/share/Trash/info/a.txt.trashinfo", 70);
  home.dir.makeDir(".local/share/trevant/Application Scripts");
  FileSystemItem* source = home.node("Documents/report.pdf");
  std::vector<ItemRef> added;
  ASSERT_TRUE(TreeEdits::addFileItems(home.root, {CopiedFileItem(ItemRef(source), "a.txt")},
                                      home.path(".local/share/Trash/files"), added));
  ASSERT_EQ(home.node(".local/share/Trash")->gettotalsize(), 0) << "made on demand, empty";

  MadeOnDisk made = trashFootprint(home, {"a.txt"});
  made.folders << home.path(".local/share/trevant/Application Scripts");
  EXPECT_TRUE(MadeOnDiskRecorder(home.root).record(made));

  for (const char* folder : {".local", ".local/share", ".local/share/Trash", ".local/share/Trash/files",
                             ".local/share/trevant", ".local/share/trevant/Application Scripts"}) {
    auto* node = static_cast<FolderSystemItem*>(home.node(folder));
    ASSERT_NE(node, nullptr) << folder;
    EXPECT_EQ(node->nAddSize(), blocksOnDisk(home.dir.file(folder))) << folder;
  }
  EXPECT_EQ(home.root->gettotalsize(), DiskUsage::duBytes(home.dir.path()));
}

// Only what the disk holds inside the tree is taken in, and only once: a
// second record, paths outside the tree and paths nothing stands at change
// nothing.
TEST(MadeOnDiskRecorder, RecordsOnlyWhatTheDiskHoldsInsideTheTreeAndOnlyOnce) {
  ScannedHome home(true);
  TempDir outside;
  outside.writeFile("info/elsewhere.trashinfo", 70);
  writeInfoFiles(home, {"a.txt"});
  const MadeOnDisk made = trashFootprint(home, {"a.txt"});
  ASSERT_TRUE(MadeOnDiskRecorder(home.root).record(made));
  const int64_t recorded = home.root->gettotalsize();

  MadeOnDisk nothingNew = made;
  nothingNew.folders << QByteArray::fromStdString(outside.file("info")) << home.path("never/made");
  nothingNew.files << QByteArray::fromStdString(outside.file("info/elsewhere.trashinfo"))
                   << home.path(".local/share/Trash/info/never.trashinfo") << home.path("never/made/x.trashinfo");
  EXPECT_FALSE(MadeOnDiskRecorder(home.root).record(nothingNew));
  EXPECT_EQ(home.root->gettotalsize(), recorded);
  EXPECT_EQ(recorded, DiskUsage::duBytes(home.dir.path()));
  EXPECT_EQ(home.node("never"), nullptr);
  EXPECT_EQ(home.node(".local/share/Trash/info/never.trashinfo"), nullptr);
}

// An info file goes from the Trash outside the application, and the next
// one of that name gets the very inode number it had, as ext4 hands numbers
// out again at once: the node of the one gone, whether the scan read it or
// an earlier record added it, gives its place to the new one.
TEST(MadeOnDiskRecorder, AFileMadeAtTheInodeNumberOfOneGoneTakesItsPlace) {
  struct Case {
    const char* name;
    // The info file at the place, and whether a record adds it after the
    // scan (otherwise the scan reads it).
    const char* info;
    bool recordedFirst;
  };
  const Case cases[] = {
      {"read by the scan", ".local/share/Trash/info/old.txt.trashinfo", false},
      {"added by an earlier record", ".local/share/Trash/info/a.txt.trashinfo", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScannedHome home(true);
    if (c.recordedFirst) {
      writeInfoFiles(home, {"a.txt"});
      ASSERT_TRUE(MadeOnDiskRecorder(home.root).record(trashFootprint(home, {"a.txt"})));
    }
    ASSERT_EQ(home.root->gettotalsize(), DiskUsage::duBytes(home.dir.path()));
    const std::string info = home.dir.file(c.info);
    struct stat before {};
    ASSERT_EQ(::lstat(info.c_str(), &before), 0);
    // Born on a later tick of the file clock than the one gone.
    FileMoment::nextTick();
    // Other programs making files on the same disk (the other test programs
    // of a run) may take the number first: a few tries, and no verdict
    // where the number never came back.
    struct stat after {};
    for (int attempt = 0; attempt < 50 && after.st_ino != before.st_ino; ++attempt) {
      std::filesystem::remove(info);
      home.dir.writeFile(c.info, 20000);
      ASSERT_EQ(::lstat(info.c_str(), &after), 0);
    }
    if (after.st_ino != before.st_ino) GTEST_SKIP() << "the file system gave the inode number to another file";
    MadeOnDisk made;
    made.files << QByteArray::fromStdString(info);

    EXPECT_TRUE(MadeOnDiskRecorder(home.root).record(made));

    EXPECT_EQ(home.root->gettotalsize(), DiskUsage::duBytes(home.dir.path()));
    ASSERT_NE(home.node(c.info), nullptr);
    EXPECT_EQ(home.node(c.info)->gettotalsize(), blocksOnDisk(info));
  }
}

// A Trash on another file system mounted inside the scanned folder is not
// the tree's to count, as du -x leaves it out.
TEST(MadeOnDiskRecorder, LeavesATrashOnAnotherFileSystemOut) {
  ScannedHome home(true);
  ScratchMount mount(home.dir.path(), "1m");
  if (!mount.mounted()) GTEST_SKIP() << "needs root to mount a second file system";
  const std::string trash = mount.path() + "/.Trash-0";
  std::filesystem::create_directories(trash + "/files");
  std::filesystem::create_directories(trash + "/info");
  { std::ofstream(trash + "/info/x.trashinfo") << "[Trash Info]\n"; }
  const int64_t before = home.root->gettotalsize();

  MadeOnDisk made;
  made.folders << QByteArray::fromStdString(trash + "/files") << QByteArray::fromStdString(trash + "/info");
  made.files << QByteArray::fromStdString(trash + "/info/x.trashinfo");
  EXPECT_FALSE(MadeOnDiskRecorder(home.root).record(made));
  EXPECT_EQ(home.root->gettotalsize(), before);
  EXPECT_EQ(FolderPathSearch::getItemByFilePath(home.root, QByteArray::fromStdString(mount.path())), nullptr);
}
