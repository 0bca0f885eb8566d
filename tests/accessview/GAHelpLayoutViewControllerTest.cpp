/*
 * Checks the shadows and slots of the help layout: the shape, size and offset of each shadow kind,
 * which slot gets which kind, and that shadows are rebuilt with each layout and painted beneath
 * the views. The parameterized test asks makeShadowLayer directly with a slot of known size. The
 * others go through setViews, which moves the given views into the containers and decides by view
 * type which shadows exist, and then read the layers or the painted pixels.
 */
#include "accessview/GAHelpLayoutViewController.h"
#include "accessview/GAStyles.h"

#include <gtest/gtest.h>

namespace {

struct ShadowCase {
  GrantAccessHelpViewType type;
  int kind;
  QSizeF size;  // for a slot of 160 by 120
  double cornerRadius;
  QPointF offset;
};

class GAHelpLayoutShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(GAHelpLayoutShadow, HasTheKindsShapeSizeAndOffset) {
  const ShadowCase& c = GetParam();
  GAHelpLayoutViewController layout;
  // No views are needed here: setViews is called for the type alone, which the size of kind 2
  // depends on.
  layout.setViews(nullptr, nullptr, nullptr, c.type);
  QWidget slot(&layout);
  slot.setGeometry(20, 30, 160, 120);
  const auto shadow = layout.makeShadowLayer(slot, c.kind);
  // The frame is in the layout's coordinates, while the path starts from its own origin. That is
  // why the path's bottom is expected at 120, the slot's height, and not at 150.
  EXPECT_EQ(shadow->frame, QRectF(20, 30, 160, 120));
  const QRectF shape = shadow->shadowPath.boundingRect();
  EXPECT_NEAR(shape.width(), c.size.width(), 0.01);
  EXPECT_NEAR(shape.height(), c.size.height(), 0.01);
  // At the design's origin, the slot's lower left corner.
  EXPECT_NEAR(shape.left(), 0, 0.01);
  EXPECT_NEAR(shape.bottom(), 120, 0.01);
  // A corner point of the bounding box lies outside a rounded shape by as
  // much as its radius allows: test the radius through the path's area.
  const double r = c.cornerRadius;
  // A quarter circle of radius r comes closest to its box corner about 0.29 r in along both axes.
  // Half a unit less lies just outside the curve: with r = 60 the point is 16.9 in and the curve
  // 17.6. A smaller radius would contain the point and fail the check.
  const QPointF inset = shape.topLeft() + QPointF(r * 0.29 - 0.5, r * 0.29 - 0.5);
  EXPECT_FALSE(shadow->shadowPath.contains(inset)) << "corner radius " << r;
  EXPECT_TRUE(shadow->shadowPath.contains(shape.center()));
  EXPECT_EQ(shadow->shadowOffset, c.offset);
  EXPECT_EQ(shadow->shadowColor, GAStyles::shadowColor());
  EXPECT_EQ(shadow->shadowOpacity, 1);
  EXPECT_EQ(shadow->shadowRadius, 32);
}

constexpr double kGrantedDivisor = 1.15;
// For the slot of 160 by 120, kind 0 is half the size with a twelfth of its height as radius, 5.
// Kind 1 is the slot divided by 1.6, 100 by 75, and kind 2 fills it; both have half their height
// as radius. The granted type divides kind 2 by 1.15, to about 139 by 104, but leaves the offset
// as it is.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GAHelpLayoutShadow,
    ::testing::Values(ShadowCase{GrantAccessHelpViewType::displaySteps, 0, {80, 60}, 60 / 12.0, {10, -10}},
                      ShadowCase{GrantAccessHelpViewType::displaySteps, 1, {100, 75}, 75 / 2.0, {50, 50}},
                      ShadowCase{GrantAccessHelpViewType::displaySteps, 2, {160, 120}, 60, {0, -5}},
                      ShadowCase{GrantAccessHelpViewType::granted,
                                 2,
                                 {160 / kGrantedDivisor, 120 / kGrantedDivisor},
                                 60 / kGrantedDivisor,
                                 {0, -5}}));

