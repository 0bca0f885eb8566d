/*
 * Checks the in-memory scan tree by building small trees through TreeFixture and comparing what
 * the nodes report with values worked out by hand. Nodes are made in an arena of the fixture's
 * tree under a parent folder, sizes are summed up by calctotalsize, and sorting, the biggest-files
 * list and the volume figures then work on those totals. That order matters: bytes added to a
 * package stay out of its total until the next recomputation. Later cases turn to storage: names,
 * sizes and inode numbers must survive renames, wide values, many chunks and several threads, and
 * an ItemRef must keep the whole tree alive.
 */
#include <gtest/gtest.h>

#include <sys/sysmacros.h>

#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ByteUnits.h"
#include "ScanTreeFixture.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"
#include "scan/ItemTree.h"
#include "scan/NameOrder.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

// The flag needs both the hidden attribute and a matching name. A suffix of digits is accepted, as
// in .Trash-1000, while .Trash-x1 is refused, and a visible .Trash gets no flag either.
TEST(ItemTreeFlags, TrashFlagOnlyForHiddenTrashFolders) {
  struct Case {
    const char* name;
    bool hidden;
    bool trash;
  } cases[] = {
      {".Trash", true, true},
      {".Trashes", true, true},
      {".Trash-1000", true, true},
      {".Trash", false, false},
      {".Trash-x1", true, false},
      {"Trash", true, false},
  };
  TreeFixture f;
  FolderSystemItem* root = f.root("/home/u/.Trash");
  // The root is named by a whole path, so ending in /.Trash does not make it a trash folder.
  EXPECT_FALSE(root->isTrashFlag());
  for (const Case& c : cases) {
    FolderSystemItem* folder = f.folder(root, c.name, c.hidden);
    EXPECT_EQ(folder->isTrashFlag(), c.trash) << c.name;
    EXPECT_EQ(folder->isHiddenFlag(), c.hidden) << c.name;
  }
}

TEST(ItemTreeFlags, FlagByteKeepsTimeCodeAndEachFlagApart) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  // The time code has room for four bits: 0x1f goes in and 0x0f comes back. The surplus bit must
  // be cut off, or it would spill into a flag. The last two arguments set the hidden and the
  // cloud-stored flag.
  FileSystemItem* item = FileSystemItem::initWithPathSize(f.arena, "x", root, 1, 0x1f, true, true);
  EXPECT_EQ(item->getTimeCode(), 0x0f);
  EXPECT_TRUE(item->isHiddenFlag());
  EXPECT_FALSE(item->isCollected());
  item->setCollected(true);
  item->setSorted(true);
  // Clearing one flag after setting two others shows that each setter touches its own bit; the
  // time code and the cloud flag, never set again, must read as they did at creation.
  item->setHiddenFlag(false);
  EXPECT_TRUE(item->isCollected());
  EXPECT_TRUE(item->isSorted());
  EXPECT_FALSE(item->isHiddenFlag());
  EXPECT_EQ(item->getTimeCode(), 0x0f);
  EXPECT_TRUE(item->isCloudStored());
  root->setCollected(true);
  EXPECT_TRUE(item->isTopCollected());
  EXPECT_TRUE(item->isParentCollected());
  // The root is collected itself, yet the answer is false: the query looks at what is above a
  // node, not at the node.
  EXPECT_FALSE(root->isParentCollected());
}

// Names lie in the arena right before their nodes, the flag bytes between
// them: each node keeps its own name and flags whatever its neighbours hold
// or become, and a rename leaves the old name's bytes as they were.
TEST(ItemTreeNames, NamesAndFlagsOfNeighboursStayApartThroughRenames) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  // Lengths 7, 8 and 9 lie on both sides of an eight-byte boundary, and 0 and 255 are the extremes
  // at creation. The name with a zero byte is given its length of 4 explicitly, as a plain literal
  // would end at that byte.
  const std::vector<std::string> names = {"", "a", "seven77", "eight888", "nine99999", std::string("n\0l\xff", 4),
                                          std::string(255, 'z')};
  std::vector<FileSystemItem*> nodes;
  for (size_t index = 0; index < names.size(); ++index) {
    // Odd indexes become folders and even ones files whose size is their index; the checks below
    // rely on this parity to know what each node should answer.
    FileSystemItem* node =
        index % 2 ? static_cast<FileSystemItem*>(f.folder(root, names[index]))
                  : FileSystemItem::initWithPathSize(f.arena, names[index], root, int64_t(index), 5, true, false);
    node->setCollected(true);
    nodes.push_back(node);
  }
  struct Rename {
    size_t node;
    std::string to;
  };
  // The renames shrink a name, grow one to 300 bytes, rename the same node twice, empty a name and
  // fill an empty one. Node 6 goes from 255 to 254 bytes, a new name that nearly fits where the
  // old one lay.
  const std::vector<Rename> renames = {{2, "s"},
                                       {3, std::string(300, 'L')},
                                       {3, "short again"},
                                       {4, ""},
                                       {6, std::string(254, 'y')},
                                       {0, "was empty"}};
  std::vector<std::string> expected = names;
  // This is a view into the node's name storage, not a copy. It is read again after node 6 has
  // been renamed, so updatePath must neither free nor overwrite the old bytes.
  const std::string_view firstName = nodes[6]->relativePathBytes();
  for (const Rename& rename : renames) {
    nodes[rename.node]->updatePath(rename.to);
    expected[rename.node] = rename.to;
    // Going over the whole set after each rename ties damage to a neighbour to the rename that
    // caused it.
    for (size_t index = 0; index < nodes.size(); ++index) {
      EXPECT_EQ(std::string(nodes[index]->relativePathBytes()), expected[index]) << index;
      EXPECT_TRUE(nodes[index]->isCollected()) << index;
      EXPECT_EQ(nodes[index]->isDir(), index % 2 == 1) << index;
      if (index % 2 == 0) {
        EXPECT_TRUE(nodes[index]->isHiddenFlag()) << index;
        EXPECT_EQ(nodes[index]->getTimeCode(), 5) << index;
        EXPECT_EQ(nodes[index]->gettotalsize(), int64_t(index)) << index;
      }
    }
  }
  EXPECT_EQ(nodes[3]->fullPath(), QByteArray("/scan/short again"));
  EXPECT_EQ(std::string(firstName), names[6]);
}

