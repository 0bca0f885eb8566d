/*
 * Checks the geometry of the thin scroll bars, first by pure calculation and then inside a live
 * scroll area, and the wrapping of a plain-text label.
 */
#include <gtest/gtest.h>

#include <QScrollArea>

#include "appstyle/CustomScroller.h"
#include "appstyle/MultilineWordWrapTextField.h"

namespace {

TEST(CustomScroller, KnobIsSixThickInTheMiddleAcross) {
  struct Case {
    QRectF slider;
    QRectF knob;
  };
  // The knob keeps the slider's place and length along the bar and is centred across it: a slider
  // 15 across leaves (15 - 6) / 2 = 4.5 before the knob.
  const Case cases[] = {
      {{0, 10, 15, 80}, {4.5, 10, 6, 80}},  // vertical
      {{10, 0, 80, 15}, {10, 4.5, 80, 6}},  // horizontal
      {{0, 0, 12, 12}, {0, 3, 12, 6}},  // a square counts as horizontal
      {{2, 40, 4, 100}, {0, 40, 6, 100}},  // narrower than the knob
  };
  for (const Case& c : cases) EXPECT_EQ(CustomScroller::knobRect(c.slider), c.knob) << c.slider.x();
}

TEST(CustomScroller, IsSixWideWhateverTheOrientation) {
  EXPECT_EQ(CustomScroller::scrollerWidth(), 6.0);
  EXPECT_TRUE(CustomScroller::isCompatibleWithOverlayScrollers());
  QScrollArea area;
  auto* vertical = new CustomScroller(Qt::Vertical);
  auto* horizontal = new CustomScroller(Qt::Horizontal);
  area.setVerticalScrollBar(vertical);
  area.setHorizontalScrollBar(horizontal);
  area.resize(200, 200);
  // Far larger than the area, so both bars have a range to move through; otherwise
  // setValue(maximum()) would leave the knob where it was.
  auto* content = new QWidget;
  content->resize(1000, 1000);
  area.setWidget(content);
  area.show();
  EXPECT_EQ(vertical->width(), 6);
  EXPECT_EQ(horizontal->height(), 6);
  // The knob follows the slider along the bar and stays 6 across.
  const QRectF before = vertical->currentKnobRect();
  vertical->setValue(vertical->maximum());
  const QRectF after = vertical->currentKnobRect();
  EXPECT_EQ(after.width(), 6);
  EXPECT_GT(after.top(), before.top());
}

TEST(MultilineWordWrapTextField, WrapsPlainTextAtWords) {
  // The angle brackets and the ampersand would matter if the text were read as markup.
  MultilineWordWrapTextField field(QStringLiteral("a<b>c R&D and some more words to wrap over lines"));
  EXPECT_TRUE(field.wordWrap());
  EXPECT_EQ(field.textFormat(), Qt::PlainText);
  EXPECT_GT(field.heightForWidth(60), field.heightForWidth(600));
}

}  // namespace
