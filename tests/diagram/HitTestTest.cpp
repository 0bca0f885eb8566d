/*
 * Checks which diagram object, ring level and start fraction a point resolves to. HitFixture hands
 * a RingGeometry, a DiagramRoot and a total to a new SectorHitTest for each query; at() turns a
 * radius and a fraction of the full turn into a point through that same geometry, and nameAt()
 * reduces the hit to a name. The tests build small trees whose sizes give round fractions, then
 * probe inside sectors and close to their edges. The start angle is static in RingGeometry, so the
 * test that turns it puts it back when it ends.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "ByteUnits.h"
#include "DiagramFixtures.h"
#include "diagram/DiagramRoot.h"
#include "diagram/SectorHitTest.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"

namespace {

// Hit-tests a root on a frame of R = 100 around (200, 200).
struct HitFixture {
  // The total is what a full turn stands for. It starts as the root's size, but a test may
  // overwrite it afterwards, because test() reads it anew on each call.
  explicit HitFixture(std::shared_ptr<VolumeFolderProtocol> shown, int rings, bool scanning = false)
      : root(std::move(shown)), scanningRoot(scanning) {
    geometry.setFrame(QPointF(200, 200), 100.0f);
    geometry.setSubLevels(rings);
    total = root->getTheSize();
  }
  SectorHitTest test() const { return SectorHitTest({geometry, total, root, scanningRoot}); }
  // What lies at fraction k, `radius` points from the centre.
  SectorHitTest::Hit at(double radius, double k) const { return test().getItemByPoint(geometry.pointAt(radius, k)); }
  // Gives "-" where nothing is hit and "?" for a hit without a tree item, so a failed comparison
  // tells the two apart.
  QString nameAt(double radius, double k) const {
    const SectorHitTest::Hit hit = at(radius, k);
    if (!hit.object) return QStringLiteral("-");
    if (hit.object.item()) return QString::fromUtf8(hit.object.item()->name());
    return QStringLiteral("?");
  }

  RingGeometry geometry;
  DiagramRoot root;
  bool scanningRoot;
  int64_t total = 0;
};

struct StartDirectionScope {
  // Done in the destructor so that 12 o'clock is the start again for later tests even when this
  // one ends early.
  ~StartDirectionScope() { RingGeometry::setStartAngle(std::numbers::pi / 2.0); }
};

}  // namespace

// The sizes add up to 1000: a takes 0 to 0.5, b 0.5 to 0.8 and c 0.8 to 1.0. In ring 2, a1 ends at
// 0.3 and a2 at 0.5. Past 0.5 that ring is empty because b and c are files, hence the "-" at
// radius 90 and 0.6.
TEST(HitTest, FindsTheSectorAtKnownAnglesAndRadii) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  FolderSystemItem* a = tree.folder(root, "a");
  tree.file(a, "a1", 300);
  tree.file(a, "a2", 200);
  tree.file(root, "b", 300);
  tree.file(root, "c", 200);
  TreeFixture::finish(root);
  HitFixture hits(ScannedFolderRoot::make(root), 2);  // ring 1 from 50 to 80, ring 2 to 100
  struct Case {
    double radius;
    double k;
    const char* name;
    // Level and start are compared only after a hit, so their values in the "-" rows have no
    // effect.
    int level;
    double start;
  } cases[] = {
      {65, 0.25, "a", 1, 0.0},
      {65, 0.6, "b", 1, 0.5},
      {65, 0.9, "c", 1, 0.8},
      {65, 0.001, "a", 1, 0.0},
      {65, 0.501, "b", 1, 0.5},
      {90, 0.1, "a1", 2, 0.0},
      {90, 0.35, "a2", 2, 0.3},
      {90, 0.6, "-", 2, 0.0},
      {20, 0.6, "data", 0, 0.0},
      {101, 0.25, "-", 0, 0.0},
  };
  for (const Case& c : cases) {
    const SectorHitTest::Hit hit = hits.at(c.radius, c.k);
    EXPECT_EQ(hits.nameAt(c.radius, c.k), c.name) << c.radius << " at " << c.k;
    if (hit.object) {
      EXPECT_EQ(hit.level, c.level) << c.name;
      EXPECT_NEAR(hit.start, c.start, 1e-9) << c.name;
    }
  }
  // Exactly at the start direction (12 o'clock) the fraction is 0.0; the
  // full turn itself lies past the last sector.
  EXPECT_EQ(hits.test().getItemByPoint(QPointF(200, 135)).object.item(), a);
  // Asked by ring and fraction, since a point at the full turn would come back as fraction 0.0.
  EXPECT_FALSE(hits.test().getItemBySublevel(1, 1.0).object);
  EXPECT_EQ(hits.test().getItemBySublevel(1, 0.0).object.item(), a);
}

TEST(HitTest, APointOnARingsOuterEdgeBelongsToThatRing) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root();
  FolderSystemItem* one = tree.folder(root, "one");
  FolderSystemItem* two = tree.folder(one, "two");
  tree.file(two, "three", 100);
  TreeFixture::finish(root);
  HitFixture hits(ScannedFolderRoot::make(root), 3);  // edges at 50, 70, 87, 100
  // Edges are the single-precision table values times R.
  const double edge1 = 100.0 * double(0.7f), edge2 = 100.0 * double(0.87f);
  // 0.7f widened to double is slightly less than 0.7, so a radius of exactly 70 would already find
  // "two". Each edge is probed on the edge itself and a hundredth of a point beyond.
  struct Case {
    double radius;
    const char* name;
  } cases[] = {{50.0, "scan"}, {50.01, "one"}, {edge1, "one"}, {edge1 + 0.01, "two"}, {edge2, "two"}, {edge2 + 0.01, "three"}, {100.0, "three"}, {100.01, "-"}};
  for (const Case& c : cases) {
    // At 3 o'clock, exactly `radius` from the centre.
    const SectorHitTest::Hit hit = hits.test().getItemByPoint(QPointF(200.0 + c.radius, 200.0));
    const QString name = hit.object ? QString::fromUtf8(hit.object.item()->name()) : QStringLiteral("-");
    EXPECT_EQ(name, c.name) << c.radius;
  }
}

TEST(HitTest, SmallItemsOfSortedAndUnsortedFolders) {
  TreeFixture tree;
  // Sorted: 600 and 300, then a hundred items of 1 (0.63 points each on
  // R = 100), drawn as one aggregate sector from 0.9 to 1.0.
  FolderSystemItem* sorted = tree.root("/sorted");
  tree.file(sorted, "big", 600);
  tree.file(sorted, "mid", 300);
  // With a total of 1000 each of these spans 0.001: s100 starts at 0.900, s105 at 0.905 and s199
  // at 0.999.
  for (int index = 0; index < 100; ++index) tree.file(sorted, "s" + std::to_string(100 + index), 1);
  tree.file(sorted, "empty", 0);
  TreeFixture::finish(sorted);
  HitFixture sortedHits(ScannedFolderRoot::make(sorted), 1);
  EXPECT_EQ(sortedHits.nameAt(80, 0.9055), "s105") << "the small item at that angle";
  EXPECT_EQ(sortedHits.nameAt(80, 0.9995), "s199");
  // The start is that of s105 itself, (600 + 300 + 5) / 1000, not the 0.9 where the aggregate
  // sector begins.
  EXPECT_NEAR(sortedHits.at(80, 0.9055).start, 0.905, 1e-9);

  TreeFixture other;
  FolderSystemItem* unsorted = other.root("/unsorted");
  other.file(unsorted, "big", 600);
  other.file(unsorted, "tiny", 1);
  other.file(unsorted, "empty", 0);
  other.file(unsorted, "rest", 399);
  // The files keep the order they were added in: big ends at 0.6, tiny at 0.601, and rest fills
  // the turn. The space of tiny stays reserved, so rest does not move up to 0.6.
  TreeFixture::finish(unsorted, false);
  HitFixture unsortedHits(ScannedFolderRoot::make(unsorted), 1);
  EXPECT_EQ(unsortedHits.nameAt(80, 0.6005), "-") << "the gap a too-small item leaves";
  EXPECT_EQ(unsortedHits.nameAt(80, 0.6012), "rest");
  EXPECT_EQ(unsortedHits.nameAt(80, 0.3), "big");

  // The steps include 0.601, exactly where the zero-size item of the unsorted folder lies between
  // its neighbours.
  for (int step = 0; step < 1000; ++step) {
    EXPECT_NE(sortedHits.nameAt(80, step / 1000.0), "empty");
    EXPECT_NE(unsortedHits.nameAt(80, step / 1000.0), "empty");
  }
}

TEST(HitTest, TurningTheDiagramMovesWhereASectorIsFound) {
  StartDirectionScope restore;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/scan", {{"first", 500}, {"second", 500}});
  HitFixture hits(ScannedFolderRoot::make(root), 1);
  const QPointF threeOClock(280, 200), sixOClock(200, 280), nineOClock(120, 200), twelve(200, 120);
  EXPECT_EQ(hits.test().getItemByPoint(threeOClock).object.item()->name(), "first");
  EXPECT_EQ(hits.test().getItemByPoint(nineOClock).object.item()->name(), "second");
  // The same HitFixture is used on, so the new angle must take effect without setting the geometry
  // up again. 6 o'clock is now a quarter turn from the start and 12 o'clock three quarters.
  RingGeometry::setStartAngle(0.0);  // the sector that started at 12 o'clock starts at 3
  EXPECT_EQ(hits.test().getItemByPoint(sixOClock).object.item()->name(), "first");
  EXPECT_EQ(hits.test().getItemByPoint(twelve).object.item()->name(), "second");
}

TEST(HitTest, RootsThatWereNotScanned) {
  auto volume = std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0);  // 40 % used
  HitFixture volumeHits(volume, 1);
  struct Case {
    double radius;
    double k;
    DiagramObject::Kind kind;
    // Free space reports the pointed fraction itself as its start, not the 0.4 where it begins;
    // occupied space reports 0.0.
    double start;
  } cases[] = {
      {80, 0.2, DiagramObject::Kind::occupiedSpace, 0.0},
      {80, 0.39, DiagramObject::Kind::occupiedSpace, 0.0},
      {80, 0.7, DiagramObject::Kind::freeSpace, 0.7},
      {80, 0.9, DiagramObject::Kind::freeSpace, 0.9},
      {30, 0.7, DiagramObject::Kind::sidebarEntry, 0.0},
      {100.5, 0.7, DiagramObject::Kind::none, 0.0},
  };
  for (const Case& c : cases) {
    const SectorHitTest::Hit hit = volumeHits.at(c.radius, c.k);
    EXPECT_EQ(hit.object.kind(), c.kind) << c.radius << " at " << c.k;
    EXPECT_NEAR(hit.start, c.start, 1e-6) << c.radius << " at " << c.k;
  }
  EXPECT_EQ(volumeHits.at(30, 0.7).object.entry(), volume.get());

  auto folder = std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0);
  HitFixture folderHits(folder, 1);
  // With zero for all its sizes the folder still shows occupied space this late in the turn, where
  // the volume above has free space.
  EXPECT_EQ(folderHits.at(80, 0.95).object.kind(), DiagramObject::Kind::occupiedSpace);
}

TEST(HitTest, TheUnscannedRestOfAVolumeBeingScanned) {
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(200 * GB, 100 * GB);  // 100 GB occupied
  tree.file(volume, "scanned", 40 * GB);
  TreeFixture::finish(volume, false);
  HitFixture hits(ScannedFolderRoot::make(volume), 1, true);
  // Fractions are to be shares of the 100 GB occupied, so the 40 GB file ends at 0.4 and the
  // unscanned rest begins there.
  hits.total = volume->getOccSize();
  const SectorHitTest::Hit rest = hits.at(80, 0.7);
  EXPECT_EQ(rest.object.kind(), DiagramObject::Kind::unscannedSpace);
  EXPECT_NEAR(rest.start, 0.4, 1e-9);
  EXPECT_EQ(hits.nameAt(80, 0.2), "scanned");
  EXPECT_EQ(hits.at(30, 0.7).object.item(), volume) << "the root disc";
}
