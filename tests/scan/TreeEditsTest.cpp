/*
 * Tests the edits made to a scanned tree by path: finding and creating nodes, cutting them out,
 * copying them in and marking them as collected. Most tests start from the same small fixture
 * tree, built in memory without touching the disk. A removed or added node first lives as a cut
 * item, whose draw coefficient scales the size its parents count. A removed item is shrunk and
 * taken out, while an added one is raised to 1 and then replaced by a plain node. Expected totals
 * build on the fixture's 2150 bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "scan/CollectedFlags.h"
#include "scan/FileSystemCutItem.h"
#include "scan/FolderPathSearch.h"
#include "scan/FolderSystemCutItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"
#include "scan/ItemTree.h"
#include "scan/TreeEdits.h"
#include "scan/VolumeSystemItem.h"

namespace {

// /scan
//   docs/            a.txt 300, b.txt 200, notes/ (n.txt 100)
//   App.app          package holding 500 bytes
//   .hidden/         h 50
//   top.bin 1000
struct ScannedTree {
  // Must stay declared before arena: members are initialised in declaration order, and arena is a
  // reference into this tree.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  ItemArena& arena = tree->mainArena();
  FolderSystemItem* root = nullptr;
  FolderSystemItem* docs = nullptr;
  FolderSystemItem* notes = nullptr;
  FolderSystemItem* app = nullptr;
  FolderSystemItem* hidden = nullptr;
  FileSystemItem* a = nullptr;
  FileSystemItem* top = nullptr;

  explicit ScannedTree(const char* rootPath = "/scan") {
    root = FolderSystemItem::initWithPathSizeNoParent(arena, rootPath, nullptr, 0, 0, false, false);
    tree->setRoot(root);
    build();
  }
  // Takes a plain function pointer, so a lambda passed here must not capture anything. It lets a
  // test use a volume as the root above the same children.
  explicit ScannedTree(VolumeSystemItem* (*makeRoot)(ItemArena&)) {
    root = makeRoot(arena);
    tree->setRoot(root);
    build();
  }
  // Children keep the order in which they are made, and tests address them by index: docs is 0 in
  // the root, and notes is 2 in docs. The sizes add up to 600 + 500 + 50 + 1000 = 2150.
  void build() {
    docs = folder(root, "docs");
    a = file(docs, "a.txt", 300);
    file(docs, "b.txt", 200);
    notes = folder(docs, "notes");
    file(notes, "n.txt", 100);
    app = FolderSystemItem::initWithPathSize(arena, "App.app", root, 0, true, 0, false, false);
    // A package has no child nodes; its contents exist only as this size. A recomputation that
    // summed children alone would lose the 500.
    app->addFileSizeForAll(500);
    hidden = folder(root, ".hidden", true);
    file(hidden, "h", 50);
    top = file(root, "top.bin", 1000);
    // Totals are gathered from the children here; without this call the tests could not rely on
    // the root's 2150.
    root->calctotalsize();
  }
  FolderSystemItem* folder(FolderSystemItem* parent, std::string_view name, bool isHidden = false) {
    return FolderSystemItem::initWithPathSize(arena, name, parent, 0, false, 0, isHidden, false);
  }
  FileSystemItem* file(FolderSystemItem* parent, std::string_view name, int64_t size) {
    return FileSystemItem::initWithPathSize(arena, name, parent, size, 0, false, false);
  }
};

// Keeps the child order, so comparing two results checks positions as well as names.
std::vector<std::string> childNames(const FolderSystemItem* folder) {
  std::vector<std::string> names;
  for (const FileSystemItem* child : folder->childrenArray()) names.emplace_back(child->relativePathBytes());
  return names;
}

TEST(TreePathSearch, FindsNodesByExactPathAndNothingInsidePackages) {
  ScannedTree t;
  struct Case {
    const char* path;
    const FileSystemItem* expected;
  };
  const Case cases[] = {
      {"/scan", t.root},
      {"/scan/docs", t.docs},
      {"/scan/docs/a.txt", t.a},
      {"/scan/docs/notes/n.txt", t.notes->childAtIndex(0)},
      {"/scan/App.app", t.app},
      {"/scan/App.app/Contents/Info.plist", nullptr},  // package contents are not nodes
      {"/scan/docs/a.txt/more", nullptr},  // a file in the middle ends the search
      {"/scan/Docs", nullptr},  // case counts
      {"/scan/docs/", t.docs},  // a trailing slash names the same folder
      {"/scan/doc", nullptr},
      {"/scanner/docs", nullptr},
      {"/elsewhere", nullptr},
      {"/scan/.hidden/h", t.hidden->childAtIndex(0)},
  };
  // The paths are absolute and begin with the root's own path, so a search has to match that part
  // before it goes down into children.
  for (const Case& c : cases) EXPECT_EQ(FolderPathSearch::getItemByFilePath(t.root, c.path), c.expected) << c.path;
  // Starting lower down does not make the path relative: it is still given in full and matched
  // against the full path of docs.
  EXPECT_EQ(FolderPathSearch::getItemByFilePath(t.docs, "/scan/docs/notes"), t.notes) << "from an inner folder";
}

TEST(TreePathSearch, MissingFoldersAreCreatedOnTheWay) {
  ScannedTree t;
  EXPECT_EQ(FolderPathSearch::getFolderItemByFolderPath(t.root, "/scan/docs"), t.docs);
  // Folders are created only where nothing is in the way. A file or a package on the path, or a
  // path outside the root, ends the call with null.
  EXPECT_EQ(FolderPathSearch::getFolderItemByFolderPath(t.root, "/scan/docs/a.txt"), nullptr) << "a file, not a folder";
  EXPECT_EQ(FolderPathSearch::getFolderItemByFolderPath(t.root, "/scan/App.app/Contents"), nullptr);
  EXPECT_EQ(FolderPathSearch::getFolderItemByFolderPath(t.root, "/other/place"), nullptr);

  // Only docs exists, so three folders are made in one call: new, .cache and x.
  FolderSystemItem* deepest = FolderPathSearch::getFolderItemByFolderPath(t.root, "/scan/docs/new/.cache/x");
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(deepest->fullPath(), "/scan/docs/new/.cache/x");
  // Walks from the deepest new folder up to docs, so each created level is checked. They carry
  // time code 1, unlike the fixture's folders, which are made with 0.
  for (FolderSystemItem* created = deepest; created != t.docs; created = created->getParent()) {
    EXPECT_EQ(created->storedSize(), 0);
    EXPECT_EQ(created->getTimeCode(), 1);
    EXPECT_FALSE(created->isPack());
    // The hidden flag comes from the leading dot of the folder's own name; x is not marked
    // although it lies inside .cache.
    EXPECT_EQ(created->isHiddenFlag(), created->relativePathBytes() == ".cache");
  }
  EXPECT_EQ(FolderPathSearch::getFolderItemByFolderPath(t.root, "/scan/docs/new/.cache/x"), deepest)
      << "found, not made twice";
  // The 2 equals the number of components given, and the call answers null instead of a folder.
  EXPECT_EQ(FolderPathSearch::createFolderItemByComponents(t.root, {"/", "scan"}, 2), nullptr);
}

TEST(TreeRemoval, RemovedNodesBecomeCutItemsInTheirPlace) {
  ScannedTree t;
  std::vector<ItemRef> cut;
  const std::vector<std::string> before = childNames(t.root);
  // Two of the five paths yield a cut item. The root has no parent in which it could be replaced,
  // package contents are not nodes, and "gone" does not exist. Such paths are skipped, and the
  // call still answers true because others succeeded.
  EXPECT_TRUE(TreeEdits::updateRemovingItemsByPaths(
      t.root, {"/scan/docs", "/scan/top.bin", "/scan", "/scan/App.app/Contents", "/scan/gone"}, cut));
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(childNames(t.root), before) << "same names at the same places";

  FileSystemItem* docsCut = cut[0].get();
  EXPECT_TRUE(docsCut->isCutItem());
  EXPECT_TRUE(docsCut->isDir());
  // A cut item starts at full size, so the swap by itself leaves the totals as they were: 300 +
  // 200 + 100 = 600.
  EXPECT_EQ(docsCut->getdrawkoef(), 1.0);
  EXPECT_EQ(docsCut->gettotalsize(), 600);
  EXPECT_EQ(t.root->childAtIndex(0), docsCut);
  EXPECT_EQ(docsCut->numberOfChildren(), 3) << "the cut folder took the children over";
  EXPECT_EQ(t.docs->numberOfChildren(), 0);
  // The children now hang below the cut folder but still point up to the old docs node, so that
  // node has to outlive its place in the tree.
  EXPECT_EQ(docsCut->childAtIndex(0)->getParent(), t.docs) << "children keep their parent";
  EXPECT_EQ(cut[1]->fullPath(), "/scan/top.bin");
  EXPECT_EQ(cut[1]->gettotalsize(), 1000);

  // The diagram then shrinks the cut items and moves the difference out of the totals.
  docsCut->setdrawkoef(0.0);
  // The 600 leaves the total exactly once: 2150 - 600 = 1550. With the coefficient at 0
  // beforehand, removeChild takes nothing more away.
  t.root->decreaseTotalSize(600);
  t.root->removeChild(docsCut);
  EXPECT_EQ(t.root->gettotalsize(), 1550);

  // A cut item removed again stays itself and is handed over again.
  std::vector<ItemRef> again;
  // The path now leads to the cut item made above. Wrapping it a second time would break the
  // identity checked below, so the same item comes back.
  EXPECT_TRUE(TreeEdits::updateRemovingItemsByPaths(t.root, {"/scan/top.bin"}, again));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], cut[1]);
}

TEST(TreeRemoval, AVolumeRootIsFoundButNeverCut) {
  ScannedTree t([](ItemArena& arena) { return VolumeSystemItem::initWithPath(arena, "/", 10000, 5000); });
  std::vector<ItemRef> cut;
  EXPECT_FALSE(TreeEdits::updateRemovingItemsByPaths(t.root, {"/"}, cut));
  EXPECT_TRUE(cut.empty());
  // The refusal lies in making the cut item itself, so direct callers have to expect null as well.
  EXPECT_EQ(TreeEdits::createOrGetCutItem(t.root), nullptr);
  // Nodes below a volume root can be cut as usual, and the root path "/" adds no second slash to
  // their paths.
  EXPECT_TRUE(TreeEdits::updateRemovingItemsByPaths(t.root, {"/docs/a.txt"}, cut));
  EXPECT_EQ(cut.at(0)->fullPath(), "/docs/a.txt");
}

TEST(TreeCutItems, VisibleSizeFollowsTheDrawCoefficient) {
  ScannedTree t;
  // make records t.root as the parent but does not add the item to its children, so this file is
  // absent from the root's sum below.
  auto* file = FileSystemCutItem::make(t.arena, "f", t.root, 1001, 0, false, false);
  file->setdrawkoef(0.5);
  // 1001 × 0.5 = 500.5, truncated to whole bytes.
  EXPECT_EQ(file->gettotalsize(), 500);
  EXPECT_EQ(file->calctotalsize(), 500);

  auto* folder = static_cast<FolderSystemItem*>(TreeEdits::createOrGetCutItem(t.docs));
  // createOrGetCutItem only builds the item; putting it in the old node's place is left to the
  // caller.
  t.root->replaceChild(t.docs, folder);
  folder->setdrawkoef(0.5);
  EXPECT_EQ(folder->calctotalsize(), 300) << "half of 600";
  EXPECT_EQ(t.root->calctotalsize(), 300 + 500 + 50 + 1000) << "the parent counts the visible size";

  auto* package = static_cast<FolderSystemItem*>(TreeEdits::createOrGetCutItem(t.app));
  t.root->replaceChild(t.app, package);
  package->setdrawkoef(0.25);
  // 500 × 0.25 = 125. The package has no children to sum, so its size must have been carried over
  // to the cut item.
  EXPECT_EQ(package->calctotalsize(), 125) << "a package's contents come along";

  // Only cut items at full size take part in the biggest-files list.
  std::vector<FileSystemItem*> biggest;
  t.root->fillBiggestFilesArray(biggest);
  EXPECT_EQ(biggest.size(), 2u) << "top.bin and .hidden/h; the half-cut folder and package are left out";
  folder->setdrawkoef(1.0);
  package->setdrawkoef(1.0);
  biggest.clear();
  t.root->fillBiggestFilesArray(biggest);
  // With both back at full size the list holds a.txt, b.txt, n.txt, h, top.bin and App.app, the
  // package counting as one file.
  EXPECT_EQ(biggest.size(), 6u);
}

TEST(TreeCopies, ACopyGrowsInAFolderCreatedForItAndEndsAsAPlainNode) {
  ScannedTree source;
  ScannedTree destination("/dest");
  std::vector<ItemRef> added;
  // Each entry pairs a node of another tree with the name its copy gets, so the source keeps its
  // own name and place.
  const std::vector<CopiedFileItem> copies{{ItemRef(source.a), "a copy.txt"}, {ItemRef(source.docs), "docs 2"}};
  // Neither new nor deeper exists yet; both are created on the way before the copies go in.
  EXPECT_TRUE(TreeEdits::addFileItems(destination.root, copies, "/dest/new/deeper", added));
  ASSERT_EQ(added.size(), 2u);
  FolderSystemItem* deeper = static_cast<FolderSystemItem*>(FolderPathSearch::getItemByFilePath(destination.root, "/dest/new/deeper"));
  ASSERT_NE(deeper, nullptr);
  EXPECT_EQ(deeper->getTimeCode(), 1);
  EXPECT_EQ(childNames(deeper), (std::vector<std::string>{"a copy.txt", "docs 2"}));
  for (const ItemRef& copy : added) {
    EXPECT_TRUE(copy->isCutItem());
    // A copy starts invisible, the opposite of a removed item, so adding it does not change the
    // totals until the coefficient rises.
    EXPECT_EQ(copy->getdrawkoef(), 0.0);
    EXPECT_EQ(copy->gettotalsize(), 0);
    EXPECT_EQ(copy.tree(), destination.tree) << "copies live in the destination's tree";
  }
  // The children are copied at once, although the folder still shows a size of 0.
  EXPECT_EQ(childNames(static_cast<FolderSystemItem*>(added[1].get())),
            (std::vector<std::string>{"a.txt", "b.txt", "notes"}));

  for (const ItemRef& copy : added) {
    copy->setdrawkoef(1.0);
    // Swaps the cut item for a plain node in the same place. Pointers to the cut item no longer
    // lead to what the tree holds, so the checks below fetch the children again.
    ASSERT_TRUE(TreeEdits::replaceToSuperItem(copy.get()));
  }
  EXPECT_FALSE(deeper->childAtIndex(0)->isCutItem());
  EXPECT_EQ(deeper->childAtIndex(0)->storedSize(), 300);
  auto* docsCopy = static_cast<FolderSystemItem*>(deeper->childAtIndex(1));
  // Unlike the children of a removed folder, these must point to their new holder, so that walking
  // up from them stays inside the tree.
  EXPECT_EQ(docsCopy->childAtIndex(2)->getParent(), docsCopy) << "children re-parented";
  // The fixture's 2150 plus the file's 300 and the folder's 600; the two created folders add
  // nothing.
  EXPECT_EQ(destination.root->calctotalsize(), 2150 + 300 + 600);
  // The first call already put a plain node in its place, so a second one finds nothing to replace
  // and answers false.
  EXPECT_FALSE(TreeEdits::replaceToSuperItem(added[0].get())) << "its parent no longer holds it";
  EXPECT_FALSE(TreeEdits::replaceToSuperItem(destination.top)) << "not a cut item";

  EXPECT_FALSE(TreeEdits::addFileItems(destination.root, copies, "/elsewhere", added));
  EXPECT_FALSE(TreeEdits::addFileItems(destination.root, copies, "/dest/top.bin", added)) << "a file is no folder";
}

TEST(TreeCopies, ACopiedPackageKeepsItsSizeThroughRecomputation) {
  ScannedTree source;
  ScannedTree destination("/dest");
  std::vector<ItemRef> added;
  ASSERT_TRUE(TreeEdits::addFileItems(destination.root, {{ItemRef(source.app), "App.app"}}, "/dest/docs", added));
  added[0]->setdrawkoef(1.0);
  ASSERT_TRUE(TreeEdits::replaceToSuperItem(added[0].get()));
  destination.root->calctotalsize();
  // docs already holds a.txt, b.txt and notes, so the copy lands at index 3.
  FileSystemItem* copy = destination.docs->childAtIndex(3);
  EXPECT_EQ(copy->relativePathBytes(), "App.app");
  EXPECT_FALSE(copy->isCutItem());
  EXPECT_TRUE(copy->isPack());
  // The size survives both the change to a plain node and the recomputation, although no child
  // accounts for it.
  EXPECT_EQ(copy->gettotalsize(), 500);
  EXPECT_EQ(destination.root->gettotalsize(), 2150 + 500);

  // This way of copying needs no coefficient and no later replacement: the copy counts its full
  // 500 in the next recomputation.
  FileSystemItem* plainCopy = TreeEdits::addDuplicateToParent(source.app, destination.notes);
  destination.root->calctotalsize();
  EXPECT_EQ(plainCopy->gettotalsize(), 500);
}

TEST(TreeCopies, ASortedFolderTakesTheCopyAtItsPlace) {
  struct Case {
    int64_t size;
    const char* name;
    int index;
  };
  // The folder holds big 300, b 200, d 200 and small 100, the largest first. Equal sizes are
  // ordered by name, so a 200-byte "c" goes between b and d at index 2, while "a" goes before both
  // and "e" after both.
  const Case cases[] = {
      {400, "z", 0},
      {250, "x", 1},
      {200, "c", 2},
      {200, "a", 1},
      {200, "e", 3},
      {50, "y", 4},
  };
  for (const Case& c : cases) {
    ScannedTree source;
    ScannedTree destination("/dest");
    FolderSystemItem* sorted = destination.folder(destination.root, "sorted");
    destination.file(sorted, "big", 300);
    destination.file(sorted, "b", 200);
    destination.file(sorted, "d", 200);
    destination.file(sorted, "small", 100);
    // Sorting through this call is what makes later copies find their place. In the package test
    // docs happens to lie in falling order, 300, 200, 100, yet the 500-byte copy goes to its end
    // because docs was not sorted this way.
    sorted->sortChildrenBySize();
    FileSystemItem* original = source.file(source.root, c.name, c.size);
    std::vector<ItemRef> added;
    ASSERT_TRUE(TreeEdits::addFileItems(sorted, {{ItemRef(original), c.name}}, added));
    // The place follows the original's full size, not the size a new copy shows at coefficient 0.
    EXPECT_EQ(sorted->childAtIndex(c.index), added.at(0).get()) << c.size << " " << c.name;
  }
}

TEST(CollectedFlagsTest, TheTopmostListedItemCarriesTheFlag) {
  ScannedTree t;
  FileSystemItem* n = t.notes->childAtIndex(0);
  CollectedFlags::updateAddedItemsToCollection(t.root, {"/scan/docs/a.txt", "/scan/docs/notes/n.txt", "/scan/App.app"});
  EXPECT_TRUE(t.a->isCollected());
  EXPECT_TRUE(n->isCollected());
  EXPECT_TRUE(t.app->isCollected());
  // Flags do not travel upwards: items inside docs are listed, docs itself is not.
  EXPECT_FALSE(t.docs->isCollected());

  // Adding the folder takes over from the items inside it.
  CollectedFlags::updateAddedItemsToCollection(t.root, {"/scan/docs"});
  EXPECT_TRUE(t.docs->isCollected());
  EXPECT_FALSE(t.a->isCollected());
  EXPECT_FALSE(n->isCollected());
  // Its own flag is gone, but isTopCollected also looks at the folders above and finds docs.
  EXPECT_TRUE(n->isTopCollected());
  EXPECT_TRUE(t.app->isCollected()) << "outside the folder";

  CollectedFlags::updateRemovedItemsInCollection(t.root, {"/scan/docs", "/scan/App.app"});
  EXPECT_FALSE(t.docs->isCollected());
  EXPECT_FALSE(t.app->isCollected());
  EXPECT_FALSE(n->isTopCollected());

  // Removing a folder clears everything inside it, even flags set below it.
  t.a->setCollected(true);
  // Flags are set by hand here because adding docs and an item inside it would leave the flag on
  // docs alone.
  n->setCollected(true);
  CollectedFlags::updateRemovedItemsInCollection(t.root, {"/scan/docs"});
  EXPECT_FALSE(t.a->isCollected());
  EXPECT_FALSE(n->isCollected());
}

TEST(CollectedFlagsTest, APathSharingOnlyATextPrefixMatchesNothing) {
  ScannedTree t;
  FolderSystemItem* b = t.folder(t.docs, "b");
  FileSystemItem* inside = t.file(b, "c", 1);
  // "/scan/docs/bc" shares the text "/scan/docs/b" with the folder b, which
  // neither it nor anything in it can be.
  CollectedFlags::updateAddedItemsToCollection(t.root, {"/scan/docs/bc", "/scan/docs/bc/c"});
  EXPECT_FALSE(b->isCollected());
  EXPECT_FALSE(inside->isCollected());
  // An empty list is valid input and changes nothing.
  CollectedFlags::updateAddedItemsToCollection(t.root, {});
  CollectedFlags::updateAddedItemsToCollection(t.root, {"/scan/docs/b/c"});
  EXPECT_TRUE(inside->isCollected());
  CollectedFlags::updateRemovedItemsInCollection(t.root, {"/scan/docs/bc/c"});
  // Removal is as strict as adding: a path that only shares text with the folder's path must not
  // clear the flag inside it.
  EXPECT_TRUE(inside->isCollected());
}

// One folder with names that sort close together ("a" beside "a-b", "a.b",
// "ab"; bytes above 0x7f), more than a handful of them listed at once.
TEST(CollectedFlagsTest, ManyNamesInOneFolderMatchExactly) {
  ScannedTree t;
  FolderSystemItem* many = t.folder(t.docs, "many");
  FolderSystemItem* a = t.folder(many, "a");
  FileSystemItem* ax = t.file(a, "x", 1);
  FileSystemItem* axy = t.file(a, "x-y", 1);
  std::map<std::string, FileSystemItem*> items{{"a/x", ax}, {"a/x-y", axy}};
  // Space, "-" and "." sort before "/" as bytes, so "a-b" comes before "a/x" when whole paths are
  // compared, although the name "a" comes before "a-b". The bytes above 0x7f are negative where
  // char is signed. A search that mixes such orders would miss some of these names.
  for (const char* name : {"a-b", "a.b", "ab", "a0", "A", "b", "\xc3\xa9", "\xff", "z", "zz", "-", "a b"}) {
    items[name] = t.file(many, name, 1);
  }
  const QByteArray base = "/scan/docs/many/";
  const std::vector<std::string> listed{"a/x-y", "a-b", "ab", "A", "\xc3\xa9", "\xff", "zz", "-", "a b", "a.b"};
  // These three match no node: a missing child of a, a name that does not exist, and a path below
  // the file a-b. That last one must not disturb a-b, which is listed itself.
  QList<QByteArray> paths{base + "a/nothing", base + "abc", base + "a-b/x"};
  for (const std::string& name : listed) paths.append(base + QByteArray::fromStdString(name));

  CollectedFlags::updateAddedItemsToCollection(t.root, paths);
  for (const auto& [name, item] : items) {
    // Names left out of the list, such as a0, b, z and a/x, must stay unmarked although they sort
    // right beside listed ones.
    const bool isListed = std::find(listed.begin(), listed.end(), name) != listed.end();
    EXPECT_EQ(item->isCollected(), isListed) << name;
  }
  EXPECT_FALSE(many->isCollected());
  EXPECT_FALSE(a->isCollected());

  CollectedFlags::updateRemovedItemsInCollection(t.root, paths);
  for (const auto& [name, item] : items) EXPECT_FALSE(item->isCollected()) << name;
}

TEST(CollectedFlagsTest, PathsBelowAVolumeMountedAtTheRoot) {
  // The root's path is "/" itself, so the paths of its children start right after it, without a
  // second slash.
  ScannedTree t([](ItemArena& arena) { return VolumeSystemItem::initWithPath(arena, "/", 1 << 30, 1 << 20); });
  FileSystemItem* n = t.notes->childAtIndex(0);
  CollectedFlags::updateAddedItemsToCollection(t.root, {"/docs/notes/n.txt", "/top.bin", "/docs/notes/"});
  EXPECT_TRUE(n->isCollected());
  EXPECT_TRUE(t.top->isCollected());
  // This is stricter than FolderPathSearch, which accepts "/scan/docs/" for docs.
  EXPECT_FALSE(t.notes->isCollected()) << "a path with a trailing slash names no node";
  CollectedFlags::updateRemovedItemsInCollection(t.root, {"/docs"});
  EXPECT_FALSE(n->isCollected());
  EXPECT_TRUE(t.top->isCollected());
}

}  // namespace

TEST(TreeCopies, FoldersKeepTheirOwnBlocksThroughCutsCopiesAndRecomputation) {
  ScannedTree source;
  // Own size belongs to the folder itself and to no child, so each step below has to carry it
  // separately: 600 + 4096 + 8192 = 12 888.
  source.docs->addOwnSize(4096);
  source.notes->addOwnSize(8192);
  source.root->calctotalsize();
  const int64_t docsTotal = 600 + 4096 + 8192;
  ASSERT_EQ(source.docs->gettotalsize(), docsTotal);

  ScannedTree destination("/dest");
  std::vector<ItemRef> added;
  // The target path is the root itself, so the copy is added there and no folder is created.
  ASSERT_TRUE(TreeEdits::addFileItems(destination.root, {{ItemRef(source.docs), "docs 2"}}, "/dest", added));
  added[0]->setdrawkoef(1.0);
  EXPECT_EQ(added[0]->calctotalsize(), docsTotal) << "the growing copy";
  ASSERT_TRUE(TreeEdits::replaceToSuperItem(added[0].get()));
  EXPECT_EQ(destination.root->calctotalsize(), 2150 + docsTotal) << "the copy once it is a plain folder";

  auto* cut = static_cast<FolderSystemItem*>(TreeEdits::createOrGetCutItem(source.docs));
  source.root->replaceChild(source.docs, cut);
  cut->setdrawkoef(0.5);
  // The coefficient scales the folder's own blocks together with its contents: 12 888 / 2 = 6444.
  EXPECT_EQ(cut->calctotalsize(), docsTotal / 2);
  cut->setdrawkoef(1.0);
  source.root->removeChildAndRecalc(cut);
  EXPECT_EQ(source.root->gettotalsize(), 2150 - 600);
  // The second, full recomputation confirms that nothing of the 12 288 own bytes was left behind
  // in the root's total.
  EXPECT_EQ(source.root->calctotalsize(), 2150 - 600);
}
