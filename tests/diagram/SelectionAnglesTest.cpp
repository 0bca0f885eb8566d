#include <gtest/gtest.h>

#include <vector>

#include "DiagramFixtures.h"
#include "diagram/DiagramRoot.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPlacement.h"

namespace {

// /scan holds a wide folder of files of many sizes, a nested folder and a
// few loose files; the lists select many items of one folder at once.
struct SelectionAnglesFixture : DiagramFixture, TreeFixture {
  SelectionAnglesFixture() {
    treeController->pane->segment = 0;
    top = root("/scan");
    wide = folder(top, "wide");
    for (int index = 0; index < 600; ++index) {
      file(wide, "f" + std::to_string(index), 1000 + (index * 7919) % 50000);
    }
    nested = folder(wide, "nested");
    for (int index = 0; index < 40; ++index) file(nested, "n" + std::to_string(index), 300 + index * 11);
    for (int index = 0; index < 5; ++index) file(top, "loose" + std::to_string(index), 20000 * (index + 1));
    finish(top);
    show(top);
  }
  void selectAll(const FolderSystemItem* folder) {
    std::vector<FileSystemItem*> items(folder->childrenArray().begin(), folder->childrenArray().end());
    items.push_back(child(nested, "n7"));
    controller->selectItems(items, treeController->pane->browser.get());
  }
  // Every selected sector starts where walking the siblings says it does.
  void expectWalkedAngles(const char* when) {
    ASSERT_FALSE(controller->selectedSectors().empty()) << when;
    for (const auto& sector : controller->selectedSectors()) {
      FileSystemItem* item = sector.item;
      ASSERT_NE(item, nullptr) << when;
      SectorItem walked;
      ASSERT_TRUE(controller->fillSectorItem(walked, DiagramObject::forItem(item))) << when;
      EXPECT_DOUBLE_EQ(sector.angle, walked.m_dSkAngle()) << when << ": " << item->name().toStdString();
    }
  }
  FolderSystemItem* top;
  FolderSystemItem* wide;
  FolderSystemItem* nested;
};

TEST(SelectionAngles, ManyItemsOfOneFolderStartWhereTheWalkPutsThem) {
  SelectionAnglesFixture f;
  f.selectAll(f.wide);
  EXPECT_EQ(f.controller->selectedSectors().size(), f.wide->childrenArray().size() + 1);
  f.expectWalkedAngles("first selection");

  // The folder changes as a scan goes on: the nested folder grows, a file
  // arrives, and the children are re-sorted. The next selection and a
  // recount of the kept one see the new order and sizes.
  f.file(f.nested, "big", 900000);
  f.file(f.wide, "late", 123457);
  f.finish(f.top);
  f.controller->recacSelItemsParameters();
  f.expectWalkedAngles("recounted after the change");
  f.selectAll(f.wide);
  f.expectWalkedAngles("selected after the change");
  EXPECT_EQ(f.controller->selectedSectors().front().item, f.nested) << "the largest comes first";
}

// The lists hand over their rows in pick order: runs with gaps, runs that
// go backwards, an item asked for twice, and items of two folders mixed.
TEST(SelectionAngles, GapsReversalsRepeatsAndMixedFoldersStartWhereTheWalkPutsThem) {
  SelectionAnglesFixture f;
  const ChildList& children = f.wide->childrenArray();
  const std::vector<std::vector<uint32_t>> orders = {
      {0, 1, 2, 10, 11, 40, 599},  // forward with gaps
      {30, 31, 32, 5, 6, 7},  // a run, then one behind it
      {500, 400, 300, 200},  // backwards
      {12, 12, 13},  // the same row twice
  };
  for (const std::vector<uint32_t>& order : orders) {
    std::vector<FileSystemItem*> items;
    for (uint32_t index : order) {
      items.push_back(children[index]);
      if (index % 3 == 0) items.push_back(f.child(f.nested, "n" + std::to_string(index % 40)));
    }
    f.controller->selectItems(items, f.treeController->pane->browser.get());
    EXPECT_EQ(f.controller->selectedSectors().size(), items.size());
    f.expectWalkedAngles("a selection in pick order");
  }
}

}  // namespace
