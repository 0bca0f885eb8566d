#include <gtest/gtest.h>

#include <vector>

#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"
#include "scan/ItemTree.h"
#include "scan/TreeEdits.h"

namespace {

constexpr int64_t kFileBytes = 8192;

// /links
//   a/ 1 (holds the file's blocks), 2     b/ 3     c/ 4     plain 1000
// where 1 to 4 are the links of one file.
struct LinkedTree {
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  ItemArena& arena = tree->mainArena();
  FolderSystemItem* root = FolderSystemItem::initWithPathSizeNoParent(arena, "/links", nullptr, 0, 0, false, false);
  std::vector<FileSystemItem*> links;

  LinkedTree() {
    tree->setRoot(root);
    FolderSystemItem* a = folder("a");
    links = {file(a, "1", kFileBytes), file(a, "2", 0), file(folder("b"), "3", 0), file(folder("c"), "4", 0)};
    file(root, "plain", 1000);
    root->calctotalsize();
    tree->hardLinkedFiles().addScanned(FileIdentity{5, 77}, kFileBytes, links[0], links);
  }
  FolderSystemItem* folder(const char* name) {
    return FolderSystemItem::initWithPathSize(arena, name, root, 0, false, 0, false, false);
  }
  FileSystemItem* file(FolderSystemItem* parent, const char* name, int64_t size) {
    return FileSystemItem::initWithPathSize(arena, name, parent, size, 0, false, false);
  }
  int64_t totalOf(const char* path) const { return FolderPathSearch::getItemByFilePath(root, path)->gettotalsize(); }

  // Removes the path as the diagram's cut animation ends it: the cut item
  // leaves its parent's total and its parent.
  void remove(const QByteArray& path) {
    std::vector<ItemRef> cut;
    ASSERT_TRUE(TreeEdits::updateRemovingItemsByPaths(root, {path}, cut));
    for (const ItemRef& item : cut) {
      item->getParent()->decreaseTotalSize(item->gettotalsize());
      item->getParent()->removeChild(item.get());
    }
  }
};

}  // namespace

// As links leave the tree, the file's blocks stay with a link still in it,
// the one whose path sorts first; links that leave together hand nothing
// to each other; the last one takes the blocks out with it.
TEST(TreeHardLinks, TheBlocksStayWithTheFirstSortingLinkLeftInTheTree) {
  LinkedTree t;
  ASSERT_EQ(t.root->gettotalsize(), kFileBytes + 1000);

  t.remove("/links/a");
  EXPECT_EQ(t.links[2]->gettotalsize(), kFileBytes) << "b/3, not a/2, which left with a";
  EXPECT_EQ(t.totalOf("/links/b"), kFileBytes);
  EXPECT_EQ(t.root->gettotalsize(), kFileBytes + 1000);
  EXPECT_EQ(t.root->calctotalsize(), kFileBytes + 1000) << "recomputed from the nodes";

  t.remove("/links/b/3");
  EXPECT_EQ(t.totalOf("/links/b"), 0);
  EXPECT_EQ(t.totalOf("/links/c"), kFileBytes);
  EXPECT_EQ(t.root->gettotalsize(), kFileBytes + 1000);

  t.remove("/links/c/4");
  EXPECT_EQ(t.root->gettotalsize(), 1000);
  EXPECT_EQ(t.root->calctotalsize(), 1000);
}
