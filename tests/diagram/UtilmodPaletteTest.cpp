/*
 * Pins the diagram's palette to fixed values and checks that Utilmod is one shared object whose
 * setters act on everyone who asks for it. Because a change lasts beyond the test that made it,
 * the second test puts back the flag and the colour it alters.
 */
#include <gtest/gtest.h>

#include "diagram/Utilmod.h"

namespace {

TEST(UtilmodPalette, ColoursAreTheDiagramsFixedHueSaturationAndBrightness) {
  const Utilmod& util = Utilmod::sharedUtil();
  struct Case {
    const char* name;
    QColor color;
    int hue;
    double saturation;
    double brightness;
  };
  const Case cases[] = {
      {"trash", util.cTrashColor(), 353, 0.22, 1.0},
      {"trash 2", util.cTrashColor2(), 353, 0.42, 1.0},
      {"collected", util.cCollectedColor(), 150, 0.30, 0.98},
      {"collected 2", util.cCollectedColor2(), 150, 0.50, 0.98},
      {"occupied", util.cOccupiedColor(), 196, 0.66, 1.0},
      {"hidden", util.cHiddenColor(), 210, 0.22, 1.0},
      {"hidden 2", util.cHiddenColor2(), 210, 0.42, 1.0},
      {"root 1", util.cRootColor1(), 228, 0.46, 0.53},
      {"root 2", util.cRootColor2(), 224, 0.42, 0.32},
      {"free 1", util.cFreeColor1(), 224, 0.40, 0.32},
      {"free 2", util.cFreeColor2(), 226, 0.41, 0.27},
      {"free line", util.cLineFreeColor(), 223, 0.42, 0.75},
      {"root line 1", util.cRootLineColor1(), 228, 0.41, 0.95},
      {"root line 2", util.cRootLineColor2(), 225, 0.38, 0.67},
      {"purgeable", util.cPurgeableColor(), 231, 0.33, 0.82},
  };
  for (const Case& c : cases) {
    // Qt gives the hue as a fraction of the turn, so it is scaled to degrees for comparison with
    // the table.
    EXPECT_NEAR(c.color.hsvHueF() * 360.0, c.hue, 0.01) << c.name;
    EXPECT_NEAR(c.color.hsvSaturationF(), c.saturation, 0.001) << c.name;
    EXPECT_NEAR(c.color.valueF(), c.brightness, 0.001) << c.name;
    EXPECT_FLOAT_EQ(c.color.alphaF(), 1.0f) << c.name;
  }
  // rgba() includes the alpha and qRgb sets it to 255, so this also checks that the line colour is
  // opaque.
  EXPECT_EQ(util.cLineColor().rgba(), qRgb(130, 135, 140));
}

TEST(UtilmodPalette, OneSharedObjectWithImagesAndDrawingFlags) {
  Utilmod& util = Utilmod::sharedUtil();
  EXPECT_EQ(&util, &Utilmod::sharedUtil());
  EXPECT_FALSE(util.mimgCiGlow().isNull());
  EXPECT_FALSE(util.pathArowImg().isNull());
  // These flags must still be off here, so a test that turns one on has to turn it off again.
  EXPECT_FALSE(util.isSelectedCellDrawing());
  EXPECT_FALSE(util.isCollectedItemDrawing());
  EXPECT_FALSE(util.isHiddOrTrashedDrawing());
  util.setCollectedItemDrawing(true);
  EXPECT_TRUE(util.isCollectedItemDrawing());
  EXPECT_FALSE(util.isSelectedCellDrawing());
  util.setCollectedItemDrawing(false);

  const QColor original = util.cTrashColor();
  util.setCTrashColor(Qt::red);
  EXPECT_EQ(Utilmod::sharedUtil().cTrashColor(), QColor(Qt::red));
  util.setCTrashColor(original);
  // Sizes are divided by 1000, not 1024: 9999 is 9.999 KB, which rounds to 10.00 and stays in KB.
  EXPECT_EQ(Utilmod::stringFromFileSizeShort1(9999), "10.00 KB");
}

}  // namespace
