/*
 * Checks how many rings the diagram shows for a root, from none to seven, and how AnimController
 * lets that number grow slowly while a scan runs. The count is read after DiagramFixture has shown
 * a tree built by TreeFixture, or after the controller has been given an entry without a tree.
 * Time comes from a variable the test moves on, so no test has to wait.
 */
#include <gtest/gtest.h>

#include "ByteUnits.h"
#include "DiagramFixtures.h"
#include "diagram/AnimController.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"

namespace {

// A chain of folders `depth` deep, the deepest holding one file of `size`.
FolderSystemItem* chain(TreeFixture& tree, FolderSystemItem* parent, int depth, int64_t size) {
  // With depth 0 the file lands directly in parent. In general it lies depth + 1 levels below
  // parent, so a chain of 2 from the root needs three rings.
  FolderSystemItem* folder = parent;
  for (int level = 0; level < depth; ++level) folder = tree.folder(folder, "d" + std::to_string(level));
  tree.file(folder, "f", size);
  return folder;
}

}  // namespace

TEST(RingCount, FromTheVolumeLevelMaxima) {
  struct Case {
    const char* what;
    std::vector<int64_t> maxima;  // depth 0 (the root) to 13
    int rings;
  } cases[] = {
      {"two levels", {100 * GB, 60 * GB, 30 * GB}, 2},
      {"huge items down to depth 9 still show seven rings", {100 * GB, 90 * GB, 80 * GB, 70 * GB, 60 * GB, 50 * GB, 40 * GB, 30 * GB, 20 * GB, 10 * GB}, 7},
      {"deepest level too small", {100 * GB, 50 * GB, 40 * GB, GB / 1000}, 2},
      {"nothing below the root", {100 * GB}, 0},
  };
  for (const Case& c : cases) {
    DiagramFixture diagram;
    TreeFixture tree;
    VolumeSystemItem* volume = tree.volume(200 * GB, 100 * GB);
    tree.file(volume, "all", 100 * GB);
    TreeFixture::finish(volume);
    // The tree itself has one file, on ring 1, so counts such as 7 can come only from the maxima
    // raised here by hand. They are set before show, after which the rings are counted.
    volume->initSizesByLevels();
    for (size_t depth = 0; depth < c.maxima.size(); ++depth) volume->raiseMaxSizeAtLevel(int(depth), c.maxima[depth]);
    diagram.show(volume);
    EXPECT_EQ(diagram.rings(), c.rings) << c.what;
  }
}

TEST(RingCount, FromTheDepthOfTheTree) {
  struct Case {
    const char* what;
    int depth;  // folders above the big file
    int64_t big;  // its size
    int tinyDepth;  // a chain holding a tiny file
    int rings;
  } cases[] = {
      {"files only", 0, 1000, 0, 1},
      {"three rings", 2, 1000, 0, 3},
      {"a deep tiny file adds nothing", 1, 1000000, 6, 2},
      {"depth beyond the table", 10, 1000, 0, 7},
  };
  for (const Case& c : cases) {
    DiagramFixture diagram;
    TreeFixture tree;
    FolderSystemItem* root = tree.root();
    chain(tree, root, c.depth, c.big);
    // The tiny file lies eight levels down (the folder tiny, six more, the file) but is one byte
    // of 1000001, too small to be drawn, so its levels give no rings.
    if (c.tinyDepth > 0) chain(tree, tree.folder(root, "tiny"), c.tinyDepth, 1);
    TreeFixture::finish(root);
    diagram.show(root);
    EXPECT_EQ(diagram.rings(), c.rings) << c.what;
  }
}

TEST(RingCount, SmallItemsOfASortedFolderStillMakeTheirRing) {
  for (const bool sorted : {true, false}) {
    DiagramFixture diagram;
    TreeFixture tree;
    FolderSystemItem* root = tree.root();
    FolderSystemItem* folder = tree.folder(root, "many");
    for (int index = 0; index < 1000; ++index) tree.file(folder, "f" + std::to_string(index), 1);
    TreeFixture::finish(root, sorted);
    diagram.show(root);
    // Sorted, the small files are one aggregate sector on ring 2; unsorted,
    // each is too small to be drawn and ring 2 stays empty.
    EXPECT_EQ(diagram.rings(), sorted ? 2 : 1) << (sorted ? "sorted" : "unsorted");
  }
}

