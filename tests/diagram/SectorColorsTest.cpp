/*
 * Checks the colours of diagram sectors, from the static tables per ring and the hue per angle up
 * to the finished fill colour, and the flags that choose between them. An ordinary sector takes
 * its hue from the middle of its span and its saturation and brightness from its ring, while
 * flagged sectors take a fixed palette colour. The tables are shared by the whole process, so
 * tests that read them fill them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DiagramFixtures.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorPainter.h"
#include "diagram/Utilmod.h"

namespace {

// The tables as the diagram controller fills them when it is set up.
void fillTablesAsAtSetUp() {
  // Both calls take the lower bound first. Equal bounds make the brightness the same on every ring
  // from 1 outwards.
  SectorColors::FillSaturationLevels(0.9f, 1.0f);
  SectorColors::FillBrightnessLevels(1.0f, 1.0f);
}

}  // namespace

TEST(SectorColors, RingTablesRunInThirteenthsFromTheRootColour) {
  fillTablesAsAtSetUp();
  const QColor root = Utilmod::sharedUtil().cRootColor1();
  EXPECT_NEAR(SectorColors::saturationLevel(0), root.hsvSaturationF(), 1e-6);
  EXPECT_NEAR(SectorColors::brightnessLevel(0), root.valueF(), 1e-6);
  // Saturation starts at the upper bound on ring 1 and falls by a thirteenth of the range per
  // ring: ring 3 has 1.0 - 2 * 0.1 / 13 = 0.9846. Ring 0 is separate and keeps the root colour's
  // values.
  struct Case {
    int ring;
    float saturation;
  } cases[] = {{1, 1.0f}, {2, 0.9923f}, {3, 0.9846f}, {7, 0.9538f}, {13, 0.9077f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(SectorColors::saturationLevel(c.ring), c.saturation, 1e-4) << c.ring;
    EXPECT_FLOAT_EQ(SectorColors::brightnessLevel(c.ring), 1.0f) << c.ring;
  }
  // Brightness runs the other way, up from the lower bound: ring 13 gets 12 * 1.3 / 13 = 1.2.
  SectorColors::FillBrightnessLevels(0.0f, 1.3f);
  EXPECT_FLOAT_EQ(SectorColors::brightnessLevel(1), 0.0f);
  EXPECT_NEAR(SectorColors::brightnessLevel(13), 1.2f, 1e-5) << "the upper bound is never reached";
  fillTablesAsAtSetUp();
}

TEST(SectorColors, HueFollowsTheMidAngle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The hue is the middle angle plus 0.7, wrapped into one turn: 0.9 gives 1.6 and so 0.6, and 0.3
  // gives exactly one turn and so 0. Not a number ends as hue 0.
  struct Case {
    double mid;
    float hue;
  } cases[] = {
      {0.0, 0.7f},
      {0.05, 0.75f},
      {0.2999, 0.9999f},
      {0.3, 0.0f},
      {0.9, 0.6f},
      {1.0, 0.7f},
      // Off the turn (a tree that outgrew its total) and not a number.
      {1.25, 0.95f},
      {-0.1, 0.6f},
      {nan, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(SectorColors::hueForMidAngle(c.mid), c.hue, 1e-5) << c.mid;
}

TEST(SectorColors, FillByFlag) {
  fillTablesAsAtSetUp();
  const Utilmod& palette = Utilmod::sharedUtil();
  struct Case {
    SectorColorFlag flag;
    QColor color;
  } cases[] = {
      {SectorColorFlag::hidden, palette.cHiddenColor()},
      {SectorColorFlag::fileVault, palette.cHiddenColor()},
      {SectorColorFlag::collected, palette.cCollectedColor()},
      {SectorColorFlag::unscanned, palette.cOccupiedColor()},
      {SectorColorFlag::trash, palette.cTrashColor()},
      {SectorColorFlag::purgeable, palette.cPurgeableColor()},
  };
  for (const Case& c : cases) {
    const QColor fill = SectorColors::fillColor(c.flag, 0.1, 0.2, 2, 0.5f);
    // rgb() leaves out the alpha, which is checked separately because it comes from the last
    // argument and not from the palette.
    EXPECT_EQ(fill.rgb(), c.color.rgb()) << int(c.flag);
    EXPECT_NEAR(fill.alphaF(), 0.5, 0.01) << int(c.flag);
  }
  // Ordinary: the hue of the middle, the ring's saturation; the aggregate
  // of small items 0.9 of that saturation.
  const QColor ordinary = SectorColors::fillColor(SectorColorFlag::ordinary, 0.0, 0.1, 3, 1.0f);
  // The span 0 to 0.1 has its middle at 0.05, and 0.05 + 0.7 = 0.75.
  EXPECT_NEAR(ordinary.hsvHueF(), 0.75, 0.002);
  EXPECT_NEAR(ordinary.hsvSaturationF(), 0.9846, 0.003);
  const QColor small = SectorColors::fillColor(SectorColorFlag::smallItems, 0.0, 0.1, 3, 1.0f);
  EXPECT_NEAR(small.hsvSaturationF(), 0.9846 * 0.9, 0.003);
}

TEST(SectorColors, NoSpanEverGivesAnInvalidColour) {
  fillTablesAsAtSetUp();
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double start : {0.0, 0.99, 1.5, -3.0, nan}) {
    for (double span : {0.0, 1e-9, 1.0, inf, nan}) {
      // Rings -1 and 40 lie outside the 0 to 13 used elsewhere here, so the table lookup has to
      // cope with them as well as with the odd angles.
      for (int ring : {-1, 0, 1, 13, 40}) {
        const QColor fill = SectorColors::fillColor(SectorColorFlag::ordinary, start, span, ring, 1.0f);
        EXPECT_TRUE(fill.isValid()) << start << " " << span << " " << ring;
        EXPECT_TRUE(std::isfinite(fill.hsvHueF()) && std::isfinite(fill.valueF()));
      }
    }
  }
}

TEST(SectorColorFlags, FirstMatchWins) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root();
  FileSystemItem* plain = tree.file(root, "plain", 10);
  SpecialSystemItem* unscanned = tree.special(root, SpecialSystemItemType::unscanned, 10);
  SpecialSystemItem* inaccessible = tree.special(root, SpecialSystemItemType::inaccessible, 10);
  SpecialSystemItem* purgeable = tree.special(root, SpecialSystemItemType::purgeable, 10);
  using F = SectorColorFlag;
  struct Case {
    const char* what;
    const FileSystemItem* item;
    // The arguments come as collected, hidden, trash, but precedence runs collected, trash,
    // hidden. Keep the two orders apart when adding rows.
    bool collected, hidden, trash;
    F flag;
  } cases[] = {
      {"plain", plain, false, false, false, F::ordinary},
      {"collected beats trash", plain, true, false, true, F::collected},
      {"trash beats hidden", plain, false, true, true, F::trash},
      {"hidden", plain, false, true, false, F::hidden},
      {"inaccessible", inaccessible, false, false, false, F::hidden},
      {"purgeable", purgeable, false, false, false, F::purgeable},
      {"unscanned", unscanned, false, false, false, F::unscanned},
      {"collected pseudo-entry", unscanned, true, false, false, F::collected},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SectorPainter::colorFlagOf(c.item, c.collected, c.hidden, c.trash), c.flag) << c.what;
  }
  // An aggregate follows the same precedence but has no item type to look at, so without a flag it
  // ends as smallItems.
  EXPECT_EQ(SectorPainter::aggregateColorFlag(false, false, false), F::smallItems);
  EXPECT_EQ(SectorPainter::aggregateColorFlag(true, true, true), F::collected);
  EXPECT_EQ(SectorPainter::aggregateColorFlag(false, true, true), F::trash);
  EXPECT_EQ(SectorPainter::aggregateColorFlag(false, true, false), F::hidden);
  EXPECT_EQ(SectorPainter::specialColorFlagOf(purgeable), F::purgeable);
  EXPECT_EQ(SectorPainter::specialColorFlagOf(inaccessible), F::hidden);
}

TEST(SectorColors, OccupiedSpaceIsDrawnInSlicesOfAtMostThreePercent) {
  // The count is the span divided by 0.03 with the fraction dropped, and at least 5: 0.2 gives
  // 6.67 and so 6, while 0.01 and an empty span give 5.
  struct Case {
    double span;
    int slices;
  } cases[] = {{0.01, 5}, {0.15, 5}, {0.2, 6}, {0.5, 16}, {1.0, 33}, {0.0, 5}};
  for (const Case& c : cases) EXPECT_EQ(SectorPainter::occupiedSliceCount(c.span), c.slices) << c.span;
}
