/*
 * Tests how the folder a sidebar row showed last is remembered and found again. ScannedRow builds
 * a small tree, and scan() ties it to its row; the tests then save a folder and ask for it back by
 * the row. State is kept under the path of a tree's topmost root, so items within one tree share
 * it while two trees stay apart. The folder is remembered as a path, and a path that no longer
 * leads to a folder in the tree brings back the root.
 */
#include <gtest/gtest.h>

#include "scan/FileSystemItem.h"
#include "scan/FolderItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/TopLevelItem.h"
#include "scan/TreeEdits.h"
#include "shell/StateSaverManager.h"

namespace {

// A sidebar row for `path` with a scanned tree: path/docs/deep and
// path/docs/a.txt.
struct ScannedRow {
  std::shared_ptr<FolderItem> row;
  // Owns the arena the items below are made in, so the raw pointers hold only as long as this tree
  // does.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  FolderSystemItem* root = nullptr;
  FolderSystemItem* docs = nullptr;
  FolderSystemItem* deep = nullptr;
  FileSystemItem* file = nullptr;

  // The row starts without its tree, so a test can look at it before and after scan().
  explicit ScannedRow(const QByteArray& path) : row(std::make_shared<FolderItem>(path, "row", 0, 0, 0)) {
    ItemArena& arena = tree->mainArena();
    // The root takes the full path and the others just their names, so deep lies at
    // path/docs/deep.
    root = FolderSystemItem::initWithPathSizeNoParent(arena, path.toStdString(), nullptr, 0, 0, false, false);
    tree->setRoot(root);
    docs = FolderSystemItem::initWithPathSize(arena, "docs", root, 0, 0, false, false);
    deep = FolderSystemItem::initWithPathSize(arena, "deep", docs, 0, 0, false, false);
    file = FileSystemItem::initWithPathSize(arena, "a.txt", docs, 10, 0, false, false);
    root->calctotalsize();
  }
  void scan() { row->setScannedRoot(ItemRef(root)); }
};

TEST(StateSaverManager, ARowComesBackAtTheFolderItShowedLast) {
  StateSaverManager store;
  ScannedRow a("/Volumes/A");
  ScannedRow b("/Volumes/B");
  a.scan();
  b.scan();

  store.saveRoot(a.deep);
  store.saveRoot(b.root);
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).folder.get(), a.deep);
  EXPECT_EQ(store.restoreRootForTopLevelItem(b.row).folder.get(), b.root);
  // The answer is either a folder or the row itself: once a folder is found, the item stays null.
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).topLevelItem, nullptr);
}

TEST(StateSaverManager, ARowWithoutATreeOrStateComesBackAsItIs) {
  StateSaverManager store;
  ScannedRow a("/Volumes/A");
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).topLevelItem, a.row) << "never scanned";
  a.scan();
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).folder.get(), a.root) << "scanned, no state yet";
  const StateSaverManager::RestoredRoot none = store.restoreRootForTopLevelItem(nullptr);
  EXPECT_FALSE(none.topLevelItem);
  EXPECT_FALSE(none.folder);
}

// A rescan shows the root itself; the folder browser keeps the path it had
// open, to open again in the new tree, but not the old tree's selection.
TEST(StateSaverManager, ARescanShowsTheRootAndKeepsTheBrowsersPathWithoutItsSelection) {
  StateSaverManager store;
  ScannedRow a("/Volumes/A");
  a.scan();
  store.saveRoot(a.deep);
  // Asking with the file gives the same state that saving deep filled in, as both lie under one
  // root.
  std::shared_ptr<VolumeStateObject> state = store.getStateObjectForRoot(a.file);
  state->saveWithLongestPath(QByteArray("/Volumes/A/docs/deep"), {ItemRef(a.file)});
  state->setActiveItem(ItemRef(a.file));

  // Changes the state in place, so the pointer taken above sees the new values.
  store.resetForRoot(a.root);
  EXPECT_EQ(state->rootPath(), QByteArray("/Volumes/A"));
  EXPECT_EQ(state->longestPath(), std::optional<QByteArray>("/Volumes/A/docs/deep"));
  EXPECT_TRUE(state->selectedFiles().empty());
  EXPECT_EQ(state->activeItem().get(), a.file) << "the focused item stays";
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).folder.get(), a.root);

  ScannedRow other("/Volumes/Other");
  store.resetForRoot(other.root);
  EXPECT_FALSE(store.volumesRootCache().contains("/Volumes/Other")) << "no state is made by a reset";
}

TEST(StateSaverManager, ARemovedFolderBringsTheRowBackAtItsRoot) {
  StateSaverManager store;
  ScannedRow a("/Volumes/A");
  a.scan();
  store.saveRoot(a.deep);
  std::vector<ItemRef> cut;
  ASSERT_TRUE(TreeEdits::updateRemovingItemsByPaths(a.root, {"/Volumes/A/docs/deep"}, cut));
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).folder.get(), a.root);

  // A folder that disappeared from the tree is not made again either.
  store.saveRoot(a.docs);
  // The row goes back to the root, not to docs, the nearest folder on the missing path.
  store.getStateObjectForRoot(a.root)->setRootPath("/Volumes/A/docs/gone");
  EXPECT_EQ(store.restoreRootForTopLevelItem(a.row).folder.get(), a.root);
  EXPECT_EQ(a.docs->numberOfChildren(), 2);
}

TEST(StateSaverManager, AnyItemOfATreeSharesTheStateOfItsTopRoot) {
  StateSaverManager store;
  ScannedRow a("/Volumes/A");
  // The first request makes the state, with the root's path, no selection and no active item.
  std::shared_ptr<VolumeStateObject> fromDeep = store.getStateObjectForRoot(a.file);
  ASSERT_TRUE(fromDeep);
  EXPECT_EQ(fromDeep->rootPath(), QByteArray("/Volumes/A"));
  EXPECT_TRUE(fromDeep->selectedFiles().empty());
  EXPECT_FALSE(fromDeep->activeItem());
  EXPECT_EQ(store.getStateObjectForRoot(a.root), fromDeep);
  EXPECT_EQ(store.getStateObjectForRoot(nullptr), nullptr);
  // The key is that of the topmost root: /Volumes/A/docs/deep gives /Volumes/A.
  EXPECT_EQ(StateSaverManager::keyOf(*a.deep), QByteArray("/Volumes/A"));
}

}  // namespace