// The queries go through the base class pointer, so a kind with nothing to report must still
// answer with false and an empty path.
TEST(ItemTreeKinds, EveryNodeKindAnswersTheLinkQueries) {
  TreeFixture f;
  VolumeSystemItem* volume = f.volume(100, 10);
  FolderSystemItem* folder = f.folder(volume, "a");
  const FileSystemItem* nodes[] = {volume, folder, f.package(volume, "b.app"), f.file(folder, "x", 1),
                                   f.special(volume, SpecialSystemItemType::inaccessible, 5)};
  for (const FileSystemItem* node : nodes) {
    EXPECT_FALSE(node->isFileVaultDir()) << node->relativePath().constData();
    EXPECT_TRUE(node->getVolumeLinkPath().isEmpty()) << node->relativePath().constData();
  }
}

TEST(ItemTreePaths, FullPathJoinsRawNamesUpTheChain) {
  TreeFixture f;
  FolderSystemItem* slash = f.root("/");
  FolderSystemItem* sub = f.folder(slash, "caf\xe9");  // not UTF-8
  FileSystemItem* item = f.file(sub, "line\nbreak", 1);
  // The root's own slash is not doubled when the path is joined, and the byte that is not UTF-8
  // and the line break pass through unchanged.
  EXPECT_EQ(item->fullPath(), QByteArray("/caf\xe9/line\nbreak"));
  EXPECT_EQ(item->name(), QByteArray("line\nbreak"));
  EXPECT_EQ(slash->name(), QByteArray("/"));

  FolderSystemItem* root = f.root("/home/user/data");
  // A root holds a whole path, but its name is the last component; "/" has none and stays "/".
  // Children still build their paths from the whole of it.
  EXPECT_EQ(root->name(), QByteArray("data"));
  EXPECT_EQ(f.file(root, "a", 1)->fullPath(), QByteArray("/home/user/data/a"));

  // Chains around and well past the depth a path is built from on the stack.
  FolderSystemItem* folder = f.root("/deep");
  QByteArray expected = "/deep";
  for (int depth = 1; depth <= 150; ++depth) {
    const QByteArray name = "d" + QByteArray::number(depth);
    folder = f.folder(folder, name.constData());
    expected += "/" + name;
    // Comparing the seven depths 60 to 66 singly shows at which depth a path first goes wrong; the
    // leaf below depth 150 covers the long case.
    if (depth >= 60 && depth <= 66) {
      EXPECT_EQ(folder->fullPath(), expected) << depth;
    }
  }
  EXPECT_EQ(f.file(folder, "leaf", 1)->fullPath(), expected + "/leaf");
}

