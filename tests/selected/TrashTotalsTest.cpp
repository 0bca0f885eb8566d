#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DiskUsage.h"
#include "ScannedTreeRunBench.h"
#include "TempDir.h"

namespace {

struct TrashTotalsCase {
  const char* name;
  bool trashAtScan;
  std::vector<std::string> trashed;
};

// A home-like folder: documents, a folder of photos, and (when asked) a
// Trash that already holds an item.
void buildHome(const TempDir& dir, bool withTrash) {
  dir.writeFile("Documents/a.txt", 3000);
  dir.writeFile("Documents/b.bin", 70000);
  dir.writeFile("Documents/c.odt", 12000);
  dir.writeFile("Pictures/2026/one.jpg", 250000);
  dir.writeFile("Pictures/2026/two.jpg", 180000);
  dir.writeFile(".config/settings.conf", 200);
  if (withTrash) {
    dir.writeFile(".local/share/Trash/files/earlier.txt", 9000);
    dir.writeFile(".local/share/Trash/info/earlier.txt.trashinfo", 70);
  }
}

}  // namespace

// After a Move to Trash the scanned total is what du says, with no rescan:
// the tree holds the trashed items under the Trash, the info files the
// Trash wrote, and the folders it made when there was none at scan time.
TEST(TrashTotals, TheScannedTotalEqualsDuAfterAMoveToTrash) {
  const std::vector<TrashTotalsCase> cases = {
      {"one item, Trash at scan", true, {"Documents/a.txt"}},
      {"several items, Trash at scan", true, {"Documents/a.txt", "Documents/b.bin", "Documents/c.odt"}},
      {"a folder, Trash at scan", true, {"Pictures/2026"}},
      {"one item, no Trash at scan", false, {"Documents/a.txt"}},
      {"several items, no Trash at scan", false, {"Documents/a.txt", "Documents/b.bin", "Documents/c.odt"}},
      {"a folder, no Trash at scan", false, {"Pictures/2026"}},
  };
  for (const TrashTotalsCase& test : cases) {
    SCOPED_TRACE(test.name);
    TempDir dir;
    buildHome(dir, test.trashAtScan);
    ScannedTreeRunBench bench(dir, ".local/share");
    ASSERT_TRUE(bench.scan());
    ASSERT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "as scanned";
    std::vector<FileSystemItem*> items;
    for (const std::string& relative : test.trashed) {
      items.push_back(bench.item(QByteArray::fromStdString(dir.file(relative))));
      ASSERT_NE(items.back(), nullptr) << relative;
    }

    ASSERT_TRUE(bench.trash(items));

    EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path()));
    for (const char* folder : {".local", ".local/share/Trash", ".local/share/Trash/files", ".local/share/Trash/info"}) {
      FileSystemItem* node = bench.item(QByteArray::fromStdString(dir.file(folder)));
      ASSERT_NE(node, nullptr) << folder;
      EXPECT_EQ(node->gettotalsize(), DiskUsage::duBytes(dir.file(folder))) << folder;
    }
    for (const std::string& relative : test.trashed) {
      const std::string name = std::filesystem::path(relative).filename().string();
      EXPECT_NE(bench.item(QByteArray::fromStdString(dir.file(".local/share/Trash/info/" + name + ".trashinfo"))),
                nullptr)
          << name;
    }
  }
}

// An item the Trash held when the folder was scanned, or that the window
// put there, is emptied from the Trash outside the application; another
// item of the same name then goes to the Trash from the window. It takes
// the place of the row that stood for the one gone: every total is du's.
TEST(TrashTotals, AnItemTrashedUnderTheNameOfOneEmptiedMeanwhileTakesItsPlace) {
  struct Case {
    const char* name;
    // The item trashed from the window before the Trash is emptied, if any.
    const char* trashedFirst;
  };
  const Case cases[] = {
      {"in the Trash at scan time", nullptr},
      {"put in the Trash from the window", "Pictures/big.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    buildHome(dir, true);
    if (!c.trashedFirst) {
      dir.writeFile(".local/share/Trash/files/big.bin", 504 * 1024);
      dir.writeFile(".local/share/Trash/info/big.bin.trashinfo", 70);
    } else {
      dir.writeFile(c.trashedFirst, 504 * 1024);
    }
    dir.writeFile("Documents/big.bin", 300000);
    ScannedTreeRunBench bench(dir, ".local/share");
    ASSERT_TRUE(bench.scan());
    if (c.trashedFirst) {
      FileSystemItem* first = bench.item(QByteArray::fromStdString(dir.file(c.trashedFirst)));
      ASSERT_NE(first, nullptr);
      ASSERT_TRUE(bench.trash({first}));
      ASSERT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "after the first item";
    }
    // Emptied outside the application.
    std::filesystem::remove(dir.file(".local/share/Trash/files/big.bin"));
    std::filesystem::remove(dir.file(".local/share/Trash/info/big.bin.trashinfo"));

    FileSystemItem* item = bench.item(QByteArray::fromStdString(dir.file("Documents/big.bin")));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(bench.trash({item}));

    ASSERT_TRUE(std::filesystem::exists(dir.file(".local/share/Trash/files/big.bin"))) << "trashed under its name";
    EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path()));
    for (const char* folder : {".local/share/Trash/files", ".local/share/Trash/info"}) {
      FileSystemItem* node = bench.item(QByteArray::fromStdString(dir.file(folder)));
      ASSERT_NE(node, nullptr) << folder;
      EXPECT_EQ(node->gettotalsize(), DiskUsage::duBytes(dir.file(folder))) << folder;
    }
    FileSystemItem* arrived = bench.item(QByteArray::fromStdString(dir.file(".local/share/Trash/files/big.bin")));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->gettotalsize(), DiskUsage::duBytes(dir.file(".local/share/Trash/files/big.bin")));
  }
}
