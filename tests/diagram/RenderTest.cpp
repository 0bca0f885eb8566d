/*
 * Draws the radial diagram off screen and checks single pixels against the colours that the
 * angles, rings and flags of the items call for. A test builds a tree with TreeFixture, shows it
 * through DiagramFixture, paints it to an image and samples points given as a ring and a fraction
 * of the turn from 0 to 1. Where pixels are too coarse, a recording paint engine keeps the texts
 * or filled paths handed to it. The DiagramView tests go through a RadialView instead, to see when
 * its rings are painted anew and how mouse events reach the controller.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "ByteUnits.h"
#include "DiagramFixtures.h"
#include "RecordingPaintDevice.h"
#include "diagram/RadialView.h"
#include "diagram/RootDiscPainter.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPainter.h"
#include "diagram/Utilmod.h"
#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"
#include "uikit/DrawnTextEngine.h"
#include "uikit/GlyphsAsWritten.h"

namespace {

QColor sample(const QImage& image, QPointF point) {
  return image.pixelColor(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

// Colours match when every channel is within a few steps (edges and the
// rounding of fractions aside, a sector is one flat colour).
::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 3) {
  // Alpha counts as well, so a pixel nobody painted cannot pass for an opaque colour of the same
  // channels. A tolerance of 0 asks for equal 8-bit channels.
  const bool close = std::abs(actual.red() - expected.red()) <= tolerance &&
                     std::abs(actual.green() - expected.green()) <= tolerance &&
                     std::abs(actual.blue() - expected.blue()) <= tolerance &&
                     std::abs(actual.alpha() - expected.alpha()) <= tolerance;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual.name(QColor::HexArgb).toStdString() << ", expected "
                                       << expected.name(QColor::HexArgb).toStdString();
}

// The first argument is the middle of the sector as a fraction of the turn, not the point sampled:
// a sector over [0.5, 0.8) has 0.65 wherever in it the pixel lies. Aggregate sectors are expected
// with a saturation factor of 0.9.
QColor ordinary(double mid, int ring, double saturationFactor = 1.0) {
  return SectorColors::computedColor(mid, ring, saturationFactor, 1.0f);
}

// The colour in the middle of slice `index` of occupied space drawn from
// `start` over `span`, with the hue scale and offset of the root.
QColor sliceColor(double start, double span, int index, double scale, double offset) {
  // Slices are about 0.03 of the turn wide, but there are at least five: a span of 0.4 gives 13
  // (0.4 / 0.03 is 13.3, cut off), a span of 0.1 gives 5 rather than 3.
  const int slices = std::max(5, static_cast<int>(span / 0.03));
  const double slice = span / slices;
  // The hue follows the middle of the slice as a share of the turn left after start. For start
  // 0.9, span 0.1 and index 2 that is 0.05 / 0.1 = 0.5, and with scale 0.8 and offset 0.3 the hue
  // is 0.7. A start of 1 would divide by zero, so the test for that case writes its hue down
  // directly.
  const double share = (index * slice + slice / 2.0) / (1.0 - start);
  return SectorColors::occupiedSliceColor(static_cast<float>(share * scale + offset), 1.0f);
}

}  // namespace

// The sizes add up to 1000, so plain covers [0, 0.5), picked [0.5, 0.75) and the Trash [0.75, 1);
// the cases sample the middle of each. A mark or the Trash replaces the hue that the angle would
// give, and the Trash colour reaches down to the file inside it on ring 2.
TEST(Render, SectorsAreFilledByTheirFlagsAndAngles) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  FolderSystemItem* plain = tree.folder(root, "plain");
  tree.file(plain, "inside", 500);
  tree.file(root, "picked", 250)->setCollected(true);
  FolderSystemItem* trash = tree.folder(root, ".Trash", true);
  tree.file(trash, "old", 250);
  // Left unsorted, the children keep the order they were created in. The collected file and the
  // Trash are equally large, so the expected angles do not hang on how a sort places equals.
  TreeFixture::finish(root, false);
  diagram.show(root);
  const QImage image = diagram.paint();
  const Utilmod& palette = Utilmod::sharedUtil();
  struct Case {
    const char* what;
    int ring;
    double k;
    QColor color;
  } cases[] = {
      {"plain folder, centred at 0.25", 1, 0.25, ordinary(0.25, 1)},
      {"its file on ring 2", 2, 0.25, ordinary(0.25, 2)},
      {"collected file", 1, 0.625, palette.cCollectedColor()},
      {"the Trash", 1, 0.875, palette.cTrashColor()},
      {"inside the Trash", 2, 0.875, palette.cTrashColor()},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(sample(image, diagram.inRing(c.ring, c.k)), c.color)) << c.what;
  // Nothing is drawn beyond the rings shown.
  EXPECT_EQ(sample(image, QPointF(2, 2)).alpha(), 0);
  EXPECT_EQ(sample(image, diagram.inRing(2, 0.625)).alpha(), 0) << "a file has no ring 2";
}

// Of 10000 bytes big takes [0, 0.6), mid [0.6, 0.9) and the hundred small files the last tenth.
// Each of those would cover a mere 0.001 of the turn, so they share one sector whose middle is
// 0.95.
TEST(Render, TheSmallRestOfASortedFolderIsOneAggregateSector) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  tree.file(root, "big", 6000);
  tree.file(root, "mid", 3000);
  for (int index = 0; index < 100; ++index) tree.file(root, "s" + std::to_string(index), 10);
  TreeFixture::finish(root);
  diagram.show(root);
  const QImage image = diagram.paint();
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.95)), ordinary(0.95, 1, 0.9)));
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.75)), ordinary(0.75, 1)));
}

// The unscanned entry is larger than each small file and still comes last, so the aggregate must
// stop at 0.9 instead of running on to the end of the turn.
TEST(Render, TheAggregateEndsWhereTheTrailingPseudoEntriesBegin) {
  DiagramFixture diagram;
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(1000, 0);
  tree.file(volume, "big", 500);
  tree.file(volume, "mid", 300);
  for (int index = 0; index < 100; ++index) tree.file(volume, "s" + std::to_string(index), 1);
  tree.file(volume, "empty", 0);
  tree.special(volume, SpecialSystemItemType::unscanned, 100);
  TreeFixture::finish(volume);
  diagram.show(volume);
  const QImage image = diagram.paint();
  // big [0, 0.5), mid [0.5, 0.8), the small rest [0.8, 0.9), then the
  // unscanned space [0.9, 1.0) in five slices.
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.65)), ordinary(0.65, 1)));
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.85)), ordinary(0.85, 1, 0.9)));
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.95)), sliceColor(0.9, 0.1, 2, 0.8, 0.3)));
}

TEST(Render, TheRootLabelIsDarkOverAMarkedRoot) {
  const QColor marked = RootDiscPainter::rootLabelColor(true, false, 1.0f);
  EXPECT_NEAR(marked.hsvHueF(), 0.625, 0.003);
  EXPECT_NEAR(marked.valueF(), 0.27, 0.005);
  EXPECT_EQ(RootDiscPainter::rootLabelColor(false, true, 0.5f), QColor::fromRgbF(0.75f, 0.8f, 0.85f, 0.5f));
  EXPECT_EQ(RootDiscPainter::rootLabelColor(false, false, 1.0f), QColor::fromRgbF(0.85f, 0.85f, 0.95f, 1.0f));
}

TEST(Render, RootDiscAndItsMarkedLook) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"a", 100}});
  diagram.show(root);
  const RingGeometry& geometry = diagram.controller->geometry();
  const QPointF center = geometry.center();
  const double r0 = geometry.radiusAt(0);
  // The disc is a vertical gradient, so two points at 0.85 of its radius, above and below the
  // centre, see nearly its end colours; the wider tolerance of 12 covers the part of the gradient
  // beyond them.
  const QPointF nearTop = center - QPointF(0, 0.85 * r0);
  const QPointF nearBottom = center + QPointF(0, 0.85 * r0);
  QImage image = diagram.paint();
  const Utilmod& palette = Utilmod::sharedUtil();
  EXPECT_TRUE(near(sample(image, nearTop), palette.cRootColor1(), 12));
  EXPECT_TRUE(near(sample(image, nearBottom), palette.cRootColor2(), 12));
  EXPECT_GT(sample(image, nearTop).valueF(), sample(image, nearBottom).valueF()) << "lighter at the top";
  // The rim band just outside the disc.
  EXPECT_NEAR(sample(image, center - QPointF(0, r0 + 1.5)).hsvHueF() * 360.0, 228, 4);

  root->setCollected(true);
  diagram.controller->setNeedsDisplayRadialViewandSelection();
  image = diagram.paint();
  EXPECT_TRUE(near(sample(image, nearTop), palette.cCollectedColor(), 12));
  EXPECT_NEAR(sample(image, center - QPointF(0, r0 + 1.5)).hsvHueF() * 360.0, 150, 4) << "a greener rim";
}

// The centre names the root as every other label does: a line break in the
// name (here U+0085, which fonts draw as a box) shows as a space, and each
// character is drawn as written.
TEST(Render, TheRootLabelShowsTheNameOnOneLineAsWritten) {
  DiagramFixture diagram;
  TreeFixture tree;
  // The two bytes c2 85 are U+0085 in UTF-8. The second escape ends because t is no hex digit; a
  // word starting with a to f would have to stand in a separate string literal.
  FolderSystemItem* root = tree.rootWithFiles("/data/one\xc2\x85two 2x2", {{"a", 100}});
  diagram.show(root);
  RecordingPaintDevice<DrawnTextEngine> device(static_cast<int>(diagram.side()), static_cast<int>(diagram.side()));
  {
    QPainter painter(&device);
    diagram.controller->DrawRadialSructure(painter, QRectF(0, 0, diagram.side(), diagram.side()));
  }
  std::vector<std::string> drawn;
  for (const DrawnTextEngine::Text& text : device.engine.texts) {
    drawn.push_back(text.text.toStdString());
    EXPECT_EQ(charactersNotAsWritten(text.text, text.font), "");
  }
  EXPECT_EQ(drawn, std::vector<std::string>{"one two 2x2"});
}

// Neither root has a tree, so the ring comes from the sizes in the entry alone: 40 of 100 GB used
// for the volume, and no sizes at all for the folder, whose ring is occupied space throughout.
TEST(Render, OccupiedAndFreeSpaceOfRootsNotScanned) {
  DiagramFixture diagram;
  diagram.controller->setRoot(std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0));
  QImage image = diagram.paint();
  // 40 % used: 13 slices of occupied space, then the free-space gradient.
  const double slice = 0.4 / 13;
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 6.5 * slice)), sliceColor(0.0, 0.4, 6, 0.8, 0.3)));
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 1.5 * slice)), sliceColor(0.0, 0.4, 1, 0.8, 0.3)));
  const QColor free = sample(image, diagram.inRing(1, 0.7));
  EXPECT_NEAR(free.hsvHueF() * 360.0, 225, 3);
  EXPECT_GT(free.valueF(), 0.26);
  EXPECT_LT(free.valueF(), 0.33);

  diagram.controller->setRoot(std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0));
  image = diagram.paint();
  // A whole ring of 33 slices whose hues run over the whole turn.
  const double whole = 1.0 / 33;
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 16.5 * whole)), sliceColor(0.0, 1.0, 16, 1.0, 0.0)));
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 30.5 * whole)), sliceColor(0.0, 1.0, 30, 1.0, 0.0)));
}

// The volume has 100 GB occupied, 40 of them scanned. While the scan runs the turn stands for all
// 100, so the file ends at 0.4 and the rest is drawn as unscanned; afterwards the scanned 40 GB
// are the whole.
TEST(Render, TheUnscannedRestOfAVolumeShowsOnlyDuringItsScan) {
  DiagramFixture diagram;
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(200 * GB, 100 * GB);
  tree.file(volume, "scanned", 40 * GB);
  TreeFixture::finish(volume);
  diagram.treeController->processing = QByteArray("/");
  diagram.show(volume);
  QImage image = diagram.paint();
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.2)), ordinary(0.2, 1)));
  // From 0.4 on: 20 slices of 0.03, the hues spread over what is left.
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.4 + 10.5 * 0.03)), sliceColor(0.4, 0.6, 10, 0.8, 0.3)));
  // The 2-point outline around the slices.
  const QPointF outline = diagram.controller->geometry().pointAt(diagram.controller->geometry().radiusAt(1) - 0.5, 0.7);
  EXPECT_TRUE(near(sample(image, outline), Utilmod::sharedUtil().cLineFreeColor(), 40));

  diagram.treeController->processing.reset();
  diagram.controller->setRoot(ScannedFolderRoot::make(volume), true, true);
  image = diagram.paint();
  // The same point as the unscanned slice above, 0.4 + 10.5 * 0.03 = 0.715, now belongs to the
  // file, whose middle is 0.5.
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.715)), ordinary(0.5, 1))) << "the file fills the turn";
}

// Inside d, f1 covers [0, 0.6) and f2 [0.6, 1), so on ring 2 the pointer at 0.3 is in the middle
// of f1, and 0.8 is the middle of f2.
TEST(Render, ThePointedSectorIsLighterAndOutlinedInWhite) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  FolderSystemItem* folder = tree.folder(root, "d");
  tree.file(folder, "f1", 600);
  tree.file(folder, "f2", 400);
  TreeFixture::finish(root);
  diagram.show(root);
  diagram.pointer = diagram.inRing(2, 0.3);
  diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, nullptr);
  QImage image = diagram.paint();
  {
    // The highlight is a layer of its own: it is painted over the finished rings, in this order,
    // or the rings would cover it.
    QPainter painter(&image);
    diagram.controller->DrawSelectionLayer(painter);
  }
  const QColor focus = sample(image, diagram.inRing(2, 0.3));
  EXPECT_TRUE(near(focus, SectorColors::hsb(0.0, SectorColors::saturationLevel(2) * 0.75, 1.0, 1.0)));
  const RingGeometry& geometry = diagram.controller->geometry();
  const QColor edge = sample(image, geometry.pointAt(geometry.radiusAt(2) + 1.0, 0.3));
  EXPECT_GT(edge.red(), 235);
  EXPECT_GT(edge.green(), 235);
  EXPECT_GT(edge.blue(), 235);
  EXPECT_TRUE(near(sample(image, diagram.inRing(2, 0.8)), ordinary(0.8, 2))) << "its neighbour is unchanged";

  // Pointing at the root disc fills it with the root colour.
  diagram.pointer = geometry.center() + QPointF(0, geometry.radiusAt(0) * 0.8);
  diagram.controller->OperateMouseMoveByPoint(*diagram.pointer, nullptr);
  image = diagram.paint();
  {
    QPainter painter(&image);
    diagram.controller->DrawSelectionLayer(painter);
  }
  EXPECT_TRUE(near(sample(image, *diagram.pointer), Utilmod::sharedUtil().cRootColor1()));
}

// The tiny file holds 1000 of 1000000 bytes and covers [0.999, 1), hence 0.9995 for its middle.
// Being too small for a sector does not keep it from being selected or outlined.
TEST(Render, SelectedSectorsGetAWhiteOutlineEvenWhenTooSmall) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"big", 999000}, {"tiny", 1000}}, false);
  FileSystemItem* big = TreeFixture::child(root, "big");
  FileSystemItem* tiny = TreeFixture::child(root, "tiny");
  diagram.show(root);
  diagram.controller->selectItems({big, tiny}, diagram.treeController->pane->browser.get());
  ASSERT_EQ(diagram.controller->selectedSectors().size(), 2u);
  ASSERT_FALSE(diagram.controller->CanDrawItem(tiny, 1));
  QImage image(static_cast<int>(diagram.side()), static_cast<int>(diagram.side()), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    EXPECT_TRUE(diagram.controller->DrawSelectedItem(painter));
  }
  const RingGeometry& geometry = diagram.controller->geometry();
  // The tiny sector's outline at the outer edge of ring 1, just before the
  // end of the turn.
  EXPECT_GT(sample(image, geometry.pointAt(geometry.radiusAt(1) - 0.3, 0.9995)).lightness(), 200);
  EXPECT_GT(sample(image, geometry.pointAt(geometry.radiusAt(1) - 0.3, 0.5)).lightness(), 200);
  EXPECT_EQ(sample(image, diagram.inRing(1, 0.5)).lightness(), 0) << "outlines only";
}

// The view keeps the painted rings and draws the pointer layer over them. ringPaintCount goes up
// only when the rings themselves are painted, so each grab below tells which kind of change makes
// them stale: a scan tick and a new size do, a pointer move does not.
TEST(DiagramView, PointerMovesRepaintOnlyOverTheCachedRings) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"a", 600}, {"b", 400}});
  RadialView view;
  // Every ring paint costs 1 ms, so that a slow machine never makes a scan
  // tick wait.
  qint64 now = 0;
  view.setClock([&] { return ++now; });
  diagram.attach(view);
  diagram.show(root);
  QImage shot = view.grab().toImage();
  EXPECT_EQ(view.ringPaintCount(), 1);
  EXPECT_TRUE(near(sample(shot, diagram.inRing(1, 0.3)), ordinary(0.3, 1)));

  diagram.controller->operateMouseMoveFromRadialView(diagram.inRing(1, 0.3));
  shot = view.grab().toImage();
  EXPECT_EQ(view.ringPaintCount(), 1) << "the pointer only repaints the overlay";
  EXPECT_FALSE(near(sample(shot, diagram.inRing(1, 0.3)), ordinary(0.3, 1))) << "the pointed sector is drawn over";

  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  view.grab();
  EXPECT_EQ(view.ringPaintCount(), 2) << "a scan tick";
  view.resize(300, 300);
  view.grab();
  EXPECT_EQ(view.ringPaintCount(), 3) << "a resize";
  EXPECT_FLOAT_EQ(diagram.controller->geometry().fullRadius(), 142.5f);

  RadialView empty;
  empty.resize(100, 100);
  EXPECT_FALSE(empty.grab().isNull()) << "no controller draws nothing";
  EXPECT_EQ(empty.ringPaintCount(), 0);
}

// The files a and b cover [0, 0.6) and [0.6, 1). Each event changes a state that later checks rely
// on: the move shows the panel, the press hides it, and it is shown again by hand so that the
// leave event has something to hide.
TEST(DiagramView, ForwardsThePointerToItsController) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"a", 600}, {"b", 400}});
  RadialView view;
  diagram.attach(view);
  diagram.show(root);
  diagram.pointer = diagram.inRing(1, 0.3);
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
  };
  send(QEvent::MouseMove, *diagram.pointer, Qt::NoButton);
  EXPECT_EQ(diagram.controller->contextMenuContollerGetCurrentPointedSector()->m_pItem().item()->name(), "a");
  EXPECT_TRUE(diagram.panel->shown);
  send(QEvent::MouseMove, diagram.inRing(1, 0.8), Qt::LeftButton);
  EXPECT_EQ(diagram.controller->contextMenuContollerGetCurrentPointedSector()->m_pItem().item()->name(), "a") << "a drag is no pointing";
  send(QEvent::MouseButtonPress, *diagram.pointer, Qt::LeftButton);
  EXPECT_FALSE(diagram.panel->shown);
  diagram.controller->ShowToolTipforItem(DiagramObject::forItem(root), QPointF(), 0.0f);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&view, &leave);
  EXPECT_FALSE(diagram.panel->shown);
  EXPECT_EQ(view.draggingSourceOperationMaskForLocal(true), Qt::MoveAction);
  EXPECT_EQ(view.draggingSourceOperationMaskForLocal(false), Qt::CopyAction);
  view.setDragRemovable(true);
  EXPECT_EQ(view.draggingSourceOperationMaskForLocal(false), Qt::CopyAction | Qt::MoveAction);
}

TEST(Render, EmptyTotalsAndSpansPastTheTurnStillDrawSoundColours) {
  DiagramFixture diagram;
  // A volume that reports no capacity has no ring, only its root disc.
  diagram.controller->setRoot(std::make_shared<VolumeItem>("/net/share", "share", 0, 0, 0));
  QImage image = diagram.paint();
  EXPECT_EQ(diagram.rings(), 0);
  EXPECT_EQ(sample(image, diagram.inRing(1, 0.5)).alpha(), 0);
  EXPECT_EQ(sample(image, diagram.controller->geometry().center() + QPointF(0, 30)).alpha(), 255);

  // Occupied space that starts at the end of the turn: its rainbow spreads
  // over its own span instead of dividing by nothing.
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    // A copy with one ring, because the controller's own geometry has none for this root; changing
    // the copy leaves the controller as it is.
    RingGeometry oneRing = diagram.controller->geometry();
    oneRing.setSubLevels(1);
    SectorPainter slices(painter, {oneRing, 100, 1.0f, false, nullptr});
    slices.DrawOccupiedSector(1, 1.0, 0.1, false);
    // A negative span draws nothing but still returns true, the answer for a ring that is shown.
    // Drawn backwards it would cover [0.1, 0.2), so the transparent pixel at 0.15 rules that out.
    EXPECT_TRUE(slices.DrawItemWithSubLevel(1, 0.2, -0.1, SectorColorFlag::ordinary)) << "skipped, ring shown";
  }
  RingGeometry oneRing = diagram.controller->geometry();
  oneRing.setSubLevels(1);
  const auto inRingOne = [&](double k) { return oneRing.pointAt((oneRing.radiusAt(0) + oneRing.radiusAt(1)) / 2, k); };
  EXPECT_TRUE(near(sample(image, inRingOne(0.05)), SectorColors::occupiedSliceColor(0.7f, 1.0f)));
  EXPECT_EQ(sample(image, inRingOne(0.15)).alpha(), 0);
}

namespace {

// A paint engine that keeps every filled path with its colour.
struct FillRecordingEngine : QPaintEngine {
  struct Fill {
    QPainterPath path;
    QColor color;
  };
  // AllFeatures keeps QPainter from emulating anything, so paths arrive in drawPath as curves in
  // the coordinates of the caller, not as flattened pieces or images.
  FillRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyBrush) brush = state.brush();
  }
  void drawPath(const QPainterPath& path) override {
    // A path that is only outlined comes without a brush and is left out, which keeps lines from
    // being counted as sectors.
    if (brush.style() != Qt::NoBrush) fills.push_back({path, brush.color()});
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return User; }
  QBrush brush;
  std::vector<Fill> fills;
};

}  // namespace

// Folders a and d hold 5000 bytes each. On ring 2 a1 covers [0, 0.4997), the three tiny files
// [0.4997, 0.5) and d1 [0.5, 1). Pixels could not show who owns a strip this narrow, so the
// recorded paths are asked.
TEST(Render, ARestNarrowerThanAPixelGoesWithTheSectorBeforeIt) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/data");
  FolderSystemItem* a = tree.folder(root, "a");
  tree.file(a, "a1", 4997);
  for (int index = 0; index < 3; ++index) tree.file(a, "tiny" + std::to_string(index), 1);
  FolderSystemItem* d = tree.folder(root, "d");
  tree.file(d, "d1", 5000);
  TreeFixture::finish(root);
  diagram.show(root);
  ASSERT_EQ(diagram.rings(), 2);
  const RingGeometry& geometry = diagram.controller->geometry();
  // The rest of a, 3 of 10000 bytes, is 0.36 of a pixel on ring 2.
  ASSERT_LT(geometry.outerArcLength(2, 0.0003), 1.0);

  const int side = static_cast<int>(diagram.side());
  RecordingPaintDevice<FillRecordingEngine> device(side, side);
  {
    QPainter painter(&device);
    diagram.controller->DrawRadialSructure(painter, QRectF(0, 0, diagram.side(), diagram.side()));
  }
  // The sector of a1 is widened to 0.5 when drawn but keeps the colour of its true middle, 0.4997
  // / 2 = 0.24985. The second colour is the one that a sector of the tiny files would have, and it
  // must not turn up.
  const QColor a1 = ordinary(0.24985, 2);
  const QColor rest = ordinary(0.49985, 2, 0.9);
  const QColor d1 = ordinary(0.75, 2);
  const auto fillsOf = [&](const QColor& color) {
    std::vector<QPainterPath> found;
    for (const FillRecordingEngine::Fill& fill : device.engine.fills) {
      if (near(fill.color, color, 0)) found.push_back(fill.path);
    }
    return found;
  };
  EXPECT_TRUE(fillsOf(rest).empty()) << "no sector of its own";
  const std::vector<QPainterPath> a1Fills = fillsOf(a1);
  const std::vector<QPainterPath> d1Fills = fillsOf(d1);
  ASSERT_EQ(a1Fills.size(), 1u);
  ASSERT_EQ(d1Fills.size(), 1u);
  const double middle = (geometry.radiusAt(1) + geometry.radiusAt(2)) / 2.0;
  // The two points lie on either side of the border at 0.5: 0.49985 is the middle of the rest and
  // 0.50010 already belongs to d1.
  EXPECT_TRUE(a1Fills[0].contains(geometry.pointAt(middle, 0.49985))) << "a1 reaches over the rest";
  EXPECT_FALSE(a1Fills[0].contains(geometry.pointAt(middle, 0.50010)));
  EXPECT_TRUE(d1Fills[0].contains(geometry.pointAt(middle, 0.50010))) << "d keeps its angle";
  EXPECT_FALSE(d1Fills[0].contains(geometry.pointAt(middle, 0.49985)));
  // The small items stay where they are for the pointer.
  EXPECT_EQ(diagram.controller->getItemByPoint(geometry.pointAt(middle, 0.49975)).object.item()->name(), "tiny0");
}

// Ring paints are timed with the clock of the view. After a costly one a scan tick only notes that
// a redraw is due, and the old rings stay on show; a change from another cause is drawn at once
// and clears the waiting redraw.
TEST(DiagramView, ScanTicksWaitAfterACostlyRingPaint) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/data", {{"a", 600}, {"b", 400}});
  RadialView view;
  qint64 now = 0;
  qint64 paintCost = 1;
  // Every reading of the clock while the rings paint moves it on by the cost.
  view.setClock([&] { return now += paintCost; });
  diagram.attach(view);
  diagram.show(root);
  view.grab();
  ASSERT_EQ(view.ringPaintCount(), 1);

  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  view.grab();
  EXPECT_EQ(view.ringPaintCount(), 2) << "a cheap paint: every tick redraws";

  // The new cost counts from the next ring paint on, so one is forced before the tick that is to
  // wait.
  paintCost = 50;
  view.setNeedsDisplay();
  view.grab();
  ASSERT_EQ(view.ringPaintCount(), 3);
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  view.grab();
  EXPECT_EQ(view.ringPaintCount(), 3) << "a costly paint: the tick waits, the old rings show";
  EXPECT_TRUE(view.isGrowthRedrawWaiting());
  now += 1000;
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  EXPECT_TRUE(view.isGrowthRedrawWaiting()) << "one wait at a time";

  view.setNeedsDisplay();
  EXPECT_FALSE(view.isGrowthRedrawWaiting()) << "any other change redraws at once";
  view.grab();
  EXPECT_EQ(view.ringPaintCount(), 4);
  // The last paint cost 50, three times that is 150, and 1000 is well beyond it.
  now += 1000;
  diagram.controller->UpdateRadialStructureDuringProcessByRoot(root);
  view.grab();
  EXPECT_EQ(view.ringPaintCount(), 5) << "after three times the cost has passed, at once";
}

// Clicking the root disc of a scanned volume shrinks its rings to the
// occupied share of the capacity and shows the free space beside them on
// ring 1, as the overview of a volume not scanned does; clicking again
// takes it away.
TEST(Render, TheFreeSpaceOfAScannedVolumeStandsBesideItsRings) {
  // The occupied part is 1000 - 600 = 400, all of it in data, so at first data fills the whole
  // turn, centred at 0.5. After the click the turn stands for 1000: data covers [0, 0.4), centred
  // at 0.2, and the free space [0.4, 1).
  DiagramFixture diagram;
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(1000, 600);
  FolderSystemItem* folder = tree.folder(volume, "data");
  tree.file(folder, "inside", 400);
  TreeFixture::finish(volume);
  diagram.show(volume);
  const Utilmod& palette = Utilmod::sharedUtil();
  const auto isFree = [&](const QColor& color) {
    const QColor top = palette.cFreeColor1();
    const QColor bottom = palette.cFreeColor2();
    // The free space is a gradient, so each channel may lie anywhere between its two end colours,
    // plus 3 for rounding. Either end may be the larger one, hence min and max.
    const auto within = [](int value, int a, int b) { return value >= std::min(a, b) - 3 && value <= std::max(a, b) + 3; };
    return color.alpha() > 0 && within(color.red(), top.red(), bottom.red()) &&
           within(color.green(), top.green(), bottom.green()) && within(color.blue(), top.blue(), bottom.blue());
  };

  QImage image = diagram.paint();
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.7)), ordinary(0.5, 1))) << "the folder fills the turn";

  // The change of the rings runs as an animation; frame(1.0f) takes it to its end, so that the
  // final angles are sampled and not some state on the way.
  ASSERT_TRUE(diagram.controller->LMouseDown(diagram.controller->geometry().center()));
  diagram.controller->LMouseClick(diagram.controller->geometry().center(), Qt::NoModifier);
  ASSERT_TRUE(diagram.controller->isRDAnimating());
  diagram.frame(1.0f);
  image = diagram.paint();
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.2)), ordinary(0.2, 1))) << "the folder takes 0.4 of the turn";
  EXPECT_TRUE(near(sample(image, diagram.inRing(2, 0.2)), ordinary(0.2, 2)));
  for (double k : {0.45, 0.7, 0.95}) {
    EXPECT_TRUE(isFree(sample(image, diagram.inRing(1, k)))) << "free space at " << k << ": "
                                                             << sample(image, diagram.inRing(1, k)).name().toStdString();
    EXPECT_EQ(sample(image, diagram.inRing(2, k)).alpha(), 0) << "nothing outside ring 1 at " << k;
  }
  // What is drawn there is what the pointer finds: the free space, which a
  // click leaves alone.
  const SectorHitTest::Hit hit = diagram.controller->getItemByPoint(diagram.inRing(1, 0.7));
  EXPECT_EQ(hit.object.kind(), DiagramObject::Kind::freeSpace);
  EXPECT_EQ(diagram.controller->getItemByPoint(diagram.inRing(1, 0.2)).object.item(), folder);
  EXPECT_FALSE(diagram.controller->LMouseClick(diagram.inRing(1, 0.7), Qt::NoModifier));
  EXPECT_FALSE(diagram.controller->isRDAnimating());

  diagram.controller->LMouseClick(diagram.controller->geometry().center(), Qt::NoModifier);
  diagram.frame(1.0f);
  image = diagram.paint();
  EXPECT_TRUE(near(sample(image, diagram.inRing(1, 0.7)), ordinary(0.5, 1))) << "the folder fills the turn again";
  EXPECT_NE(diagram.controller->getItemByPoint(diagram.inRing(1, 0.7)).object.kind(), DiagramObject::Kind::freeSpace);
}

// Blocks the file system keeps back for root are neither data nor space the
// user may fill: the free sector is the available space, as the badge says,
// and the turn stands for the occupied and the available space together.
TEST(Render, TheFreeSectorIsTheAvailableSpaceWithoutTheBlocksKeptForRoot) {
  // 100 GB, 60 GB free of which 25 GB kept for root: 40 GB used, 35 GB
  // available, so the used share of the turn is 40 / 75.
  const double used = 40.0 / 75.0;
  const auto isFreeColour = [](const QColor& color) {
    const QColor top = Utilmod::sharedUtil().cFreeColor1();
    const QColor bottom = Utilmod::sharedUtil().cFreeColor2();
    const auto within = [](int value, int a, int b) { return value >= std::min(a, b) - 3 && value <= std::max(a, b) + 3; };
    return color.alpha() > 0 && within(color.red(), top.red(), bottom.red()) &&
           within(color.green(), top.green(), bottom.green()) && within(color.blue(), top.blue(), bottom.blue());
  };
  DiagramFixture diagram;
  TreeFixture tree;
  VolumeSystemItem* volume = tree.volume(100 * GB, 60 * GB);
  volume->setVolAvailableSize(35 * GB);
  FolderSystemItem* folder = tree.folder(volume, "data");
  tree.file(folder, "inside", 40 * GB);
  TreeFixture::finish(volume);
  diagram.show(volume);
  ASSERT_TRUE(diagram.controller->LMouseDown(diagram.controller->geometry().center()));
  diagram.controller->LMouseClick(diagram.controller->geometry().center(), Qt::NoModifier);
  ASSERT_TRUE(diagram.controller->isRDAnimating());
  diagram.frame(1.0f);

  auto notScanned = std::make_shared<VolumeItem>("/media/disk", "disk", 100 * GB, 60 * GB, 0);
  notScanned->setAvailableSize(35 * GB);
  // The first pass looks at the scanned volume as the click left it; the second puts the unscanned
  // entry with the same numbers in its place, and both must give the same free sector and the same
  // hits.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "a scanned volume" : "a volume not scanned");
    if (pass == 1) diagram.controller->setRoot(notScanned);
    const QImage image = diagram.paint();
    // With the kept blocks in the turn the used share would end at 0.4, and this point at about
    // 0.513 would lie beyond it.
    EXPECT_FALSE(isFreeColour(sample(image, diagram.inRing(1, used - 0.02)))) << "used up to 40 / 75 of the turn";
    for (double k : {used + 0.02, 0.8, 0.98}) {
      EXPECT_TRUE(isFreeColour(sample(image, diagram.inRing(1, k)))) << k;
      EXPECT_EQ(diagram.controller->getItemByPoint(diagram.inRing(1, k)).object.kind(), DiagramObject::Kind::freeSpace)
          << k;
    }
    EXPECT_NE(diagram.controller->getItemByPoint(diagram.inRing(1, used - 0.02)).object.kind(),
              DiagramObject::Kind::freeSpace);
    // No size is passed with the marker, so the panel shows the one of the current root: 35 GB
    // available, not 60 GB free.
    diagram.controller->ShowToolTipforItem(DiagramObject::freeSpaceMarker(), QPointF(), 0.0f);
    EXPECT_EQ(diagram.panel->caption, "Free:");
    EXPECT_EQ(diagram.panel->size, "35.0 GB");
  }
}