TEST(ItemTreeRelations, LevelsToParentAndDepth) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  FolderSystemItem* a = f.folder(root, "a");
  FolderSystemItem* b = f.folder(a, "b");
  FolderSystemItem* stranger = f.folder(root, "stranger");
  EXPECT_EQ(b->calcLevelsToParent(a), 1);
  EXPECT_EQ(b->calcLevelsToParent(root), 2);
  // A folder that is not an ancestor gives -1000 plus the levels climbed before the chain ended.
  // From b the climb passes a and reaches the root, two levels, hence -998; the root has nowhere
  // to climb and gives -1000. Callers must treat any such negative result as "not found".
  EXPECT_EQ(b->calcLevelsToParent(stranger), -998);
  EXPECT_EQ(root->calcLevelsToParent(stranger), -1000);
  // Despite its name, isMyParent accepts an ancestor further up: the root is two levels above b.
  EXPECT_TRUE(b->isMyParent(root));
  EXPECT_FALSE(b->isMyParent(stranger));

  EXPECT_EQ(stranger->getChildDepth(), 0);  // empty
  f.file(b, "f", 1);
  EXPECT_EQ(b->getChildDepth(), 1);  // only files
  // The three levels are a, b and the file f: files count as a level, so a folder holding only
  // files has depth 1 and an empty one 0.
  EXPECT_EQ(root->getChildDepth(), 3);
  FolderSystemItem* pack = f.package(root, "Tool.app");
  EXPECT_EQ(pack->getChildDepth(), 0);

  // Bounded: the depth, or the limit when the tree is deeper.
  const struct {
    const FolderSystemItem* folder;
    int limit;
    int depth;
  } bounded[] = {{root, 0, 0}, {root, 1, 1}, {root, 2, 2}, {root, 3, 3}, {root, 7, 3}, {b, 1, 1}, {b, 7, 1}, {stranger, 7, 0}, {pack, 7, 0}};
  for (const auto& row : bounded) {
    EXPECT_EQ(row.folder->childDepthUpTo(row.limit), row.depth) << row.folder->fullPath().constData() << " limit " << row.limit;
  }
}

TEST(ItemTreeTotals, RecomputationSumsChildrenPackagesAndIgnoresNegativeSizes) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  FolderSystemItem* a = f.folder(root, "a");
  f.file(a, "one", 100);
  // A negative size adds nothing to the folder's total instead of reducing it: a ends at 100, not
  // 50.
  f.file(a, "bad", -50);
  FolderSystemItem* pack = f.package(root, "Tool.app");
  pack->addFileSizeForAll(30);
  pack->addFileSizeForAll(12);
  EXPECT_EQ(pack->gettotalsize(), 0) << "a package catches up only at the next recomputation";
  // The total is 100 from a plus 30 + 12 from the package. The recomputation also updates the
  // nodes below the root, as the next two checks show.
  EXPECT_EQ(root->calctotalsize(), 142);
  EXPECT_EQ(pack->gettotalsize(), 42);
  EXPECT_EQ(a->gettotalsize(), 100);

  // Only a package takes bytes this way; a plain folder gets bytes of its own through addOwnSize.
  a->addFileSizeForAll(5);  // not a package: ignored
  EXPECT_EQ(a->nAddSize(), 0);
}

TEST(ItemTreeTotals, DeepChainRecomputesWithoutRecursion) {
  TreeFixture f;
  FolderSystemItem* folder = f.root();
  FolderSystemItem* root = folder;
  // With 200000 nested folders, a walk that called itself once per level would be likely to
  // exhaust the stack. The variable ends at the deepest folder, which is later used to see that
  // sorting got all the way down.
  for (int level = 0; level < 200000; ++level) folder = f.folder(folder, "d");
  f.file(folder, "leaf", 7);
  EXPECT_EQ(root->calctotalsize(), 7);
  // One level for each of the 200000 folders, and one for the leaf.
  EXPECT_EQ(root->getChildDepth(), 200001);
  EXPECT_EQ(root->childDepthUpTo(7), 7);
  root->sortChildrenBySize();
  EXPECT_TRUE(folder->isSorted());
}

TEST(ItemTreeOrder, SortPutsLargestFirstNumbersByValueAndPseudoEntriesLast) {
  TreeFixture f;
  VolumeSystemItem* root = f.volume(1000, 0);
  // Added out of order and with large sizes on purpose: 900 and 800 would lead the list if size
  // alone decided.
  SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::unscanned, root, "Unscanned Disk Space", 900);
  f.file(root, "name10", 5);
  SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::purgeable, root, "Purgeable Disk Space", 6);
  f.file(root, "name2", 5);
  f.file(root, "Big", 50);
  SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::inaccessible, root, "Inaccessible Disk Space", 800);
  FolderSystemItem* sub = f.folder(root, "sub");
  f.file(sub, "b", 1);
  f.file(sub, "a", 1);
  f.file(sub, "c", 3);
  root->calctotalsize();
  root->sortChildrenBySize();

  std::vector<std::string> order;
  for (FileSystemItem* child : root->childrenArray()) {
    // An entry with an empty name is listed by its description, so that the pseudo entries can be
    // told apart.
    order.push_back(child->relativePathBytes().empty() ? child->getDesc().toStdString()
                                                       : std::string(child->relativePathBytes()));
  }
  // Big has 50 and the purgeable entry 6, so that entry is placed by size like a file. Then name2,
  // name10 and sub tie at 5 and go by name, with 2 before 10. The unscanned and inaccessible
  // entries close the list whatever their size.
  EXPECT_EQ(order, (std::vector<std::string>{"Big", "Purgeable Disk Space", "name2", "name10", "sub",
                                             "Unscanned Disk Space", "Inaccessible Disk Space"}));
  std::vector<std::string> inner;
  for (FileSystemItem* child : sub->childrenArray()) inner.emplace_back(child->relativePathBytes());
  // Sorting the root sorts sub as well: c leads with 3 bytes, and a comes before b by name
  // although b was added first.
  EXPECT_EQ(inner, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_TRUE(root->isSorted());
  EXPECT_TRUE(sub->isSorted());

  int count = -1;
  // The purgeable entry's 6 bytes are not in the sum, and it is one of the 5 children counted.
  // Where no ordinary child follows it, as in SpecialItemsSizeWhenAllChildrenArePseudoEntries, it
  // is summed. Both results fit summing the run of pseudo entries at the end of the list, so the
  // list should be sorted first.
  EXPECT_EQ(root->specialItemsSize(&count), 900 + 800);
  EXPECT_EQ(count, 5);
}

