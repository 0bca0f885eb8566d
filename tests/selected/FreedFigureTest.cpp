#include <gtest/gtest.h>

#include <unistd.h>

#include <QByteArray>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DiskUsage.h"
#include "ScannedTreeRunBench.h"
#include "SelectedListFixture.h"
#include "TempDir.h"
#include "files/FileStatus.h"
#include "foundation/Geometrics.h"
#include "operations/OperationItem.h"
#include "operations/OperationsManager.h"
#include "scan/ItemRef.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/OperationItemCellView.h"

namespace {

// Folder A holds a file of 300 KB with two links, a.bin (which holds its
// blocks in the scan: its path sorts first) and b.bin, and a plain file;
// folder C holds a link of a file that lies outside the scanned folder.
void buildLinkedFiles(const TempDir& dir, const TempDir& outside) {
  dir.writeFile("A/a.bin", 300 * 1024);
  ASSERT_EQ(::link(dir.file("A/a.bin").c_str(), dir.file("A/b.bin").c_str()), 0);
  dir.writeFile("A/plain.txt", 5000);
  outside.writeFile("far.bin", 200 * 1024);
  dir.makeDir("C");
  ASSERT_EQ(::link(outside.file("far.bin").c_str(), dir.file("C/near.bin").c_str()), 0);
}

int64_t allocated(const std::string& path) {
  return FileStatus::allocatedBytes(QByteArray::fromStdString(path)).value_or(-1);
}

class FreedFigure : public SelectedListFixture {
 protected:
  FreedFigure() { buildLinkedFiles(dir_, outside_); }
  TempDir outside_;
};

}  // namespace

