/*
 * Exercises the sidebar records on their own, without running a scan. A record is built from a
 * path, a name, a size, a free size and a node count, and from these alone it answers comparisons,
 * diagram sizes and icon kinds. Edits by path need a tree, so one test builds a small tree by hand
 * and gives it to a folder record. Dates are the exception: they are read from the disk, from a
 * temporary folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "TempDir.h"
#include "scan/FolderItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/VolumeItem.h"

namespace {

TEST(SidebarEntries, EqualityAllowsATenThousandthOfTheFreshValues) {
  // Size and free size pass when the current value lies between the fresh value × 0.9999 and ×
  // 1.0001, both truncated to whole bytes and both ends included; nodes, name and path must match
  // exactly. A fresh 1 000 102 gives a lower end of 1 000 001, just above the current size, and a
  // fresh 999 901 gives an upper end of exactly 1 000 000.
  struct Case {
    int64_t size;
    int64_t freeSize;
    int64_t nodes;
    const char* name;
    const char* path;
    bool equal;
  };
  // A record of size 1 000 000, free 500 000, 7 nodes, "V", "/v" compared
  // with the fresh record of a refresh.
  const Case cases[] = {
      {1000000, 500040, 7, "V", "/v", true},  // within 0.01 % of the fresh free space
      {1000000, 505000, 7, "V", "/v", false},  // 1 %
      {1000101, 500000, 7, "V", "/v", true},  // 1 000 101 × 0.9999 truncates to 1 000 000
      {1000102, 500000, 7, "V", "/v", false},
      {999901, 500000, 7, "V", "/v", true},
      {999900, 500000, 7, "V", "/v", false},  // 999 900 × 1.0001 truncates to 999 999
      {1000000, 500000, 8, "V", "/v", false},
      {1000000, 500000, 7, "v", "/v", false},
      {1000000, 500000, 7, "V", "/v/", false},
  };
  for (const Case& c : cases) {
    // The order matters because the tolerance comes from the argument. A current size of 1 000 101
    // against a fresh 1 000 000 would miss the upper end of 1 000 100, though the reverse passes.
    VolumeItem current("/v", "V", 1000000, 500000, 7);
    VolumeItem fresh(c.path, c.name, c.size, c.freeSize, c.nodes);
    EXPECT_EQ(current.isEqual(fresh), c.equal) << c.size << " " << c.freeSize << " " << c.path;
  }
  VolumeItem volume("/v", "V", 1000000, 500000, 7);
  FolderItem folder("/v", "V", 1000000, 500000, 7);
  EXPECT_TRUE(folder.isEqual(volume)) << "the base record compares the base fields";
  EXPECT_FALSE(volume.isEqual(folder)) << "a volume compares only with a volume";
  VolumeItem otherDevice("/v", "V", 1000000, 500000, 7);
  // Path, name, sizes and nodes still match here, so the device model alone makes the records
  // differ.
  otherDevice.setDADeviceModel("Other");
  EXPECT_FALSE(volume.isEqual(otherDevice));
}

TEST(SidebarEntries, AnswersAsADiagramRootBeforeAnyScan) {
  VolumeItem volume("/v", "V", 1000, 250, 3);
  // Used space is size minus free size: 1000 - 250 = 750. It also serves as the total until a tree
  // is attached.
  EXPECT_EQ(volume.gettotalsize(), 750);
  EXPECT_EQ(volume.getOccSize(), 750);
  EXPECT_EQ(volume.getChildrenCountedSize(), 750);
  EXPECT_EQ(volume.getWholeItemSize(), 1000);
  EXPECT_DOUBLE_EQ(volume.getFullRatio(), 0.75);
  EXPECT_EQ(volume.getTheSize(), 750);
  // With the free sector shown, the drawn size covers used and free space: 750 + 250 = 1000.
  volume.setUseFreeSector(true);
  EXPECT_EQ(volume.getTheSize(), 1000);
  EXPECT_EQ(volume.calculateTotalSize(), 1000);
  EXPECT_EQ(volume.relativePath(), "V");
  EXPECT_EQ(volume.getFullPath(), "/v");
  EXPECT_EQ(volume.numberOfChildren(), 0);
  EXPECT_FALSE(volume.isScanned());

  // Of the 250 free, 50 are kept for root: the turn shows 750 used and 200
  // available.
  volume.setAvailableSize(200);
  EXPECT_EQ(volume.getAvailableSize(), 200);
  // The full turn is now 750 + 200 = 950, so the 50 reserved bytes count neither as used nor as
  // free. The drawn size follows, since the free sector is still switched on.
  EXPECT_DOUBLE_EQ(volume.getFullRatio(), 750.0 / 950.0);
  EXPECT_EQ(volume.getTheSize(), 950);

  FolderItem folder("/f", "f", 0, 0, 0);
  // Nothing can be divided by a size of 0, so the answer is a full turn.
  EXPECT_DOUBLE_EQ(folder.getFullRatio(), 1.0) << "size 0";
  // A folder has no free space of its own to draw, so it ignores the request and the flag stays
  // false.
  folder.setUseFreeSector(true);
  EXPECT_FALSE(folder.getUseFreeSector());
  EXPECT_TRUE(folder.isFolder());
  EXPECT_TRUE(folder.isNotScannedFolder());
  EXPECT_FALSE(folder.isVol());
  EXPECT_EQ(folder.calculateTotalSize(), 0);
  EXPECT_EQ(folder.scanningState(), TopLevelItem::notScanned);
}

TEST(SidebarEntries, EditsReachTheScannedTreeOnly) {
  FolderItem folder("/f", "f", 0, 0, 0);
  std::vector<ItemRef> items;
  // Without a tree, lookups answer null and edits answer false.
  EXPECT_EQ(folder.getItemByFilePath("/f"), nullptr);
  EXPECT_FALSE(folder.updateRemovingItemsByPaths({"/f/a"}, items));
  EXPECT_FALSE(folder.addFileItems({}, "/f", items));
  // There is no result to check; the call only has to return without a tree to work on.
  folder.updateAddedItemsToCollection({"/f/a"});

  auto tree = ItemTree::create();
  auto* root = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), "/f", nullptr, 0, 0, false, false);
  tree->setRoot(root);
  FileSystemItem* a = FileSystemItem::initWithPathSize(tree->mainArena(), "a", root, 40, 0, false, false);
  root->calctotalsize();
  folder.setScannedRoot(ItemRef(root));
  tree.reset();  // the entry keeps its tree alive
  EXPECT_TRUE(folder.isScanned());
  EXPECT_EQ(folder.calculateTotalSize(), 40) << "the scanned size when none was given";
  // The variable a is a plain pointer into the tree's arena, so it and the flag checks below rely
  // on the entry holding the tree.
  EXPECT_EQ(folder.getItemByFilePath("/f/a"), a);
  folder.updateAddedItemsToCollection({"/f/a"});
  EXPECT_TRUE(a->isCollected());
  folder.updateRemovedItemsInCollection({"/f/a"});
  EXPECT_FALSE(a->isCollected());
  // Removal puts a cut item in the place of a and hands it out through items, so the node to look
  // at afterwards is items[0].
  EXPECT_TRUE(folder.updateRemovingItemsByPaths({"/f/a"}, items));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0]->isCutItem());
}

TEST(SidebarEntries, DatesComeFromThePath) {
  TempDir dir;
  dir.makeDir("folder");
  const QByteArray path = QFile::encodeName(QString::fromStdString(dir.file("folder")));
  // utimensat takes the access time first and the modification time second, which is why the
  // smaller value is expected from the access date.
  const timespec times[2] = {{1600000000, 0}, {1610000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.constData(), times, 0), 0);
  FolderItem folder(path, "folder", 0, 0, 0);
  EXPECT_EQ(folder.getModificationDate().toSecsSinceEpoch(), 1610000000);
  EXPECT_EQ(folder.getLastAcccessDate().toSecsSinceEpoch(), 1600000000);
  // A path that cannot be read gives invalid dates, not the epoch.
  FolderItem missing(path + "-gone", "gone", 0, 0, 0);
  EXPECT_FALSE(missing.getModificationDate().isValid());
  EXPECT_FALSE(missing.getCreationDate().isValid());
}

TEST(SidebarEntries, EachEntryAnswersWhatItsIconShows) {
  struct Case {
    const char* protocol;  // null: none known
    int mediaClass;
    RootIconKind kind;
  };
  // The protocol is looked at before the media class: no protocol means a network disk even with
  // class 2, and USB stays an external disk with class 2. Classes 1 and 2 make a SATA device
  // optical but leave NVMe a hard disk. Case counts, so "usb" is not taken for USB.
  const Case cases[] = {
      {nullptr, 0, RootIconKind::networkDisk},
      {nullptr, 2, RootIconKind::networkDisk},
      {"Virtual Interface", 0, RootIconKind::diskImage},
      {"USB", 2, RootIconKind::externalDisk},
      {"SATA", 1, RootIconKind::opticalDisk},
      {"SATA", 2, RootIconKind::opticalDisk},
      {"SATA", 0, RootIconKind::hardDisk},
      {"usb", 0, RootIconKind::hardDisk},
      {"NVMe", 1, RootIconKind::hardDisk},
      {"", 0, RootIconKind::hardDisk},
  };
  for (const Case& c : cases) {
    VolumeItem volume("/v", "v", 1, 0, 0);
    // A null protocol is left unset, since that state is what the network rows test.
    if (c.protocol) volume.setDADeviceProtocol(QString::fromLatin1(c.protocol));
    volume.setMediaClass(c.mediaClass);
    EXPECT_EQ(volume.iconKind(), c.kind) << (c.protocol ? c.protocol : "(none)") << " " << c.mediaClass;
  }

  // A record without a path keeps the kind of what it is.
  EXPECT_EQ(VolumeItem(QByteArray(), "v", 1, 0, 0).iconKind(), RootIconKind::networkDisk);
  EXPECT_EQ(FolderItem("/f", "f", 0, 0, 0).iconKind(), RootIconKind::folder);
  EXPECT_EQ(FolderItem(QByteArray(), "f", 0, 0, 0).iconKind(), RootIconKind::folder);
  // The base record has no kind of its own and points to the icon of its path; without a path
  // there is nothing to show.
  EXPECT_EQ(TopLevelItem("/t", "t", 0, 0, 0).iconKind(), RootIconKind::desktopIconOfPath);
  EXPECT_EQ(TopLevelItem(QByteArray(), "t", 0, 0, 0).iconKind(), RootIconKind::none);
}

}  // namespace