// Runs of digits compare by value and other characters by byte, with case kept apart: "a" (0x61)
// comes after "B" (0x42). Bytes count as unsigned, or 0xff would sort before "z". Leading zeros do
// not matter, so file007 and file7 give 0: a zero result does not mean the names are identical.
TEST(ItemTreeOrder, NumericNameComparison) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"name2", "name10", -1},
      {"name10", "name2", 1},
      {"a", "B", 1},
      {"file007", "file7", 0},
      {"x1y2", "x1y10", -1},
      {"abc", "abcd", -1},
      {"\xff", "z", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOrder::compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// Here letter case is folded before comparing, so alpha comes before Beta, the reverse of what
// NameOrder::compare would say, and digits still compare by value. One literal below is split in
// two because a hex escape takes in all the hex digits after it and would swallow the "e".
TEST(ItemTreeOrder, CaseFoldedNameComparison) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"alpha", "Beta", -1},
      {"Beta", "alpha", 1},
      {"file2", "FILE10", -1},
      {"README", "readme", 0},
      {"\xc3\x84pfel", "\xc3\xa4pfel", 0},  // Ä and ä
      {"stra\xc3\x9f"
       "e",
       "strasse", 1},  // ß folds alone, after s
      {"\xc3\xa4", "z", 1},  // non-ASCII after ASCII
      {"\xff", "\xf0\x9f\x98\x80", 1},  // a stray byte after every character
      {"\xc3", "\xc3\xa4", 1},  // a cut sequence is a stray byte
      {"a\xff", "A\xff", 0},
      {"x1y2", "X1Y10", -1},
      {"", "a", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOrder::compareCaseFolded(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(ItemTreeOrder, InsertChildSortingKeepsOrder) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  f.file(root, "big", 10);
  f.file(root, "m1", 5);
  f.file(root, "m3", 5);
  f.file(root, "small", 1);
  root->sortChildrenBySize();
  // This gives the node its parent without entering it among the parent's children;
  // insertChildSorting does that. The children must already be sorted for the new place to be
  // meaningful, hence the sort above.
  FileSystemItem* added = FileSystemItem::initWithPathSizeNoParent(f.arena, "m2", root, 5, 0, false, false);
  root->insertChildSorting(added);
  FileSystemItem* tiny = FileSystemItem::initWithPathSizeNoParent(f.arena, "tiny", root, 0, 0, false, false);
  root->insertChildSorting(tiny);
  std::vector<std::string> order;
  for (FileSystemItem* child : root->childrenArray()) order.emplace_back(child->relativePathBytes());
  // m2 ties at 5 bytes with m1 and m3 and lands between them by name; tiny, with 0 bytes, goes to
  // the very end.
  EXPECT_EQ(order, (std::vector<std::string>{"big", "m1", "m2", "m3", "small", "tiny"}));
}

TEST(ItemTreeOrder, SpecialItemsSizeWhenAllChildrenArePseudoEntries) {
  TreeFixture f;
  VolumeSystemItem* root = f.volume(100, 0);
  // With no children the call leaves the count alone, so a caller has to initialise it.
  int untouched = 77;
  EXPECT_EQ(root->specialItemsSize(&untouched), 0);
  EXPECT_EQ(untouched, 77) << "no children array: count unchanged";
  SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::purgeable, root, "Purgeable Disk Space", 4);
  SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::inaccessible, root, "Inaccessible Disk Space", 6);
  int count = -1;
  EXPECT_EQ(root->specialItemsSize(&count), 10);
  EXPECT_EQ(count, 0);
}

