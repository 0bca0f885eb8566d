/*
 * Checks three small helpers: fonts made for a pixel size, the preparing of a painter for text,
 * and the test for the command modifier in a key event. The cases need no window, as they work on
 * font values, an image and hand-made events.
 */
#include "uikit/FontLookup.h"
#include "uikit/KeyDownModifiersFlagsChecker.h"
#include "uikit/QXFont.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

TEST(QXFont, SystemFontsAtAPixelSize) {
  QFont regular = QXFont::QXFontWithSize(13);
  // QFont holds whole pixel sizes, so the fractional 11.6 has to be rounded to 12 and not cut to
  // 11.
  QFont bold = QXFont::QXBoldFontWithSize(11.6);
  // The same family the design's text styles use, so labels and styled text match.
  EXPECT_EQ(regular.family(), FontLookup::systemFontFamily());
  EXPECT_EQ(regular.pixelSize(), 13);
  EXPECT_EQ(regular.weight(), QFont::Normal);
  EXPECT_EQ(bold.family(), FontLookup::systemFontFamily());
  EXPECT_EQ(bold.pixelSize(), 12);
  EXPECT_EQ(bold.weight(), QFont::Bold);
}

TEST(QXFont, TextDrawnAfterPreparingHasNoSubpixelSmoothing) {
  QImage canvas(10, 10, QImage::Format_ARGB32);
  QPainter painter(&canvas);
  QFont font = QXFont::QXBoldFontWithSize(12);
  // Starts from the default strategy, so the flag found afterwards can only come from the
  // preparing call, which must keep size and weight.
  font.setStyleStrategy(QFont::PreferDefault);
  painter.setFont(font);
  QXFont::prepareCurrentContextForTextDraw(painter);
  EXPECT_TRUE(painter.font().styleStrategy() & QFont::NoSubpixelAntialias);
  EXPECT_EQ(painter.font().pixelSize(), 12);
  EXPECT_EQ(painter.font().weight(), QFont::Bold);
}

TEST(KeyDownModifiersFlagsChecker, CommandIsTheControlKey) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    bool command;
  };
  // On macOS Qt reports the Command key as ControlModifier and the Control key as MetaModifier, so
  // Meta alone must not count.
  const Case cases[] = {
      {Qt::ControlModifier, true},
      {Qt::ControlModifier | Qt::ShiftModifier, true},
      {Qt::MetaModifier, false},
      {Qt::AltModifier | Qt::ShiftModifier, false},
      {Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Comma, c.modifiers);
    EXPECT_EQ(KeyDownModifiersFlagsChecker::isCommandModifierPresent(event), c.command) << c.modifiers.toInt();
  }
}
