/*
 * Checks the sizes, sectors and animations of the ring diagram against small trees with round byte
 * counts. A test builds a tree, finishes or grows its totals, shows it through the fixture and
 * then asks which item lies at a given ring and fraction of the turn. A sector starts where its
 * earlier siblings end, so expected fractions are byte sums divided by the bytes of a full turn.
 * Tests of a running scan set the path being processed before they show the root. The last tests
 * drive the animation object alone, with recorded frames and a counter of stops.
 */
#include <gtest/gtest.h>

#include "ByteUnits.h"
#include "DiagramFixtures.h"
#include "EventLoop.h"
#include "diagram/RDAnimation.h"
#include "diagram/SectorItem.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"

TEST(DiagramRoot, SettingTheSameRootAgainChangesNothingUnlessForced) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/scan", {{"a", 100}});
  diagram.show(root);
  // Taken after the first show, so that the later comparisons count only what the following
  // setRoot calls add.
  const int updates = diagram.treeController->collection->updates;
  FileSystemItem* a = TreeFixture::child(root, "a");
  EXPECT_EQ(diagram.itemAt(1, 0.99), a) << "a takes the whole turn";
  // The tree changes under a diagram already shown. The full turn was fixed at 100 bytes by the
  // first show, and finishing the root puts the larger b first, so b's 300 bytes cover the whole
  // turn.
  FileSystemItem* b = tree.file(root, "b", 300);
  TreeFixture::finish(root);
  // Sameness is judged by the folder and not by the holder object: a fresh holder of the same
  // folder neither refreshes the collection nor measures the turn anew.
  diagram.controller->setRoot(ScannedFolderRoot::make(root));  // another holder of the same folder
  EXPECT_EQ(diagram.itemAt(1, 0.99), b) << "the turn still stands for 100 bytes, all of them b's";
  EXPECT_EQ(diagram.treeController->collection->updates, updates);
  // The second argument forces the update. The turn becomes 400 bytes and b ends at 300 / 400 =
  // 0.75, which the probes at 0.7 and 0.8 straddle.
  diagram.controller->setRoot(ScannedFolderRoot::make(root), true, false);
  EXPECT_EQ(diagram.itemAt(1, 0.7), b);
  EXPECT_EQ(diagram.itemAt(1, 0.8), a) << "b (300) then a (100) on a turn of 400 bytes";
  EXPECT_EQ(diagram.treeController->collection->updates, updates + 1);
  EXPECT_EQ(diagram.treeController->pane->shownRoot, root) << "the right pane follows";
}

TEST(DiagramRoot, AVolumeBeingScannedStandsForItsOccupiedSize) {
  DiagramFixture diagram;
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(500 * GB, 300 * GB);  // 200 GB occupied
  tree.file(volume, "some", 50 * GB);
  TreeFixture::finish(volume);
  volume->setUseFreeSector(true);
  // Set before the show, because the volume counts as being scanned when its path is the one in
  // process. That choice decides whether a turn means occupied bytes or capacity.
  diagram.treeController->processing = QByteArray("/");
  diagram.show(volume);
  EXPECT_TRUE(diagram.controller->isSelectedScanningRoot());
  FileSystemItem* some = TreeFixture::child(volume, "some");
  // The file ends at 50 / 200 = 0.25 of the turn. Against the capacity it would end at 0.1 and
  // this probe would miss it.
  EXPECT_EQ(diagram.itemAt(1, 0.24), some) << "a turn of the 200 GB occupied";
  EXPECT_NE(diagram.itemAt(1, 0.26), some);
  EXPECT_TRUE(diagram.animLayer->pulseShown);
  // Occupied size less what the scan has found so far: 200 - 50 = 150 GB.
  EXPECT_EQ(diagram.controller->getUnscannedScanningVolumeSize(), 150 * GB);

  diagram.treeController->processing.reset();
  // With no scan in process the turn is the capacity, so the same file ends at 50 / 500 = 0.1.
  // Free space starts after the occupied bytes, at 200 / 500 = 0.4, although only 50 GB of them
  // have an item.
  diagram.controller->setRoot(ScannedFolderRoot::make(volume), true, true);
  EXPECT_FALSE(diagram.controller->isSelectedScanningRoot());
  EXPECT_EQ(diagram.itemAt(1, 0.09), some) << "the capacity, with the free-space sector";
  EXPECT_NE(diagram.itemAt(1, 0.11), some);
  EXPECT_NEAR(diagram.freeSectorStart(), 0.4, 1e-6);
  EXPECT_FALSE(diagram.animLayer->pulseShown);
}