TEST(ItemTreeBiggestFiles, InsertionIntoAFullListFollowsTheSizeRules) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  std::vector<FileSystemItem*> list;
  // Sizes run from 1000 down to 901, which fills the list to its limit of 100 entries.
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(f.file(root, "f" + std::to_string(i), 1000 - i)->insert2BiggestFilesArray(list));
  }
  ASSERT_EQ(list.size(), 100u);
  FileSystemItem* smallest = list.back();
  EXPECT_EQ(smallest->gettotalsize(), 901);

  EXPECT_FALSE(f.file(root, "smaller", 10)->insert2BiggestFilesArray(list));
  // A full list takes a new file only if it is larger than the last entry: an equal 901 is turned
  // away and the older entry stays.
  EXPECT_FALSE(f.file(root, "equal", 901)->insert2BiggestFilesArray(list));
  EXPECT_EQ(list.back(), smallest);

  FileSystemItem* mid = f.file(root, "mid", 950);
  EXPECT_TRUE(mid->insert2BiggestFilesArray(list));
  EXPECT_EQ(list.size(), 100u);
  EXPECT_EQ(list.back()->gettotalsize(), 902);
  auto at = std::find(list.begin(), list.end(), mid) - list.begin();
  // Entry i has size 1000 - i, so the existing 950 is at index 50 and the newcomer goes right
  // behind it. The list stays at 100 by dropping the 901, which leaves 902 last.
  EXPECT_EQ(at, 51) << "after the entries of equal size already there";
}

TEST(ItemTreeBiggestFiles, GrowingPackageMovesUpAndFirstEntryReportsNoChange) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  std::vector<FileSystemItem*> list;
  f.file(root, "a", 300)->insert2BiggestFilesArray(list);
  f.file(root, "b", 200)->insert2BiggestFilesArray(list);
  FolderSystemItem* pack = f.package(root, "Grow.app");
  pack->addFileSizeForAll(100);
  // The recomputation has to come before each insertion, since the list goes by the total and the
  // added bytes are not in it yet.
  pack->calctotalsize();
  EXPECT_TRUE(pack->insert2BiggestFilesArrayWithCheck_Added(list));
  EXPECT_EQ(list.back(), pack);
  pack->addFileSizeForAll(150);
  pack->calctotalsize();
  // The package now has 100 + 150 = 250 bytes and belongs between 300 and 200. It is moved, not
  // entered twice, as the final size of 3 confirms.
  EXPECT_TRUE(pack->insert2BiggestFilesArrayWithCheck_Added(list));
  EXPECT_EQ(list[1], pack);
  pack->addFileSizeForAll(1000);
  pack->calctotalsize();
  EXPECT_TRUE(pack->insert2BiggestFilesArrayWithCheck_Added(list));
  EXPECT_EQ(list[0], pack);
  // Already in first place, the package cannot move up, and false tells the caller that the list
  // is unchanged.
  EXPECT_FALSE(pack->insert2BiggestFilesArrayWithCheck_Added(list));
  EXPECT_EQ(list.size(), 3u);

  auto* special = SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::purgeable, root, "P", 99999);
  // Its 99999 bytes would put it first, but a pseudo entry is refused whatever its size.
  EXPECT_FALSE(special->insert2BiggestFilesArray(list));
}

TEST(ItemTreeBiggestFiles, FillVisitsFilesAndPackagesButNotFolders) {
  TreeFixture f;
  FolderSystemItem* root = f.root();
  FolderSystemItem* sub = f.folder(root, "sub");
  f.file(sub, "inner", 50);
  FolderSystemItem* pack = f.package(root, "P.app");
  pack->addFileSizeForAll(70);
  f.file(root, "top", 60);
  root->calctotalsize();
  std::vector<FileSystemItem*> list;
  // sub holds 50 bytes and is passed through, not listed, so its file inner still appears. The
  // package is listed as one entry with its 70 bytes.
  root->fillBiggestFilesArray(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], pack);
  EXPECT_EQ(list[1]->relativePathBytes(), "top");
  EXPECT_EQ(list[2]->relativePathBytes(), "inner");
}

TEST(VolumeRoot, OccupiedSizeRatioAndDrawnSize) {
  TreeFixture f;
  VolumeSystemItem* root = f.volume(500 * GB, 200 * GB);
  EXPECT_EQ(root->getTheSize(), 300 * GB) << "nothing scanned yet: capacity - free";
  root->setUseFreeSector(true);
  EXPECT_EQ(root->getTheSize(), 500 * GB);
  root->setUseFreeSector(false);
  f.file(root, "data", 250 * GB);
  root->calctotalsize();
  // The scan found 250 GB, less than the 300 GB the volume reports as used, and the larger figure
  // counts as occupied. The ratio is therefore 300 / 500, while the drawn size follows the 250 GB
  // scanned.
  EXPECT_EQ(root->getOccSize(), 300 * GB);
  EXPECT_DOUBLE_EQ(root->getFullRatio(), 0.6);
  EXPECT_EQ(root->getTheSize(), 250 * GB);
  f.file(root, "more", 70 * GB);
  root->calctotalsize();
  // Now the scan found 250 + 70 = 320 GB, more than capacity minus free, so the scanned total
  // takes over.
  EXPECT_EQ(root->getOccSize(), 320 * GB);
}

