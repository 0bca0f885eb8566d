/*
 * Checks how the background views paint, mostly by rendering them to an image and reading single
 * pixels, and checks their shapes through the paths they report. Pixels are picked on either side
 * of a boundary, so a shift of the geometry shows up as a wrong colour. The blur tests share a
 * window with a sharp black and white edge at x = 100 and a view laid across it; they set the
 * radius or tint first and render afterwards.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "WidgetTestSupport.h"
#include "uikit/AdaptiveBlendViewControllerContainer.h"
#include "uikit/BorderedView.h"
#include "uikit/ColoredView.h"
#include "uikit/GaussianBlur.h"
#include "uikit/IsMouseOver.h"
#include "uikit/ZVBluredView.h"

namespace {

TEST(ColoredView, TheDrawnRectangleLiesInsideTheBoundsByHalfTheBorderWidth) {
  struct Case {
    double borderWidth;
    QRectF expected;
  };
  // Half the width goes from each side: width 5 moves the origin to 2.5 and leaves 100 - 5 = 95 by
  // 40 - 5 = 35.
  for (const Case& each : std::vector<Case>{{0, QRectF(0, 0, 100, 40)}, {2, QRectF(1, 1, 98, 38)}, {5, QRectF(2.5, 2.5, 95, 35)}}) {
    ColoredView view;
    view.resize(100, 40);
    view.setBorderWidth(each.borderWidth);
    EXPECT_EQ(view.drawingPath().boundingRect(), each.expected) << each.borderWidth;
    // Without a border there is no stroke to measure.
    if (each.borderWidth == 0) continue;
    QPainterPathStroker stroker;
    stroker.setWidth(each.borderWidth);
    stroker.setJoinStyle(Qt::MiterJoin);
    // A stroke reaches half its width outward: for width 2 the path starts at 1 and the stroke at
    // 0, just on the bounds.
    EXPECT_TRUE(QRectF(view.rect()).contains(stroker.createStroke(view.drawingPath()).boundingRect()))
        << "the stroke stays inside the bounds";
  }
}

TEST(ColoredView, OnlyARadiusAboveZeroRoundsTheCorners) {
  for (const auto& [radius, rounded] : std::vector<std::pair<double, bool>>{{0, false}, {0.01, true}, {8, true}}) {
    ColoredView view;
    view.resize(60, 30);
    view.setCornerRadius(radius);
    // Even radius 0.01 leaves this point out: it is about 0.0127 from the arc's centre at (0.01,
    // 0.01).
    EXPECT_EQ(view.drawingPath().contains(QPointF(0.001, 0.001)), !rounded) << radius;
  }
}

TEST(ColoredView, DrawsOnlyTheColoursItHas) {
  ColoredView view;
  view.resize(20, 20);
  EXPECT_EQ(rendered(view).pixelColor(10, 10).alpha(), 0) << "no colour, nothing drawn";

  view.setBackgroundColor(QColor(Qt::red));
  EXPECT_EQ(rendered(view).pixelColor(0, 0), QColor(Qt::red)) << "width 0 fills exactly the bounds";
  EXPECT_EQ(rendered(view).pixelColor(19, 19), QColor(Qt::red));

  view.setBackgroundColor(std::nullopt);
  view.setBorderColor(QColor(Qt::blue));
  view.setBorderWidth(2);
  const QImage bordered = rendered(view);
  // A border of width 2 covers columns 0 and 1, so column 0 is blue and the middle stays clear.
  EXPECT_EQ(bordered.pixelColor(0, 10), QColor(Qt::blue));
  EXPECT_EQ(bordered.pixelColor(10, 10).alpha(), 0) << "a border alone fills nothing";
}

TEST(BorderedView, BackgroundCoversTheBoundsAndTheInnerShapeIsInsetByHalfTheBorder) {
  BorderedView view;
  view.resize(80, 50);
  view.setBorderWidth(4);
  view.setCornerRadius(10);
  EXPECT_EQ(view.innerPath().boundingRect(), QRectF(2, 2, 76, 46));
  // The point is half a pixel inside the inset rectangle's corner, so a square corner would
  // contain it.
  EXPECT_FALSE(view.innerPath().contains(QPointF(2.5, 2.5))) << "rounded corners";

  view.setBackgroundColor(QColor(Qt::green));
  view.setFillColor(QColor(Qt::yellow));
  const QImage image = rendered(view);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green)) << "the corner outside the rounded shape";
  EXPECT_EQ(image.pixelColor(40, 25), QColor(Qt::yellow));
}

TEST(DrawBorderWithWidth, StrokesALineThatLiesInsideTheBounds) {
  QWidget view;
  view.resize(30, 20);
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  IsMouseOver::drawBorderWithWidth(painter, view, 2, Qt::black);
  // Painting must be finished before the pixels are read.
  painter.end();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black));
  // Width 2 takes columns 0 and 1; column 2 is the first one left clear.
  EXPECT_EQ(image.pixelColor(2, 10).alpha(), 0);
}

// A window whose left half is black and right half white, with a blurred
// view over the middle.
struct BlurFixture : ::testing::Test {
  ShownWindow window{QSize(200, 100)};
  ZVBluredView* blurred = nullptr;

  void SetUp() override {
    auto* left = new ColoredView(window.get());
    left->setGeometry(0, 0, 100, 100);
    left->setBackgroundColor(QColor(Qt::black));
    auto* right = new ColoredView(window.get());
    right->setGeometry(100, 0, 100, 100);
    right->setBackgroundColor(QColor(Qt::white));
    left->show();
    right->show();
    // Siblings stack in creation order, so the view made last lies above both halves. It covers x
    // from 50 to 149, with the edge in its middle.
    blurred = new ZVBluredView(window.get());
    blurred->setGeometry(50, 0, 100, 100);
    // The view's own default tint is not clear and would colour the backdrop.
    blurred->setColor(Qt::transparent);
    blurred->show();
  }

  // Renders anew on each call, so changes made since the last one count; x is in window
  // coordinates.
  QColor seenAt(int x) { return rendered(*window).pixelColor(x, 50); }
};

TEST_F(BlurFixture, TheViewShowsWhatLiesBehindItBlurred) {
  blurred->setBlurRadius(0);
  EXPECT_EQ(seenAt(99), QColor(Qt::black)) << "radius 0 shows the backdrop as it is";
  EXPECT_EQ(seenAt(100), QColor(Qt::white));

  blurred->setBlurRadius(6);
  EXPECT_EQ(blurred->blurFilterRadius(), 6.0);
  // Column 100 is the first white one, so a blur mixes black into it.
  const QColor edge = seenAt(100);
  EXPECT_GT(edge.red(), 40);
  EXPECT_LT(edge.red(), 215) << "the sharp edge is smeared";
  EXPECT_EQ(seenAt(60), QColor(Qt::black)) << "far from the edge the colour stays";
  EXPECT_EQ(seenAt(20), QColor(Qt::black)) << "outside the view nothing is blurred";
}

TEST_F(BlurFixture, WidgetsAboveTheViewAndItsChildrenAreNotPartOfTheBackdrop) {
  blurred->setBlurRadius(0);
  auto* child = new ColoredView(blurred);
  child->setGeometry(0, 0, 10, 10);
  child->setBackgroundColor(QColor(Qt::red));
  child->show();
  // Created after the blurred view and therefore stacked above it, at x 140 to 149 and y 90 to 99.
  auto* above = new ColoredView(window.get());
  above->setGeometry(140, 90, 10, 10);
  above->setBackgroundColor(QColor(Qt::red));
  above->show();
  const QImage image = rendered(*window);
  EXPECT_EQ(image.pixelColor(70, 50), QColor(Qt::black)) << "the child did not leak into the backdrop";
  EXPECT_EQ(image.pixelColor(140, 50), QColor(Qt::white));
  // The child's origin is the view's, so it covers x 50 to 59 of the window.
  EXPECT_EQ(image.pixelColor(55, 5), QColor(Qt::red)) << "the child itself is drawn over the view";
}

TEST_F(BlurFixture, TheTintIsLaidOverTheBackdrop) {
  blurred->setBlurRadius(0);
  blurred->setColor(QColor(255, 0, 0, 128));
  // The backdrop is black here, so a tint of alpha 128 gives a red of about 128 and no green.
  const QColor tinted = seenAt(60);
  EXPECT_GT(tinted.red(), 100);
  EXPECT_EQ(tinted.green(), 0);
  // A new view is needed to see the defaults, since the fixture has changed its own.
  const ZVBluredView fresh;
  EXPECT_EQ(fresh.color(), QColor::fromRgbF(117 / 255.0f, 138 / 255.0f, 190 / 255.0f, 0.17f));
  EXPECT_EQ(fresh.blurRadius(), 1.0);
}

TEST_F(BlurFixture, TheAdaptiveBlendShowsItsBlurAndNeverTheColourForOlderSystems) {
  // Leaves the blend as the only blurred view over the edge.
  blurred->hide();
  auto* blend = new AdaptiveBlendViewControllerContainer(window.get());
  blend->setGeometry(50, 0, 100, 100);
  blend->show();
  // Children are listed bottom first, so the blur must lie beneath any others. value(0) gives null
  // for an empty list instead of reading past its end.
  ASSERT_EQ(blend->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0), blend->bluredView());
  EXPECT_TRUE(blend->bluredView()->isVisible());
  EXPECT_EQ(blend->oldOSBackgroundColor().alpha(), 0) << "clear until set";
  blend->bluredView()->setBlurRadius(0);
  blend->bluredView()->setColor(QColor(0, 0, 255, 128));
  blend->setOldOSBackgroundColor(QColor(Qt::red));
  EXPECT_EQ(blend->oldOSBackgroundColor(), QColor(Qt::red)) << "kept";
  for (int x : {60, 140}) {
    const QColor seen = seenAt(x);
    // Over white the tint lets through 255 * 127 / 255 = 127 of red, over black none. Red painted
    // beneath the tint would raise the value at x = 60.
    EXPECT_NEAR(seen.red(), x < 100 ? 0 : 127, 2) << x << ": the backdrop under the tint, no red";
    EXPECT_GT(seen.blue(), 100) << x;
  }
}

TEST(GaussianBlur, KeepsAUniformImageAndSpreadsASinglePoint) {
  QImage uniform(20, 20, QImage::Format_ARGB32_Premultiplied);
  uniform.fill(QColor(10, 200, 30));
  // The comparison includes the outermost pixels, so the blur must not fade them towards the
  // outside.
  EXPECT_EQ(GaussianBlur::blurred(uniform, 4), uniform);

  // An odd size puts (10, 10) in the exact centre, with equal room on all sides for the spread.
  QImage point(21, 21, QImage::Format_ARGB32_Premultiplied);
  point.fill(Qt::transparent);
  point.setPixelColor(10, 10, Qt::white);
  const QImage spread = GaussianBlur::blurred(point, 2);
  EXPECT_GT(spread.pixelColor(12, 10).alpha(), 0);
  EXPECT_LT(spread.pixelColor(10, 10).alpha(), 255);
  EXPECT_EQ(spread.pixelColor(10, 12).alpha(), spread.pixelColor(12, 10).alpha()) << "same in both directions";
}

}  // namespace