TEST(DiagramRoot, UnmountingTheVolumeShownEmptiesTheDiagram) {
  DiagramFixture diagram;
  auto volume = std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0);
  diagram.controller->setRoot(volume);
  // Removal is matched by mount path, so another volume going away must leave the shown root
  // alone.
  diagram.controller->volumeWasRemoved("/media/other");
  EXPECT_EQ(diagram.controller->rootItem(), volume);
  diagram.controller->volumeWasRemoved("/media/disk");
  EXPECT_EQ(diagram.controller->rootItem(), nullptr);
  // With no root left, a hit test must still be callable and give an empty object.
  EXPECT_FALSE(diagram.controller->getItemByPoint(diagram.inRing(1, 0.5)).object);
}

TEST(DiagramRoot, TheRightPaneStartsAScanOfARootNotScanned) {
  DiagramFixture diagram;
  // A plain folder entry with no scanned tree behind it. The controller can show it, but a scan
  // has to be asked for before there are sectors.
  diagram.controller->setRoot(std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0));
  diagram.controller->rightPanelStartScanSelectedItem();
  ASSERT_EQ(diagram.treeController->scansAsked.size(), 1u);
  EXPECT_EQ(diagram.treeController->scansAsked[0], "/home/u/Music");
  // The pane and the collection hold their listener weakly, so they do not keep the controller
  // alive. The lock gives the controller here because the fixture still owns it.
  EXPECT_EQ(diagram.treeController->pane->listener.lock(), diagram.controller);
  EXPECT_EQ(diagram.treeController->collection->listener.lock(), diagram.controller);
  diagram.controller->switch2BiggestTable();
  EXPECT_EQ(diagram.treeController->pane->segment, 1);
}

TEST(ScanGrowth, TheFullTurnOnlyGrowsWhileTheShownTreeIsScanned) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"a", 100}}, false);
  diagram.treeController->processing = QByteArray("/data");
  diagram.show(root);
  FileSystemItem* a = TreeFixture::child(root, "a");
  EXPECT_EQ(diagram.itemAt(1, 0.99), a) << "a turn of 100 bytes";
  FileSystemItem* b = tree.file(root, "b", 300);
  // Adding the file does not raise the root's total by itself here, so the test does it, as a scan
  // would: 100 + 300 = 400. Now a ends at 100 / 400 = 0.25, between the two probes.
  root->growTotal(300);
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  EXPECT_EQ(diagram.itemAt(1, 0.24), a) << "a turn of 400 bytes";
  EXPECT_EQ(diagram.itemAt(1, 0.26), b);
  // The total drops to 50 bytes, but the turn must not follow it down. On a turn of 50 bytes a
  // would fill the circle and the probe at 0.26 would hit a.
  root->growTotal(-350);
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  EXPECT_EQ(diagram.itemAt(1, 0.26), b) << "still 400";
  // Both calls reach the browser, including the one that left the full turn as it was.
  EXPECT_EQ(diagram.treeController->pane->browser->scanUpdates, 2);

  // A tree that is not the one shown must have no effect. Were its 5000 bytes taken as the turn, a
  // and b together would end at 400 / 5000 = 0.08 and the probe would miss b.
  TreeFixture other;
  FolderSystemItem* elsewhere = other.rootWithFiles("/other", {{"x", 5000}});
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(elsewhere);
  EXPECT_EQ(diagram.itemAt(1, 0.26), b) << "another tree";
  EXPECT_EQ(diagram.treeController->pane->browser->scanUpdates, 2);
}

TEST(ScanGrowth, ThePointedSectorFollowsItsItemAsTheTreeGrows) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"first", 500}, {"second", 500}}, false);
  FileSystemItem* first = TreeFixture::child(root, "first");
  FileSystemItem* second = TreeFixture::child(root, "second");
  diagram.treeController->processing = QByteArray("/data");
  diagram.show(root);
  diagram.moveTo(1, 0.75);
  // A reference to the controller's own pointer, so the last check reads the record as the
  // controller has updated it and not an earlier snapshot.
  const std::shared_ptr<SectorItem>& pointed = diagram.controller->contextMenuContollerGetCurrentPointedSector();
  ASSERT_EQ(pointed->m_pItem().item(), second);
  EXPECT_DOUBLE_EQ(pointed->m_dSkAngle(), 0.5);
  // The first entry grows to 1000 bytes while the pointer is elsewhere.
  diagram.pointer.reset();
  // The replacement is a new item in the old one's place, still ahead of second. Its extra 500
  // bytes are added to the root in a separate step, giving the 1500 that the expected start
  // divides by.
  root->replaceChild(first, FileSystemItem::initWithPathSizeNoParent(tree.arena, "first", root, 1000, 0, false, false));
  root->growTotal(500);
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  diagram.paint();
  EXPECT_NEAR(pointed->m_dSkAngle(), 1000.0 / 1500.0, 1e-9);
}