TEST(VolumeRoot, WithItsFreeSpaceShownItStandsForTheOccupiedAndTheAvailableSpace) {
  TreeFixture f;
  // 1000 GB, 300 GB free of which 50 GB are kept for root.
  VolumeSystemItem* root = f.volume(1000 * GB, 300 * GB);
  root->setVolAvailableSize(250 * GB);
  f.file(root, "data", 600 * GB);
  root->calctotalsize();
  EXPECT_EQ(root->getOccSize(), 700 * GB);
  // Space kept for root is left out of the whole: 700 GB occupied plus 250 GB available make 950
  // GB, not the capacity of 1000 GB. The same 950 GB is drawn once the free sector is shown.
  EXPECT_DOUBLE_EQ(root->getFullRatio(), 700.0 / 950.0);
  EXPECT_EQ(ScannedFolderRoot::make(root)->getAvailableSize(), 250 * GB);
  EXPECT_EQ(root->getTheSize(), 600 * GB);
  root->setUseFreeSector(true);
  EXPECT_EQ(root->getTheSize(), 950 * GB);
  // A folder has no space of its own to offer.
  EXPECT_EQ(ScannedFolderRoot::make(f.folder(root, "f"))->getAvailableSize(), 0);
}

TEST(VolumeRoot, PurgeableEntryIsRecordedAndLevelMaximaFollowRecomputation) {
  TreeFixture f;
  VolumeSystemItem* root = f.volume(100, 0);
  SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::unscanned, root, "U", 1);
  EXPECT_EQ(root->purgeableSpaceItem(), nullptr);
  auto* purgeable = SpecialSystemItem::initWithType(f.arena, SpecialSystemItemType::purgeable, root, "P", 3);
  // Creating the purgeable entry is enough for the volume to remember it; the unscanned entry made
  // before it left the pointer null.
  EXPECT_EQ(root->purgeableSpaceItem(), purgeable);

  FolderSystemItem* a = f.folder(root, "a");
  f.file(a, "x", 40);
  f.file(root, "y", 10);
  EXPECT_FALSE(root->isMaxSizesValid());
  root->calctotalsizeex();
  ASSERT_TRUE(root->isMaxSizesValid());
  // Level 0 is the root's total, 1 + 3 + 40 + 10 = 54. Level 1 has a as its largest node with 40,
  // and level 2 has x, also 40.
  EXPECT_EQ(root->getMaxSizesByLevels()[0], 54);
  EXPECT_EQ(root->getMaxSizesByLevels()[1], 40);
  EXPECT_EQ(root->getMaxSizesByLevels()[2], 40);
  root->calctotalsize();
  // Only calctotalsizeex fills the level maxima. A plain recomputation or the removal of a child
  // makes them invalid, so check isMaxSizesValid before reading them.
  EXPECT_FALSE(root->isMaxSizesValid());
  root->calctotalsizeex();
  root->removeChildAndRecalc(a);
  EXPECT_FALSE(root->isMaxSizesValid());
  // Removing a takes its 40 bytes out of 54.
  EXPECT_EQ(root->gettotalsize(), 14);
}

TEST(ItemRef, KeepsTheTreeAliveAfterItsOwnerLetsGo) {
  // A weak pointer watches the tree without keeping it alive, so that its expiry shows exactly
  // when the last owner is gone.
  std::weak_ptr<ItemTree> watcher;
  ItemRef held;
  {
    TreeFixture f;
    FolderSystemItem* root = f.root("/kept");
    FolderSystemItem* sub = f.folder(root, "sub");
    held = ItemRef(f.file(sub, "leaf", 3));
    watcher = f.tree;
  }
  ASSERT_FALSE(watcher.expired());
  // The reference is to the leaf alone, yet the path needs its folder and the root, so the whole
  // tree has to outlive the fixture.
  EXPECT_EQ(held->fullPath(), QByteArray("/kept/sub/leaf"));
  held = ItemRef();
  EXPECT_TRUE(watcher.expired());
}

