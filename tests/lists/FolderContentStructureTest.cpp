/*
 * Builds the rows of a single folder column from a scanned tree and checks which children become
 * rows, in what order, and what a refresh keeps. A test prepares a folder, wraps it in a
 * ScannedFolderRoot, hands that to updateWith and reads the result through child(nullptr, i),
 * where the null parent stands for the column itself. Changes to the tree show in the rows after
 * the next updateWith, so edits and new totals come before that call. Hand-built trees serve for
 * order and reuse, real folders scanned by CModel for limits and hidden entries, and two tests use
 * row objects without a column.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "lists/FolderContentStructureImpl.h"
#include "lists/OutlineListSubItem.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FileSystemCutItem.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/SpecialSystemItem.h"
#include "scan/TopLevelItem.h"

namespace {

// Reads the raw name bytes, not the display names, so that names which are not valid UTF-8 can be
// compared exactly. The order is the one the column shows.
std::vector<std::string> rowNames(const FolderContentStructure& structure) {
  std::vector<std::string> names;
  for (int i = 0; i < structure.numberOfChildren(nullptr); ++i) {
    names.emplace_back(structure.child(nullptr, i)->systemItem()->relativePathBytes());
  }
  return names;
}

// The tree's own order, to hold against rowNames. Pseudo entries and cut copies are not filtered
// out, so a caller whose folder has them must do that before comparing.
std::vector<std::string> childNames(const FolderSystemItem* folder) {
  std::vector<std::string> names;
  for (const FileSystemItem* child : folder->childrenArray()) names.emplace_back(child->relativePathBytes());
  return names;
}

TEST(FolderContentOrder, UnsortedFoldersShowLargestFirstThenNamesCaseFolded) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int64_t>> files;  // in the tree's order
    std::vector<std::string> rows;
  };
  // Equal sizes leave the order to the names. Digits compare as numbers, so file2 comes before
  // file10, and File1 leads because its case is ignored. "beta" and "Beta" compare as equal, so a
  // stable sort has to leave them as the tree had them. In the last case the first characters
  // decide: quote, minus, less-than sign, letter.
  const Case cases[] = {
      {"sizes, then names", {{"c", 5}, {"b", 9}, {"A", 9}}, {"A", "b", "c"}},
      {"numbers by value", {{"file10", 1}, {"file2", 1}, {"File1", 1}}, {"File1", "file2", "file10"}},
      {"equal but for case keeps the tree's order",
       {{"beta", 3}, {"alpha", 3}, {"Beta", 3}},
       {"alpha", "beta", "Beta"}},
      {"stray bytes after letters", {{"\xff", 2}, {"z", 2}, {"\xc3\xa9", 2}}, {"z", "\xc3\xa9", "\xff"}},
      {"quotes, newline, markup", {{"<b>", 1}, {"a\nb", 1}, {"\"q\"", 1}, {"-x", 1}}, {"\"q\"", "-x", "<b>", "a\nb"}},
  };
  for (const Case& c : cases) {
    TreeFixture tree;
    FolderSystemItem* folder = tree.root("/scan");
    for (const auto& [name, size] : c.files) tree.file(folder, name, size);
    // The false leaves the folder unsorted. That is the condition for the structure to sort by
    // itself; in a sorted folder it takes the tree's order as it is.
    TreeFixture::finish(folder, false);
    FolderContentStructureImpl structure;
    structure.updateWith(ScannedFolderRoot::make(folder));
    EXPECT_EQ(rowNames(structure), c.rows) << c.name;
  }
}

// One unsorted folder with a pseudo entry, a cut copy and a subfolder.
class FolderContentStructureTest : public ::testing::Test {
 protected:
  // The purgeable entry and the cut copy are given 1000 and 500, more than "sub" with 40 and
  // "small" with 5. Were they let through as rows, they would not go unnoticed at the end of the
  // list.
  void SetUp() override {
    folder_ = tree_.root("/scan");
    sub_ = tree_.folder(folder_, "sub");
    tree_.file(sub_, "inside", 40);
    small_ = tree_.file(folder_, "small", 5);
    tree_.special(folder_, SpecialSystemItemType::purgeable, 1000);
    folder_->addChild(FileSystemCutItem::make(tree_.arena, "cut", folder_, 500, 0, false, false));
    TreeFixture::finish(folder_, false);
    structure_.updateWith(ScannedFolderRoot::make(folder_));
  }

  // Keyed by the tree item, since that is what identifies a row across refreshes. The shared
  // pointers keep the old rows alive, so a row made later cannot reuse the address of a freed one
  // and pass for it.
  std::map<const FileSystemItem*, std::shared_ptr<OutlineListItem>> rowsByItem() const {
    std::map<const FileSystemItem*, std::shared_ptr<OutlineListItem>> rows;
    for (int row = 0; row < structure_.numberOfChildren(nullptr); ++row) {
      rows[structure_.child(nullptr, row)->systemItem()] = structure_.child(nullptr, row);
    }
    return rows;
  }

  // The rows follow the tree's order; each child that had a row before
  // (all but "new") has the same row object, with its size read again.
  void expectTreeOrderWithRowsKept(const std::map<const FileSystemItem*, std::shared_ptr<OutlineListItem>>& before) {
    std::vector<std::string> expected;
    for (const FileSystemItem* child : folder_->childrenArray()) {
      // The same two kinds of children that the structure leaves out; what remains must match the
      // rows one to one.
      if (!dynamic_cast<const SpecialSystemItem*>(child) && !child->isCutItem()) {
        expected.emplace_back(child->relativePathBytes());
      }
    }
    EXPECT_EQ(rowNames(structure_), expected);
    for (int row = 0; row < structure_.numberOfChildren(nullptr); ++row) {
      const std::shared_ptr<OutlineListItem>& object = structure_.child(nullptr, row);
      const std::string name(object->systemItem()->relativePathBytes());
      // Looked up by item, not by name. Only the child called "new" may be missing from the rows
      // taken before the edit.
      const auto found = before.find(object->systemItem());
      if (name == "new") {
        EXPECT_EQ(found, before.end());
      } else {
        ASSERT_NE(found, before.end()) << name;
        EXPECT_EQ(object, found->second) << name;
      }
      // The callers add a 100 byte file below "sub" before they refresh, so a kept row that still
      // had its old size would fail here.
      EXPECT_EQ(object->size(), object->systemItem()->getWholeItemSize()) << name;
    }
  }

  // Declared first and so destroyed last: the rows in structure_ point to items that live in this
  // tree.
  TreeFixture tree_;
  FolderSystemItem* folder_ = nullptr;
  FolderSystemItem* sub_ = nullptr;
  FileSystemItem* small_ = nullptr;
  FolderContentStructureImpl structure_;
};

TEST_F(FolderContentStructureTest, PseudoEntriesAndCutCopiesAreNoRowsAndTheColumnIsFlat) {
  EXPECT_EQ(rowNames(structure_), (std::vector<std::string>{"sub", "small"}));
  const std::shared_ptr<OutlineListItem>& row = structure_.child(nullptr, 0);
  // "sub" holds a file, yet its row reports no children. The contents of a folder are not nested
  // below its row.
  EXPECT_EQ(structure_.numberOfChildren(row.get()), 0);
  EXPECT_TRUE(row->children().empty());
  EXPECT_TRUE(row->isFolder());
  EXPECT_EQ(row->path(), QByteArray("/scan/sub"));
  EXPECT_EQ(structure_.countOfUnscannedFiles(), 0);
  EXPECT_EQ(structure_.countOfUnscannedFolders(), 0);
}

TEST_F(FolderContentStructureTest, ARefreshOfTheSameFolderReusesRowsAndReadsSizesAgain) {
  // Copied, not referenced, so the row object outlives the refresh and comparing the pointers
  // really tells whether it was reused.
  const std::shared_ptr<OutlineListItem> subRow = structure_.child(nullptr, 0);
  const QString name = subRow->name();
  // Changes the size of "sub" from below, while the children of the refreshed folder itself stay
  // the same.
  tree_.file(sub_, "more", 100);
  TreeFixture::finish(folder_, false);
  structure_.updateWith(ScannedFolderRoot::make(folder_));  // a new holder of the same folder
  EXPECT_EQ(structure_.child(nullptr, 0), subRow);
  EXPECT_EQ(subRow->size(), sub_->getWholeItemSize());
  EXPECT_EQ(subRow->name(), name);
}

// A refresh meets children where they were, one place further or nearer
// (one arrived or left before them), or moved far: each keeps its row, and
// the rows follow the tree's order.
TEST_F(FolderContentStructureTest, ARefreshAfterChildrenArriveLeaveOrMoveKeepsEachRowAndTheTreesOrder) {
  // Marking the folder sorted switches off the structure's own sorting; otherwise it would undo
  // the moves made below.
  folder_->setSorted(true);
  std::vector<FileSystemItem*> files;
  for (int index = 0; index < 8; ++index) files.push_back(tree_.file(folder_, "f" + std::to_string(index), 10));
  structure_.updateWith(ScannedFolderRoot::make(folder_));
  const std::map<const FileSystemItem*, std::shared_ptr<OutlineListItem>> before = rowsByItem();

  // A reference to the live array: it shows later additions and removals, and rotating it reorders
  // the tree itself.
  const ChildList& children = folder_->childrenArray();
  tree_.file(folder_, "new", 7);
  std::rotate(children.begin(), children.end() - 1, children.end());  // to the front
  folder_->removeChild(files[3]);
  // Searched for after the removal, because adding or removing a child may shift the positions in
  // the array.
  FileSystemItem** first = std::find(children.begin(), children.end(), files[0]);
  std::rotate(first, first + 1, children.end());  // to the back
  tree_.file(sub_, "more", 100);
  folder_->calctotalsizeex();
  // The rows were sub, small, f0 to f7 and are now new, sub, small, f1, f2, f4 to f7, f0. So f1
  // and f2 stay at rows 3 and 4, sub goes from 0 to 1, f4 from 6 to 5, and f0 from 2 to 9.
  structure_.updateWith(ScannedFolderRoot::make(folder_));

  expectTreeOrderWithRowsKept(before);
}

// Edits behind rows that stayed in place: the rows before the edit are
// kept where they are, the others are found again.
TEST_F(FolderContentStructureTest, ARefreshAfterAnEditBehindRowsThatStayedKeepsEachRow) {
  using Files = std::vector<FileSystemItem*>;
  struct Case {
    const char* name;
    std::function<void(TreeFixture&, FolderSystemItem*, Files&)> edit;
  };
  // Each edit leaves a run of leading rows untouched. Removing files[4], for example, takes out
  // row 6 behind sub, small and f0 to f3; rows 0 to 5 stay and f5 to f7 move up by one.
  const Case cases[] = {
      {"nothing", [](TreeFixture&, FolderSystemItem*, Files&) {}},
      {"appended", [](TreeFixture& tree, FolderSystemItem* folder, Files&) { tree.file(folder, "new", 7); }},
      {"last removed", [](TreeFixture&, FolderSystemItem* folder, Files& files) { folder->removeChild(files.back()); }},
      {"middle removed", [](TreeFixture&, FolderSystemItem* folder, Files& files) { folder->removeChild(files[4]); }},
      {"inserted in the middle",
       [](TreeFixture& tree, FolderSystemItem* folder, Files&) {
         tree.file(folder, "new", 7);
         const ChildList& children = folder->childrenArray();
         // Place 5 counts the purgeable entry and the cut copy as well. The new child lands
         // between f0 and f1, which makes it row 3.
         std::rotate(children.begin() + 5, children.end() - 1, children.end());
       }},
  };
  for (const Case& edit : cases) {
    SCOPED_TRACE(edit.name);
    // Called by hand, on top of the call the framework makes, so that a case starts from a newly
    // filled folder and not from the one the case before it edited.
    SetUp();
    folder_->setSorted(true);
    Files files;
    for (int index = 0; index < 8; ++index) files.push_back(tree_.file(folder_, "f" + std::to_string(index), 10));
    structure_.updateWith(ScannedFolderRoot::make(folder_));
    const std::map<const FileSystemItem*, std::shared_ptr<OutlineListItem>> before = rowsByItem();
    edit.edit(tree_, folder_, files);
    tree_.file(sub_, "more", 100);
    folder_->calctotalsizeex();
    structure_.updateWith(ScannedFolderRoot::make(folder_));
    expectTreeOrderWithRowsKept(before);
  }
}

TEST_F(FolderContentStructureTest, ASortedFolderKeepsTheTreesOrder) {
  folder_->setSorted(true);
  // Puts "small" ahead of the larger "sub", an order that sorting by size would never give.
  std::reverse(folder_->childrenArray().begin(), folder_->childrenArray().end());
  structure_.updateWith(ScannedFolderRoot::make(folder_));
  std::vector<std::string> expected;
  for (const std::string& name : childNames(folder_)) {
    if (name == "sub" || name == "small") expected.push_back(name);
  }
  EXPECT_EQ(rowNames(structure_), expected);
  // Makes sure the reversal took effect; without it the comparison above could pass on a list that
  // was in size order anyway.
  EXPECT_EQ(expected.front(), "small");
}

TEST_F(FolderContentStructureTest, DisplayItemsFindsOnlyExistingRowsInTheOrderGiven) {
  // A second tree, so that the stranger is a real item for which this column has no row.
  TreeFixture other;
  FileSystemItem* stranger = other.file(other.root("/elsewhere"), "x", 1);
  // The stranger is skipped without leaving a gap, and "small" comes first because it was asked
  // for first, although its row is below that of "sub".
  const auto rows = structure_.displayItems({stranger, small_, sub_});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->systemItem(), small_);
  EXPECT_EQ(rows[1]->systemItem(), sub_);
}

TEST_F(FolderContentStructureTest, NoFolderOrASidebarEntryGivesNoRowsAndDropsTheRows) {
  structure_.updateWith(nullptr);
  EXPECT_EQ(structure_.numberOfChildren(nullptr), 0);
  // Clearing the column must also empty the lookup from items to rows, or an item of the former
  // folder would still be found.
  EXPECT_TRUE(structure_.displayItems({small_}).empty());

  // The path is that of the folder shown before, but a sidebar entry carries no scanned children
  // to make rows from.
  structure_.updateWith(std::make_shared<TopLevelItem>("/scan", QStringLiteral("scan"), 0, 0, 0));
  EXPECT_EQ(structure_.numberOfChildren(nullptr), 0);
}

TEST(OutlineListSubItem, RowsWithoutATreeItemAnswerNeutrally) {
  OutlineListSubItem row(nullptr);
  // There is no item to take the flag, and the row keeps none of its own, so isCollected stays
  // false.
  row.setCollected(true);
  row.updateSize();
  EXPECT_FALSE(row.isCollected());
  EXPECT_EQ(row.size(), 0);
  EXPECT_EQ(row.selectionAvailability(), SelectionAvailabilityType::notAvailable());
  EXPECT_TRUE(row.name().isEmpty());
  EXPECT_TRUE(row.icon().isNull());
}

TEST(OutlineListSubItem, CollectedStateIsTheTreeItemsAndThePresentationIsAskedOnce) {
  TreeFixture tree;
  FileSystemItem* file = tree.file(tree.root("/scan"), "a.txt", 3);
  int asked = 0;
  // The third callback supplies the name. It counts its calls: two reads of the name below must
  // lead to one call, because the row remembers the answer.
  OutlineListSubItem::setPresentation({nullptr, nullptr, [&](const FileSystemItem&) {
                                         ++asked;
                                         return QStringLiteral("shown");
                                       }});
  OutlineListSubItem row(file);
  EXPECT_EQ(row.name(), QStringLiteral("shown"));
  EXPECT_EQ(row.name(), QStringLiteral("shown"));
  // The presentation is shared by the rows and this one refers to the local counter, so it has to
  // be taken out before the test returns.
  OutlineListSubItem::setPresentation({});
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(OutlineListSubItem(file).icon().isNull()) << "without a presentation, the shared icon store's icon";
  // Written through to the tree item, so the flag is seen on the item as well as on the row.
  row.setCollected(true);
  EXPECT_TRUE(file->isCollected());
  EXPECT_TRUE(row.isCollected());
}

// Real folders scanned by the scan model, as a column sees them.
class ScannedFolderContentTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScannedFolderRoot> scan() {
    // Answers that no mounted volume is known, so the scan does not depend on the machine's
    // mounts.
    model_.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
    model_.setAttachInterval(std::chrono::milliseconds(0));
    bool ended = false;
    // Observing starts before the scan does, so that an early end is not missed. The scope is
    // declared after the flag its callbacks set and is therefore destroyed before it.
    NotificationObserverScope scope;
    scope.observe("FinishWalkingVolume", [&](const Notification&) { ended = true; });
    scope.observe("WalkingVolumeCanceled", [&](const Notification&) { ended = true; });
    FolderSystemItem* root = model_.StartWalkWithPath(QFile::encodeName(dir_.qpath()), 0, nullptr);
    // The wait also ends on cancellation, or after the time limit. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    EXPECT_TRUE(processEventsUntil([&] { return ended; }, 60000));
    return ScannedFolderRoot::make(root);
  }
  // `count` empty files whose names alternate between lower and upper case,
  // so that the tree's case-sensitive order differs from the rows' order.
  void makeFiles(int count) {
    // made_ carries on from the previous call, so going from 2999 to 3000 files writes a single
    // new one. Even numbers give names like a10000, odd ones like B10001.
    for (; made_ < count; ++made_) dir_.writeFile((made_ % 2 ? "B" : "a") + std::to_string(10000 + made_));
  }

  TempDir dir_;
  CModel model_;
  int made_ = 0;
};

TEST_F(ScannedFolderContentTest, EmptyAndSingleEntryFolders) {
  std::shared_ptr<ScannedFolderRoot> root = scan();
  FolderContentStructureImpl structure;
  structure.updateWith(root);
  EXPECT_EQ(structure.numberOfChildren(nullptr), 0);

  dir_.writeFile("only \"one\" & <b>", 3000);
  // A new scan is needed to see the file, as the earlier root was made while the folder was empty.
  structure.updateWith(scan());
  ASSERT_EQ(rowNames(structure), (std::vector<std::string>{"only \"one\" & <b>"}));
  EXPECT_GT(structure.child(nullptr, 0)->size(), 0);
}

TEST_F(ScannedFolderContentTest, UnsortedFoldersOfUpTo2999RowsAreSortedHereLargerOnesKeepTheTreesOrder) {
  // The two sides of the limit: 2999 rows are still sorted, 3000 are left in the tree's order.
  for (int count : {2999, 3000}) {
    makeFiles(count);
    std::shared_ptr<ScannedFolderRoot> root = scan();
    ASSERT_EQ(root->folder()->numberOfChildren(), count);
    root->folder()->setSorted(false);  // as while a scan still adds children
    FolderContentStructureImpl structure;
    structure.updateWith(root);
    const std::vector<std::string> rows = rowNames(structure);
    ASSERT_EQ(rows.size(), static_cast<size_t>(count));
    // The files are empty, so the names decide. Ignoring case, a10000 to a12998 come before B10001
    // to B12997.
    if (count == 2999) {
      EXPECT_EQ(rows.front(), "a10000");
      EXPECT_EQ(rows.back(), "B12997");
    } else {
      EXPECT_EQ(rows, childNames(root->folder()));
      // By bytes "B" is lower than "a". This name in front shows that the tree's case-sensitive
      // order was kept.
      EXPECT_EQ(rows.front(), "B10001");
    }
  }
}

TEST_F(ScannedFolderContentTest, HiddenItemsAndWhatTheyHoldAreMarkedHidden) {
  dir_.writeFile(".profile", 10);
  dir_.writeFile(".cache/blob", 10);
  dir_.writeFile("seen/file", 10);
  std::shared_ptr<ScannedFolderRoot> root = scan();
  FolderContentStructureImpl structure;
  structure.updateWith(root);
  std::map<std::string, bool> hidden;
  for (int i = 0; i < structure.numberOfChildren(nullptr); ++i) {
    const auto& row = structure.child(nullptr, i);
    hidden[QFile::encodeName(row->name()).toStdString()] = row->isHidden();
  }
  EXPECT_EQ(hidden, (std::map<std::string, bool>{{".cache", true}, {".profile", true}, {"seen", false}}));

  auto* cache = static_cast<FolderSystemItem*>(TreeFixture::child(root->folder(), ".cache"));
  // "blob" has no leading dot itself; it counts as hidden because the folder it lies in is hidden.
  structure.updateWith(ScannedFolderRoot::make(cache));
  ASSERT_EQ(structure.numberOfChildren(nullptr), 1);
  EXPECT_TRUE(structure.child(nullptr, 0)->isHidden());
}

}  // namespace