TEST(ScanningAnimation, StartsStopsSuspendsAndResumes) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"a", 100}});
  diagram.treeController->processing = QByteArray("/data");
  diagram.show(root);
  diagram.controller->StartAnimation();
  EXPECT_TRUE(diagram.animLayer->pulsing);
  // Suspending remembers that the pulse was running, which is what lets the resume start it again.
  diagram.controller->SuspendAnimation();
  EXPECT_FALSE(diagram.animLayer->pulsing);
  diagram.controller->ResumeAnimation();
  EXPECT_TRUE(diagram.animLayer->pulsing);

  // Resuming while another root is shown does not restart the pulse.
  diagram.controller->SuspendAnimation();
  TreeFixture other;
  FolderSystemItem* elsewhere = other.rootWithFiles("/other", {{"x", 1}});
  diagram.show(elsewhere);
  // The counter catches a pulse that is started and stopped at once, which the pulsing flag alone
  // would not show.
  const int starts = diagram.animLayer->starts;
  diagram.controller->ResumeAnimation();
  EXPECT_FALSE(diagram.animLayer->pulsing);
  EXPECT_EQ(diagram.animLayer->starts, starts);

  diagram.controller->StopAnimation();
  EXPECT_FALSE(diagram.animLayer->pulsing);
  // The scanned root is shown again, so a foreign root can no longer be the reason why the resume
  // does nothing.
  diagram.show(root);
  diagram.controller->ResumeAnimation();
  EXPECT_FALSE(diagram.animLayer->pulsing) << "stopped, not suspended";
}

TEST(SectorRecords, FillingARecordFromAnItem) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  FolderSystemItem* a = tree.folder(root, "a");
  FolderSystemItem* b = tree.folder(a, "b");
  FileSystemItem* deep = tree.file(tree.folder(b, "c"), "deep", 100);
  tree.file(b, "late", 100);
  tree.file(root, "z", 200);
  // The order below /data stays c, late, z. The bytes are a 200 and z 200, so a full turn is 400,
  // and the path a, b, c, deep needs four rings.
  TreeFixture::finish(root, false);
  diagram.show(root);
  RadialController& controller = *diagram.controller;
  ASSERT_EQ(diagram.rings(), 4);

  SectorItem record;
  EXPECT_TRUE(controller.fillSectorItem(record, DiagramObject::forItem(deep)));
  EXPECT_EQ(record.m_nSubLevel(), 4);
  EXPECT_DOUBLE_EQ(record.m_dSkAngle(), 0.0);
  // The new file has no bytes, so no total needs refreshing. It comes after c and late in b and
  // starts at (100 + 100) / 400 = 0.5.
  EXPECT_TRUE(controller.fillSectorItem(record, DiagramObject::forItem(tree.file(b, "later", 0))));
  EXPECT_DOUBLE_EQ(record.m_dSkAngle(), 0.5) << "after c and late";
  EXPECT_EQ(record.m_nSubLevel(), 3);
  EXPECT_TRUE(controller.fillSectorItem(record, controller.getRootObject()));
  EXPECT_EQ(record.m_nSubLevel(), 0);

  TreeFixture other;
  FolderSystemItem* outside = other.root("/other");
  // The same record is reused on purpose: a failed fill must clear the item of the previous call
  // instead of leaving the root in it.
  EXPECT_FALSE(controller.fillSectorItem(record, DiagramObject::forItem(other.file(outside, "x", 1))));
  EXPECT_FALSE(record.m_pItem());
  EXPECT_EQ(record.m_nSubLevel(), 0);

  // Deeper than the rings shown: the outermost ring, its own start.
  FolderSystemItem* chain = b;
  // With a as the root, b is in ring 1, x1 in ring 2 and x7 in ring 8, so w would need ring 9. The
  // diagram stops at 7 rings and the level is capped there.
  for (int level = 1; level <= 7; ++level) chain = tree.folder(chain, "x" + std::to_string(level));
  FileSystemItem* deeper = tree.file(chain, "w", 100);
  TreeFixture::finish(root, false);
  diagram.show(a);
  ASSERT_EQ(diagram.rings(), 7);
  SectorItem shallow;
  EXPECT_TRUE(controller.fillSectorItem(shallow, DiagramObject::forItem(deeper)));
  EXPECT_EQ(shallow.m_nSubLevel(), 7);
  EXPECT_EQ(shallow.m_pItem().item(), deeper);
  // The start is computed along the real path, not the capped one: a holds 300 bytes and 200 of
  // them come before x1, while w is first in everything below it.
  EXPECT_NEAR(shallow.m_dSkAngle(), 200.0 / 300.0, 1e-9) << "after c and late";
}