TEST(GAHelpLayoutViewController, PutsViewsInSlotsAndShadowsBehindThemAnewOnEveryLayout) {
  GAHelpLayoutViewController layout;
  // Declared after the layout, so they are destroyed before it. Once setViews has made them
  // children of the containers, the layout would otherwise delete objects that live on the stack.
  QWidget first, second, third;
  layout.setViews(&first, &second, &third, GrantAccessHelpViewType::displaySteps);
  EXPECT_EQ(first.parentWidget(), layout.firstContainerView());
  EXPECT_EQ(second.parentWidget(), layout.secondContainerView());
  EXPECT_EQ(third.parentWidget(), layout.thirdContainerView());
  EXPECT_EQ(second.geometry(), layout.secondContainerView()->rect());

  // The second slot casts the full-size ellipse (kind 2), the third the
  // smaller one (kind 1).
  const QSizeF secondSlot = layout.secondContainerView()->size();
  const QSizeF thirdSlot = layout.thirdContainerView()->size();
  EXPECT_NEAR(layout.secondViewShadowLayer()->shadowPath.boundingRect().width(), secondSlot.width(), 0.01);
  EXPECT_NEAR(layout.thirdViewShadowLayer()->shadowPath.boundingRect().width(), thirdSlot.width() / 1.6, 0.01);

  // The list runs from the third slot to the first, so code that walks it must not expect slot
  // order.
  const std::vector<std::shared_ptr<GAShadowLayer>> expected = {
      layout.thirdViewShadowLayer(), layout.secondViewShadowLayer(), layout.firstViewShadowLayer()};
  EXPECT_EQ(layout.layers(), expected);

  // A copy of the list, which keeps the old layers alive. A new layer therefore cannot reuse an
  // old one's address and pass for it in the comparison below.
  const auto before = layout.layers();
  layout.show();
  // One pixel more is enough for a resize event and with it a new layout.
  layout.resize(layout.width() + 1, layout.height());
  ASSERT_EQ(layout.layers().size(), 3u) << "old shadows are replaced, not kept";
  for (const auto& layer : before) {
    EXPECT_EQ(std::count(layout.layers().begin(), layout.layers().end(), layer), 0);
  }
}

TEST(GAHelpLayoutViewController, ShadowsArePaintedUnderTheCirclesNotOverThem) {
  GAHelpLayoutViewController layout;
  QWidget circle;
  // A plain child widget does not paint its palette background by itself; without this the slot's
  // centre would show whatever lies beneath.
  circle.setAutoFillBackground(true);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::white);
  circle.setPalette(palette);
  layout.setViews(nullptr, &circle, nullptr, GrantAccessHelpViewType::granted);
  QImage picture(layout.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  layout.render(&picture);
  const QRect slot = layout.secondContainerView()->geometry();
  // Inside the slot the circle's own white; just under the slot the shadow.
  EXPECT_EQ(picture.pixelColor(slot.center()).rgb(), QColor(Qt::white).rgb());
  // QRect::bottom is the last row inside the slot, so 3 more is outside the circle and within
  // reach of the shadow. The picture starts out white, so blue under 255 means that something was
  // painted there.
  const QColor below = picture.pixelColor(slot.center().x(), slot.bottom() + 3);
  EXPECT_LT(below.blue(), 255);
  EXPECT_LT(below.red(), below.blue()) << "tinted with the shadow's blue";
}

TEST(GAHelpLayoutViewController, EmptyAndGrantedLeaveTheOtherSlotsWithoutShadow) {
  GAHelpLayoutViewController layout;
  layout.setViews(nullptr, nullptr, nullptr, GrantAccessHelpViewType::empty);
  EXPECT_TRUE(layout.layers().empty());
  QWidget granted;
  // The same layout is set up again from empty, so this also covers the change of type. Granted
  // uses the second slot alone and leaves a single layer.
  layout.setViews(nullptr, &granted, nullptr, GrantAccessHelpViewType::granted);
  ASSERT_EQ(layout.layers().size(), 1u);
  EXPECT_EQ(layout.layers().front(), layout.secondViewShadowLayer());
  EXPECT_EQ(layout.firstView(), nullptr);
  EXPECT_EQ(layout.viewType(), GrantAccessHelpViewType::granted);
}

}  // namespace
