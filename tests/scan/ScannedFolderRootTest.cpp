/*
 * Builds small item trees in memory, with no disk scan, and checks what a ScannedFolderRoot
 * reports about the item it was made from. Items are created in the tree's arena, attached to a
 * parent or set as the tree's root, and then wrapped by make(). The first test reads sizes, paths
 * and parents through the wrapper; the second checks how long the tree lives.
 */
#include <gtest/gtest.h>

#include "ByteUnits.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/VolumeSystemItem.h"

TEST(ScannedFolderRoot, AnswersTheRootQuestionsFromItsNode) {
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  VolumeSystemItem* volume = VolumeSystemItem::initWithPath(tree->mainArena(), "/", 500 * GB, 300 * GB);
  tree->setRoot(volume);
  FolderSystemItem* folder =
      FolderSystemItem::initWithPathSize(tree->mainArena(), "home", volume, 0, false, 0, false, false);
  FileSystemItem::initWithPathSize(tree->mainArena(), "f", folder, 50 * GB, 0, false, false);
  volume->calctotalsizeex();
  volume->setUseFreeSector(true);

  const auto volumeRoot = ScannedFolderRoot::make(volume);
  EXPECT_TRUE(volumeRoot->isVol());
  // Occupied space is capacity less free space, 500 - 300 = 200 GB, not the 50 GB found in files;
  // the full ratio below is then 200 / 500 = 0.4.
  EXPECT_EQ(volumeRoot->getOccSize(), 200 * GB);
  EXPECT_EQ(volumeRoot->getTheSize(), 500 * GB);
  EXPECT_DOUBLE_EQ(volumeRoot->getFullRatio(), 0.4);
  EXPECT_TRUE(volumeRoot->isMaxSizesValid());
  EXPECT_EQ(volumeRoot->getMaxSizesByLevels()[2], 50 * GB);
  EXPECT_FALSE(volumeRoot->isNotScannedVolume());
  EXPECT_TRUE(volumeRoot->isScanned());

  const auto folderRoot = ScannedFolderRoot::make(folder);
  EXPECT_FALSE(folderRoot->isVol());
  EXPECT_EQ(folderRoot->getFullPath(), "/home");
  // The folder was created with size 0, so its 50 GB comes from the file inside it.
  EXPECT_EQ(folderRoot->getTheSize(), 50 * GB);
  EXPECT_EQ(folderRoot->getParent(), volume);
  EXPECT_EQ(folderRoot->getTopParent(), volume);
  EXPECT_TRUE(folderRoot->isMe(folder));
  EXPECT_FALSE(folderRoot->isMe(volume));
  EXPECT_EQ(folderRoot->getChildDepth(), 1);
  // A scanned root shows the folder icon, a volume's root too.
  EXPECT_EQ(folderRoot->iconKind(), RootIconKind::folder);
  EXPECT_EQ(volumeRoot->iconKind(), RootIconKind::folder);
  EXPECT_EQ(ScannedFolderRoot::make(nullptr), nullptr);
}

TEST(ScannedFolderRoot, KeepsItsTreeAlive) {
  std::shared_ptr<ScannedFolderRoot> root;
  // A weak pointer observes the tree without owning it, so it cannot itself keep the tree alive.
  std::weak_ptr<ItemTree> watched;
  {
    std::shared_ptr<ItemTree> tree = ItemTree::create();
    watched = tree;
    FolderSystemItem* folder = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), "/data", nullptr, 0, 0,
                                                                          false, false);
    tree->setRoot(folder);
    root = ScannedFolderRoot::make(folder);
  }
  // The local shared pointer is gone by now, so the tree survives only if the root shares
  // ownership, though make() was given just a raw folder pointer.
  EXPECT_FALSE(watched.expired());
  EXPECT_EQ(root->getFullPath(), "/data");
  // Dropping the last root must free the tree, which would fail if an ownership cycle held it.
  root.reset();
  EXPECT_TRUE(watched.expired());
}