TEST(SectorRecords, CopiesAreIndependent) {
  EXPECT_EQ(SectorItem::buildCopyOf(nullptr), nullptr);
  auto record = std::make_shared<SectorItem>();
  record->setM_pItem(DiagramObject::freeSpaceMarker());
  record->setM_nSubLevel(2);
  record->setM_dSkAngle(0.3);
  auto copy = SectorItem::buildCopyOf(record);
  copy->setM_nSubLevel(5);
  // Cleaning resets the item and the angle of the copy. The original keeps its marker and level,
  // so the two share no state.
  copy->cleanSector();
  EXPECT_EQ(record->m_nSubLevel(), 2);
  EXPECT_EQ(record->m_pItem().kind(), DiagramObject::Kind::freeSpace);
  EXPECT_FALSE(copy->m_pItem());
  EXPECT_EQ(copy->m_dSkAngle(), 0.0);
}

TEST(SectorRecords, AnchorOfTheHoverPanel) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"right", 500}, {"left", 500}}, false);
  FileSystemItem* right = TreeFixture::child(root, "right");
  FileSystemItem* left = TreeFixture::child(root, "left");
  diagram.show(root);
  const RingGeometry& geometry = diagram.controller->geometry();
  const QPointF center = geometry.center();
  // The root has no ring of its own, so its anchor is the rightmost point of the whole diagram.
  EXPECT_EQ(diagram.controller->getRightPointerOfItemSector(root), QPointF(center.x() + geometry.fullRadius(), center.y()));
  // The right half: the middle of its outer edge, at 3 o'clock.
  const QPointF rightAnchor = *diagram.controller->getRightPointerOfItemSector(right);
  EXPECT_NEAR(rightAnchor.x(), center.x() + geometry.radiusAt(1), 1e-3);
  EXPECT_NEAR(rightAnchor.y(), center.y(), 1e-3);
  // The left half: its edges at 6 and 12 o'clock, halfway through the ring.
  const QPointF leftAnchor = *diagram.controller->getRightPointerOfItemSector(left);
  // Only x is checked: both edges of the left half lie on the vertical line through the center, so
  // either one satisfies it.
  EXPECT_NEAR(leftAnchor.x(), center.x(), 1e-3);
  TreeFixture other;
  // An item of another tree has no sector and gives an empty result, so callers must test it
  // before using the point.
  EXPECT_FALSE(diagram.controller->getRightPointerOfItemSector(other.file(other.root(), "x", 1)));
}

TEST(DiagramAnimation, EndsWithAFrameAtOneAndOneStop) {
  QList<float> frames;
  int stops = 0;
  auto animation = RDAnimation::initWithDuration(
      1.0, RDAnimation::Curve::easeInOut, [&](float value) { frames << value; }, [&] { ++stops; });
  animation->startAnimation();
  // Progress is set by hand and no events run between these steps, so the one-second timer cannot
  // interfere. The curve is symmetric, hence 0.5 maps to itself.
  animation->setCurrentProgress(0.5f);
  EXPECT_NEAR(frames.last(), 0.5f, 1e-6) << "the middle of an ease in and out";
  animation->setCurrentProgress(0.25f);
  EXPECT_LT(frames.last(), 0.25f) << "slow at the start";
  // Stopping early still sends a frame at 1, so whatever is drawn ends in its final state. A
  // second stop does nothing, which keeps the stop call to one.
  animation->stopAnimation();
  EXPECT_EQ(frames.last(), 1.0f);
  EXPECT_EQ(stops, 1);
  animation->stopAnimation();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(animation->isAnimating());
}

TEST(DiagramAnimation, RunsOutByItself) {
  QList<float> frames;
  int stops = 0;
  auto animation = RDAnimation::initWithDuration(
      0.02, RDAnimation::Curve::linear, [&](float value) { frames << value; }, [&] { ++stops; });
  animation->startAnimation();
  ASSERT_TRUE(processEventsUntil([&] { return stops > 0; }));
  EXPECT_EQ(frames.last(), 1.0f);
  EXPECT_EQ(stops, 1);
  // Frame times depend on the machine, so only their order is checked: values may repeat but must
  // not go back.
  for (int index = 1; index < frames.size(); ++index) EXPECT_GE(frames[index], frames[index - 1]);
}

// The callback releases the animation while it is still inside its own method, so the object has
// to stay alive until that method returns. The run is ended by reaching progress 1, without an
// explicit stop, and a null frame callback is accepted.
TEST(DiagramAnimation, TheStopCallMayDropTheLastReference) {
  std::shared_ptr<RDAnimation> held;
  int stops = 0;
  held = RDAnimation::initWithDuration(1.0, RDAnimation::Curve::linear, nullptr, [&] {
    ++stops;
    held.reset();
  });
  held->startAnimation();
  held->setCurrentProgress(1.0f);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(held, nullptr);
}