// Nodes keep no pointer to their tree: each finds it from its own address,
// in whatever chunk of whichever arena it was made, however long its name.
TEST(ItemTreeArena, EveryNodeFindsItsTreeAndNameInEveryChunk) {
  TreeFixture f;
  const std::string longRoot = "/" + std::string(4000, 'r');
  FolderSystemItem* root = f.root(longRoot.c_str());
  ItemArena& walkerArena = f.tree->newArena();
  std::vector<FileSystemItem*> nodes{root};
  FolderSystemItem* folder = root;
  for (int index = 0; index < 150000; ++index) {
    // Index 0 already makes a folder, so none of these files sits directly in the root. The last
    // folder is d149000, which holds files 149000 to 149999.
    if (index % 1000 == 0) nodes.push_back(folder = f.folder(root, "d" + std::to_string(index)));
    // Alternating between two arenas puts siblings into different chunks, so a node cannot find
    // its tree through its neighbours.
    ItemArena& arena = index % 2 ? walkerArena : f.arena;
    nodes.push_back(FileSystemItem::initWithPathSize(arena, "file" + std::to_string(index), folder, index, 0, false,
                                                     false));
  }
  const std::string longest(ItemArena::kLongestName, 'n');  // a chunk of its own
  nodes.push_back(FileSystemItem::initWithPathSize(f.arena, longest, root, 1, 0, false, false));
  // With a null parent there is no chain to climb, so owningTree has to work from the node alone.
  nodes.push_back(FileSystemItem::initWithPathSizeNoParent(walkerArena, "loose", nullptr, 1, 0, false, false));
  ASSERT_GT(f.tree->bytesReserved(), size_t(4) << 20);  // several chunks in each arena
  for (FileSystemItem* node : nodes) ASSERT_EQ(node->owningTree(), f.tree.get()) << node->relativePath().left(20).data();
  EXPECT_EQ(root->fullPath(), QByteArray::fromStdString(longRoot));
  EXPECT_EQ(nodes[nodes.size() - 2]->relativePathBytes(), longest);
  // Counted from the end, the nodes are the loose one, the one with the longest name and then
  // file149999; adding nodes after the loop shifts these positions.
  EXPECT_EQ(nodes[nodes.size() - 3]->fullPath(), QByteArray::fromStdString(longRoot + "/d149000/file149999"));
  EXPECT_EQ(nodes.back()->relativePath(), QByteArray("loose"));
}

// A node keeps its size and inode number in compact fields and what does not
// fit beside its arena: every value must come back whole, whatever its width,
// on every kind of node, next to neighbours whose names end right at it.
TEST(ItemTreeWideFields, EveryInodeComesBackExactOnFilesAndFoldersOfEveryNameLength) {
  TreeFixture f;
  // The device is set once on the tree, and each node's identity joins it with the node's own
  // inode number.
  f.tree->setScannedDevice(makedev(8, 3));
  FolderSystemItem* root = f.root();
  ItemArena& walkerArena = f.tree->newArena();
  std::vector<uint64_t> inodes{1, 2, 0xffffffffull, 0x100000000ull, 0x100000005ull, 0x8000000000000007ull,
                               0xffffffffffffffffull};
  // More upper halves than a node can name by index.
  for (uint64_t upper = 2; upper < 40; ++upper) inodes.push_back(upper << 32 | (upper * 7919));
  struct Made {
    FileSystemItem* node;
    uint64_t inode;
    std::string name;
    int64_t size;
  };
  std::vector<Made> made;
  for (const uint64_t inode : inodes) {
    for (const size_t length : {1, 7, 8, 9, 100, 254}) {
      for (const bool folder : {false, true}) {
        for (ItemArena* arena : {&f.arena, &walkerArena}) {
          const std::string name(length, folder ? 'd' : 'f');
          // The running count makes each file's size different, so a size read from the wrong node
          // would be noticed.
          const int64_t size = folder ? 0 : static_cast<int64_t>(made.size()) * 512;
          FileSystemItem* node =
              folder ? static_cast<FileSystemItem*>(FolderSystemItem::initWithPathSize(*arena, name, root, 0, 0,
                                                                                       true, false))
                     : FileSystemItem::initWithPathSize(*arena, name, root, size, 0, true, false);
          node->setScannedInode(static_cast<ino_t>(inode));
          made.push_back({node, inode, name, size});
        }
      }
    }
  }
  root->setScannedInode(static_cast<ino_t>(0xfedcba9876543210ull));
  // Checking starts once all nodes exist, so that a later node overwriting an earlier one's fields
  // is caught too.
  for (const Made& m : made) {
    const std::optional<FileIdentity> identity = m.node->scannedIdentity();
    ASSERT_TRUE(identity) << m.inode;
    EXPECT_EQ(identity->device, makedev(8, 3));
    EXPECT_EQ(static_cast<uint64_t>(identity->inode), m.inode) << m.name.size() << (m.node->isDir() ? " folder" : " file");
    EXPECT_EQ(m.node->relativePathBytes(), m.name);
    EXPECT_EQ(m.node->gettotalsize(), m.size);
    EXPECT_TRUE(m.node->isHiddenFlag());
  }
  EXPECT_EQ(static_cast<uint64_t>(root->scannedIdentity()->inode), 0xfedcba9876543210ull);
  EXPECT_EQ(root->fullPath(), QByteArray("/scan"));
}