// The Selected list's footer tells what removing its items frees: a file's
// blocks count only when no link of it stays outside the list, in the
// scanned folder or anywhere else on its disk.
TEST_F(FreedFigure, TheSelectedListsSizeCountsALinkedFileOnlyWithItsLastLink) {
  ASSERT_NE(scan(), nullptr);
  const int64_t fileBytes = allocated(dir_.file("A/a.bin"));
  ASSERT_GE(fileBytes, 300 * 1024);
  ASSERT_EQ(item("A/a.bin")->gettotalsize(), fileBytes) << "the link that holds the blocks in the tree";
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    int64_t freed;
  };
  const Case cases[] = {
      {"the link holding the blocks, the other staying", {"A/a.bin"}, 0},
      {"the other link, the holding one staying", {"A/b.bin"}, 0},
      {"both links", {"A/a.bin", "A/b.bin"}, fileBytes},
      {"the folder of both links", {"A"}, DiskUsage::duBytes(dir_.file("A"))},
      {"one link and a plain file", {"A/a.bin", "A/plain.txt"}, allocated(dir_.file("A/plain.txt"))},
      {"the only link in the folder of a file linked from outside it", {"C/near.bin"}, 0},
      {"its folder", {"C"}, allocated(dir_.file("C"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(list_->addItemsToCollection(items(c.listed)));
    EXPECT_EQ(list_->getTotalSize(), c.freed);
    list_->doEraseCollection();
  }
}

// A move or a copy writes every listed file whole, whatever links of it
// stay: once either is chosen the footer gives all the items hold, and a
// removal chosen again gives back what it frees.
TEST_F(FreedFigure, TheFooterFollowsTheActionChosen) {
  ASSERT_NE(scan(), nullptr);
  const int64_t fileBytes = allocated(dir_.file("A/a.bin"));
  const int64_t nearBytes = item("C/near.bin")->gettotalsize();
  ASSERT_GT(nearBytes, 0);
  int64_t shown = -1;
  list_->setSelectionInfoUpdate([&shown](int64_t size, int64_t, bool) { shown = size; });
  ActionTypeContextMenuController& menu = list_->commands().actionTypeMenuController();
  for (const CollectionAction action : {CollectionAction::move, CollectionAction::copy}) {
    SCOPED_TRACE(static_cast<int>(action));
    menu.setAction(CollectionAction::remove);
    ASSERT_TRUE(list_->addItemsToCollection(items({"A/a.bin", "C/near.bin"})));
    ASSERT_EQ(shown, 0) << "one link of each file, the other staying: a removal frees nothing";

    menu.setAction(action);
    EXPECT_EQ(list_->getTotalSize(), fileBytes + nearBytes);
    EXPECT_EQ(shown, fileBytes + nearBytes);

    menu.setAction(CollectionAction::remove);
    EXPECT_EQ(shown, 0);
    list_->doEraseCollection();
  }
}

// A review row of a removal tells what removing its item frees, as the
// footer does for them all: a link whose other link stays frees nothing,
// and of two links removed together the one holding the blocks frees the
// file. A row of a move or a copy gives all its item holds.
TEST_F(FreedFigure, AReviewRowOfARemovalTellsWhatRemovingItsItemFrees) {
  ASSERT_NE(scan(), nullptr);
  const int64_t fileBytes = allocated(dir_.file("A/a.bin"));
  const int64_t plainBytes = allocated(dir_.file("A/plain.txt"));
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    std::vector<int64_t> freed;
  };
  const Case cases[] = {
      {"the link holding the blocks, the other staying", {"A/a.bin"}, {0}},
      {"the other link, the holding one staying", {"A/b.bin"}, {0}},
      {"both links", {"A/a.bin", "A/b.bin"}, {fileBytes, 0}},
      {"one link and a plain file", {"A/a.bin", "A/plain.txt"}, {0, plainBytes}},
      {"the only link in the folder of a file linked from outside it", {"C/near.bin"}, {0}},
  };
  const auto shown = [](int64_t bytes) { return Geometrics::convertToStringFromFileSize(static_cast<quint64>(bytes)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ItemRef> refs;
    for (FileSystemItem* node : items(c.listed)) refs.emplace_back(node);
    const auto run = OperationsManager::create(refs, CollectionAction::remove, {});
    auto cell = std::make_shared<OperationItemCellView>();
    for (size_t at = 0; at < c.listed.size(); ++at) {
      SCOPED_TRACE(c.listed[at]);
      const std::shared_ptr<OperationItem>& row = run->items()[at];
      cell->configure(row, CollectionAction::remove);
      EXPECT_EQ(cell->sizeText().text, shown(c.freed[at]));
      for (const CollectionAction action : {CollectionAction::move, CollectionAction::copy}) {
        cell->configure(row, action);
        EXPECT_EQ(cell->sizeText().text, shown(item(c.listed[at])->gettotalsize()));
      }
    }
  }
  EXPECT_NE(shown(fileBytes), shown(0)) << "the rows tell the cases apart";
}

// A removal's result (the success scene, the sheet's figure) tells what it
// freed: one link put in the Trash while the other stays frees nothing.
TEST(FreedFigureOfARun, ARemovalFreesALinkedFilesBlocksOnlyWithItsLastLink) {
  struct Case {
    const char* name;
    std::vector<std::string> trashed;
    bool freesTheFile;
  };
  const Case cases[] = {
      {"the link holding the blocks", {"A/a.bin"}, false},
      {"the other link", {"A/b.bin"}, false},
      {"both links", {"A/a.bin", "A/b.bin"}, true},
      {"the link of a file linked from outside the folder", {"C/near.bin"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TempDir outside;
    buildLinkedFiles(dir, outside);
    const int64_t fileBytes = allocated(dir.file(c.trashed.front()));
    ScannedTreeRunBench bench(dir, ".local/share");
    ASSERT_TRUE(bench.scan());
    std::vector<FileSystemItem*> items;
    for (const std::string& relative : c.trashed) {
      items.push_back(bench.item(QByteArray::fromStdString(dir.file(relative))));
      ASSERT_NE(items.back(), nullptr) << relative;
      bench.list.add({items.back()});
    }
    bench.commands->doDeleteItemsToTrash(items);
    const std::shared_ptr<OperationsManager> run = bench.commands->operationsManager();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(bench.waitForRelease());
    const auto* counts = run->state().counts();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->successCount, static_cast<int64_t>(c.trashed.size()));
    EXPECT_EQ(counts->removedSize, c.freesTheFile ? fileBytes : 0);
  }
}
