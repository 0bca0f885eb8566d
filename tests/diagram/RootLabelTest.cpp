/*
 * Follows the root label through its stages as the text grows in a box of fixed size: full font
 * size, smaller font on one line, several lines, and finally cut text.
 */
#include <gtest/gtest.h>

#include "diagram/RootLabelLayout.h"

TEST(RootLabel, ShrinksThenWrapsThenEndsWithAnEllipsis) {
  const double box = 120.0;
  const RootLabelLayout fits("Music", box);
  EXPECT_EQ(fits.fontSize(), 18.0);
  EXPECT_EQ(fits.lines(), QStringList{"Music"});
  EXPECT_FALSE(fits.wraps());

  const RootLabelLayout shrinks("Application Support", box);
  EXPECT_LT(shrinks.fontSize(), 18.0);
  EXPECT_GE(shrinks.fontSize(), 9.0);
  EXPECT_EQ(shrinks.lines().size(), 1);
  EXPECT_LT(shrinks.size().width(), box - 2.0);

  // Wrapped text uses size 8, below the 9 that a shrunken single line keeps to, so the size alone
  // tells the two apart.
  const RootLabelLayout wraps("A folder with a rather long name that cannot fit on one line", box);
  EXPECT_EQ(wraps.fontSize(), 8.0);
  EXPECT_TRUE(wraps.wraps());
  EXPECT_GT(wraps.lines().size(), 1);
  EXPECT_FALSE(wraps.truncated());
  EXPECT_LE(wraps.size().height(), box);

  const QString endless = QString("word ").repeated(200);
  const RootLabelLayout truncated(endless, box);
  EXPECT_TRUE(truncated.truncated());
  EXPECT_LE(truncated.size().height(), box);
  EXPECT_TRUE(truncated.lines().last().endsWith(QChar(0x2026))) << truncated.lines().last().toStdString();
}