TEST(RingCount, RootsThatCannotShowRings) {
  DiagramFixture diagram;
  auto folderEntry = std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0);
  diagram.controller->setRoot(folderEntry);
  EXPECT_EQ(diagram.rings(), 1) << "folder not scanned";
  auto volumeEntry = std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 40 * GB, 0);
  diagram.controller->setRoot(volumeEntry);
  EXPECT_EQ(diagram.rings(), 1) << "volume not scanned";
  TreeFixture tree;
  FolderSystemItem* empty = tree.root();
  tree.file(empty, "zero", 0);
  TreeFixture::finish(empty);
  diagram.show(empty);
  EXPECT_FALSE(diagram.itemAt(1, 0.5));
  EXPECT_EQ(diagram.rings(), 0) << "empty folder";
  // Without rings the root disc takes half of the full radius.
  EXPECT_FLOAT_EQ(diagram.controller->geometry().radiusAt(0), 0.5f * diagram.controller->geometry().fullRadius());
}

TEST(RingGrowthLimiter, AddsAtMostOneRingPerSecond) {
  double now = 50.0;
  AnimController limiter([&now] { return now; });
  EXPECT_EQ(limiter.checkNewLevels(7), 7) << "off";
  EXPECT_EQ(limiter.checkNewLevels(20), 20) << "off, above 13";
  limiter.initAnimation();
  struct Step {
    double at;
    int wanted;
    int allowed;
  } steps[] = {
      {50.0, 7, 1},
      {50.9, 7, 1},
      {51.0, 7, 2},
      {51.5, 7, 2},
      {52.0, 7, 3},
      {52.1, 2, 2},
      {60.0, 7, 4},
      {60.2, 7, 4},
      {61.2, 3, 3},
  };
  // The drop to 2 at 52.1 is granted at once but does not lower the count reached, which is 3: at
  // 60.0 the answer is 4. The eight seconds between add one ring, not eight.
  for (const Step& step : steps) {
    now = step.at;
    EXPECT_EQ(limiter.checkNewLevels(step.wanted), step.allowed) << "at " << step.at;
  }
  // Twenty more seconds, more than needed to climb from there, show that growth ends at 13 while
  // the limiter is on.
  for (int second = 0; second < 20; ++second) {
    now += 1.0;
    limiter.checkNewLevels(20);
  }
  EXPECT_EQ(limiter.mLastCheckLevels(), 13);
  EXPECT_EQ(limiter.checkNewLevels(20), 13);
  limiter.stopAnimation();
  EXPECT_EQ(limiter.checkNewLevels(9), 9);
}

TEST(RingGrowthLimiter, HoldsBackTheRingsOfAVolumeWhileItsScanAnimates) {
  DiagramFixture diagram;
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(200 * GB, 100 * GB);
  FolderSystemItem* folder = volume;
  for (int level = 0; level < 4; ++level) folder = tree.folder(folder, "d");
  tree.file(folder, "f", 100 * GB);
  TreeFixture::finish(volume);
  diagram.treeController->processing = QByteArray("/");
  // The limiter is started before the volume is shown; otherwise the first count would already
  // give all the rings.
  diagram.controller->StartAnimation();
  diagram.show(volume);
  EXPECT_EQ(diagram.rings(), 1);
  diagram.now += 1.0;
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(volume);
  EXPECT_EQ(diagram.rings(), 2);
  diagram.now += 0.5;
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(volume);
  EXPECT_EQ(diagram.rings(), 2);
  diagram.controller->StopAnimation();
  // The file below four folders needs ring 5. With the limiter stopped, a fresh count returns the
  // full number without waiting.
  diagram.controller->initCountOfSublevels();
  EXPECT_EQ(diagram.rings(), 5);
}
