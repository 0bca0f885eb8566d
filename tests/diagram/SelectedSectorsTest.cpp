#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ScanTreeFixture.h"
#include "diagram/DiagramObject.h"
#include "diagram/SectorItem.h"
#include "diagram/SelectedSectors.h"

namespace {

// Sectors hold their items' trees (once each, however many sectors) in place
// of a reference per sector: items from two trees stay readable after
// everyone else let the trees go, until the selection is cleared.
TEST(SelectedSectors, HoldsEachItemsTreeUntilClearedAndIgnoresRecordsWithoutAnItem) {
  std::optional<TreeFixture> first(std::in_place);
  std::optional<TreeFixture> second(std::in_place);
  FileSystemItem* a = first->file(first->root("/one"), "a", 1);
  FileSystemItem* b = second->file(second->root("/two"), "b", 2);
  FileSystemItem* c = first->file(a->getParent(), "c", 3);
  const std::weak_ptr<ItemTree> firstTree = first->tree;
  const std::weak_ptr<ItemTree> secondTree = second->tree;

  SelectedSectors selected;
  selected.add(a, 0.25, 1);
  selected.add(b, 0.5, 2);
  SectorItem record;
  record.setM_pItem(DiagramObject::forItem(c));
  record.setM_dSkAngle(0.75);
  record.setM_nSubLevel(3);
  selected.add(record);
  record.cleanSector();
  selected.add(nullptr, 0.1, 1);
  selected.add(SectorItem());
  selected.add(DiagramObject::freeSpaceMarker().item(), 0.1, 1);
  first.reset();
  second.reset();

  ASSERT_EQ(selected.size(), 3u);
  EXPECT_EQ(selected[0].item->fullPath(), QByteArray("/one/a"));
  EXPECT_EQ(selected[1].item->fullPath(), QByteArray("/two/b"));
  EXPECT_EQ(selected[2].item->fullPath(), QByteArray("/one/c"));
  EXPECT_DOUBLE_EQ(selected[2].angle, 0.75);
  EXPECT_EQ(selected[2].ring, 3);
  EXPECT_FALSE(firstTree.expired());
  EXPECT_FALSE(secondTree.expired());

  selected.clear();
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(firstTree.expired());
  EXPECT_TRUE(secondTree.expired());
}

}  // namespace