TEST(ItemTreeWideFields, EverySizeComesBackExactBesideItsInode) {
  // That is 268435454 blocks of 512 bytes, 1024 bytes short of 128 GiB. The sizes below step
  // across this limit one block at a time; 1, 511 and the negative values do not fit a whole count
  // of blocks either.
  constexpr int64_t kLastCompact = (int64_t{1} << 28) - 2;  // in blocks
  const int64_t sizes[] = {0,
                           1,
                           511,
                           512,
                           4096,
                           kLastCompact * 512,
                           (kLastCompact + 1) * 512,
                           (kLastCompact + 2) * 512,
                           int64_t{1} << 62,
                           std::numeric_limits<int64_t>::max(),
                           -1,
                           -512,
                           std::numeric_limits<int64_t>::min()};
  TreeFixture f;
  f.tree->setScannedDevice(1);
  FolderSystemItem* root = f.root();
  for (const int64_t size : sizes) {
    // Each size is paired with a small, a wide and the largest inode number, since either value,
    // both or neither may need the space outside the node.
    for (const uint64_t inode : {uint64_t{12}, uint64_t{0x700000000ull}, uint64_t{0xffffffffffffffffull}}) {
      FileSystemItem* file = f.file(root, "file", size);
      file->setScannedInode(static_cast<ino_t>(inode));
      EXPECT_EQ(file->gettotalsize(), size) << inode;
      EXPECT_EQ(file->storedSize(), size);
      EXPECT_EQ(static_cast<uint64_t>(file->scannedIdentity()->inode), inode) << size;
    }
  }
  // A folder's own bytes grow through the compact range and back; its inode
  // and its total stay apart from them.
  FolderSystemItem* folder = f.folder(root, "folder");
  folder->setScannedInode(static_cast<ino_t>(0x300000001ull));
  int64_t own = 0;
  // The sum passes the compact limit, takes an odd 3 bytes, returns to 0, drops to -7 and ends at
  // 0 again. The check after this loop relies on that final 0.
  for (const int64_t step : {int64_t{4096}, (kLastCompact + 5) * 512, int64_t{3}, int64_t{-3},
                             -(kLastCompact + 5) * 512, int64_t{-4096}, int64_t{-7}, int64_t{7}}) {
    folder->addOwnSize(step);
    own += step;
    EXPECT_EQ(folder->nAddSize(), own) << step;
    EXPECT_EQ(static_cast<uint64_t>(folder->scannedIdentity()->inode), 0x300000001ull);
  }
  folder->addOwnSize((kLastCompact + 1) * 512);
  f.file(folder, "inside", 1024);
  // A plain folder's own bytes do count in its total, here together with the 1024 bytes of the
  // file inside.
  EXPECT_EQ(folder->calctotalsize(), (kLastCompact + 1) * 512 + 1024);
  EXPECT_EQ(folder->gettotalsize(), folder->storedSize());
}

// Walkers make nodes in arenas of their own while the main thread reads the
// sizes of those already handed over.
TEST(ItemTreeWideFields, ArenasOfManyThreadsKeepTheirWideFieldsApart) {
  TreeFixture f;
  f.tree->setScannedDevice(1);
  FolderSystemItem* root = f.root();
  constexpr int kThreads = 4;
  constexpr int kNodes = 3000;
  std::vector<std::vector<FileSystemItem*>> made(kThreads);
  std::mutex handedOver;
  std::vector<FileSystemItem*> ready;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    // Each thread gets an arena of its own, made here on the main thread before the walker starts,
    // so no two walkers allocate from the same one.
    ItemArena& arena = f.tree->newArena();
    threads.emplace_back([&, thread, arenaPointer = &arena] {
      for (int index = 0; index < kNodes; ++index) {
        // The root is passed as parent but its list of children is not touched, so the walkers
        // need no lock around it. Sizes are index * 1000 + thread, different for each node of the
        // run.
        FileSystemItem* node = FileSystemItem::initWithPathSizeNoParent(*arenaPointer, "n", root,
                                                                        index * 1000 + thread, 0, false, false);
        node->setScannedInode(static_cast<ino_t>(uint64_t(index % 50 + 1) << 32 | uint64_t(thread)));
        // This needs no lock: the outer vector has its full size from the start, and each thread
        // appends to its own inner one.
        made[static_cast<size_t>(thread)].push_back(node);
        // The node is handed over after its size and inode are written, and the mutex makes those
        // writes visible to the main thread that takes the lock next.
        std::lock_guard lock(handedOver);
        ready.push_back(node);
      }
    });
  }
  // The lock guards the ready list, not the arenas: walkers go on writing new nodes while an older
  // node's size is read here.
  for (int reads = 0; reads < 2000; ++reads) {
    std::lock_guard lock(handedOver);
    if (!ready.empty()) {
      EXPECT_GE(ready[static_cast<size_t>(reads) % ready.size()]->gettotalsize(), 0);
    }
  }
  // The inner vectors were filled without a lock, so they may be read only after the join.
  for (std::thread& thread : threads) thread.join();
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int index = 0; index < kNodes; ++index) {
      const FileSystemItem* node = made[static_cast<size_t>(thread)][static_cast<size_t>(index)];
      ASSERT_EQ(node->gettotalsize(), index * 1000 + thread);
      ASSERT_EQ(static_cast<uint64_t>(node->scannedIdentity()->inode),
                uint64_t(index % 50 + 1) << 32 | uint64_t(thread));
    }
  }
}
