/*
 * Checks that paths written by the drag codec resolve to the very same nodes of a scanned tree, in
 * the order written, even when names hold a non-UTF-8 byte, quotes, a newline or a leading dash.
 */
#include <gtest/gtest.h>

#include "ScanTreeFixture.h"
#include "foundation/PathListCodec.h"
#include "scan/FolderPathSearch.h"

namespace {

TEST(DraggedPaths, ItemsOfAScannedTreeComeBackAsThemselvesExceptThoseGoneSinceTheScan) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  FolderSystemItem* odd = tree.folder(root, "caf\xe9 <b>&\n");
  FileSystemItem* inOdd = tree.file(odd, "\"q\" $(x)", 10);
  FolderSystemItem* gone = tree.folder(root, "gone");
  FileSystemItem* plain = tree.file(root, "-plain", 5);
  TreeFixture::finish(root);

  const QByteArray data = PathListCodec::write({inOdd->fullPath(), gone->fullPath(), plain->fullPath(), "/else"});
  // Removed after its path was written, so the lookup finds no node and the entry is skipped, as
  // is "/else", which lies outside the root.
  root->removeChild(gone);
  const std::function<FileSystemItem*(const QByteArray&)> resolve = [root](const QByteArray& path) {
    return FolderPathSearch::getItemByFilePath(root, path);
  };
  const auto items = PathListCodec::readItems(data, resolve);
  ASSERT_TRUE(items.has_value());
  EXPECT_EQ(*items, (std::vector<FileSystemItem*>{inOdd, plain}));
}

}  // namespace
