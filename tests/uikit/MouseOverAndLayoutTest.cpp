/*
 * Checks where views are placed and whether the pointer is over them, using real widgets and
 * reading back their geometry. A view follows its container or a sibling in one of two ways:
 * through constraints, or through an autoresizing mask that says which margins and sizes may
 * change. A flag on the view chooses between them, and views managed by a Qt layout are left to
 * that layout. Most placement tests set up the relation first, then resize the parent and compare
 * the result.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "uikit/AutoresizingMask.h"
#include "uikit/IsMouseOver.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ViewPinning.h"

namespace {

using Attributes = LayoutAttributes;

TEST(IsMouseOver, AViewWithoutAWindowIsNeverUnderThePointer) {
  QWidget view;
  view.resize(50, 50);
  // This point would fall inside the 50 x 50 view if its own coordinates were taken as screen
  // ones, so it is the missing window that has to make both answers false.
  placePointer(QPoint(10, 10));
  EXPECT_FALSE(IsMouseOver::isMouseOverViewBounds(view));
  EXPECT_FALSE(IsMouseOver::isMouseOverView(view));
}

TEST(IsMouseOver, APartScrolledOutOfSightCountsOnlyForTheBoundsTest) {
  ShownWindow window{QSize(300, 300)};
  auto* scrollArea = new QScrollArea(window.get());
  scrollArea->setGeometry(0, 0, 200, 100);
  auto* content = new QWidget;
  content->resize(200, 400);
  auto* view = new QWidget(content);
  view->setGeometry(0, 50, 100, 100);  // half of it below the visible part
  scrollArea->setWidget(content);
  scrollArea->show();
  // Lets the scroll area finish its layout, so that the global positions worked out below are the
  // final ones.
  QCoreApplication::processEvents();

  struct Case {
    QPoint inView;
    bool bounds;
    bool visible;
  };
  // The view starts at y 50 of the content, of which no more than 100 pixels show. The point (10,
  // 80) is at y 130 of the content, inside the view's bounds but out of sight. At x 150 the point
  // is past the view's width of 100, so both tests fail.
  for (const Case& each : std::vector<Case>{{{10, 10}, true, true}, {{10, 80}, true, false}, {{150, 10}, false, false}}) {
    placePointer(view->mapToGlobal(each.inView));
    EXPECT_EQ(IsMouseOver::isMouseOverViewBounds(*view), each.bounds) << each.inView.y();
    EXPECT_EQ(IsMouseOver::isMouseOverVisibleBounds(*view), each.visible) << each.inView.y();
    EXPECT_EQ(IsMouseOver::isMouseOverView(*view), each.visible) << each.inView.y();
  }
}

TEST(ViewPinning, AddingToAContainerCoversItAndFollowsItsSize) {
  QWidget container;
  container.resize(200, 100);
  // Shown before it is resized, because Qt holds back the resize event of a hidden widget until it
  // is shown.
  container.show();
  QWidget view;
  IsMouseOver::addToContainer(view, container);
  EXPECT_EQ(view.parentWidget(), &container);
  EXPECT_EQ(view.geometry(), QRect(0, 0, 200, 100));
  // With this flag off, constraints place the view and its autoresizing mask is ignored.
  EXPECT_FALSE(LayoutConstraint::translatesAutoresizingMaskIntoConstraints(view));
  container.resize(320, 180);
  EXPECT_EQ(view.geometry(), QRect(0, 0, 320, 180));
  view.setParent(nullptr);
}

TEST(ViewPinning, OnlyHeightWidthLeftAndTopArePinnedWhenAdding) {
  struct Case {
    Attributes attributes;
    std::vector<LayoutAttribute> pinned;
  };
  // The constraints come back in a fixed order, height, width, left, top, whatever the order asked
  // for. Leading, right and bottom are skipped without an error, so asking for those alone gives
  // an empty list.
  const std::vector<Case> cases = {
      {{LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width, LayoutAttribute::height},
       {LayoutAttribute::height, LayoutAttribute::width, LayoutAttribute::left, LayoutAttribute::top}},
      {{LayoutAttribute::leading, LayoutAttribute::top}, {LayoutAttribute::top}},
      {{LayoutAttribute::right, LayoutAttribute::bottom}, {}},
      {{}, {}},
  };
  for (const Case& each : cases) {
    QWidget container;
    container.resize(100, 60);
    // On the heap, since the container becomes its parent and deletes it.
    auto* view = new QWidget;
    const QList<LayoutConstraint*> constraints = ViewPinning::addSubviewPinningEdges(container, *view, each.attributes);
    std::vector<LayoutAttribute> pinned;
    for (const LayoutConstraint* constraint : constraints) pinned.push_back(constraint->firstAttribute());
    EXPECT_EQ(pinned, each.pinned);
    EXPECT_EQ(view->geometry(), container.rect()) << "the view starts at the container's bounds";
  }
}

TEST(ViewPinning, PinningToASiblingFollowsItAndFillingAContainerFollowsTheContainer) {
  QWidget container;
  container.resize(300, 200);
  container.show();
  auto* anchor = new QWidget(&container);
  anchor->setGeometry(10, 20, 50, 40);
  anchor->show();
  auto* follower = new QWidget(&container);
  follower->show();
  // Left and width alone are pinned, so the follower's y and height are not tied to the anchor. A
  // later move of the anchor is followed without another call.
  ViewPinning::activatePinConstraints(*follower, {LayoutAttribute::left, LayoutAttribute::width}, *anchor);
  EXPECT_EQ(follower->x(), 10);
  EXPECT_EQ(follower->width(), 50);
  anchor->setGeometry(30, 20, 70, 40);
  EXPECT_EQ(follower->x(), 30);
  EXPECT_EQ(follower->width(), 70);

  auto* filling = new QWidget;
  ViewPinning::addSubviewFillingContainer(container, *filling);
  EXPECT_EQ(filling->geometry(), container.rect());
  container.resize(120, 90);
  EXPECT_EQ(filling->geometry(), QRect(0, 0, 120, 90));
}

TEST(LayoutConstraint, ConstantsAndActivationChangeOnlyBeyondTinyDifferences) {
  QWidget container;
  container.resize(200, 100);
  auto* view = new QWidget(&container);
  auto* constraint = new LayoutConstraint(view, LayoutAttribute::top, &container, LayoutAttribute::top, 1.0, 10);
  constraint->setMinimalMutationIsActive(true);
  EXPECT_TRUE(constraint->isActive());
  EXPECT_EQ(view->y(), 10);

  // A change of 0.5 is dropped and the constant stays 10. The next value is compared with that
  // stored 10, and a difference of 1.5 is large enough to be taken.
  constraint->setMinimalMutationConst(10.5);
  EXPECT_EQ(constraint->minimalMutationConst(), 10);
  constraint->setMinimalMutationConst(11.5);
  EXPECT_EQ(constraint->minimalMutationConst(), 11.5);
  EXPECT_EQ(view->y(), 12) << "11.5 rounds to whole pixels";

  // Switching the constraint off leaves the view where it was last placed.
  constraint->setMinimalMutationIsActive(false);
  EXPECT_FALSE(constraint->minimalMutationIsActive());
  container.resize(300, 100);
  EXPECT_EQ(view->y(), 12);
}

TEST(LayoutConstraint, AFollowerWithoutASizeConstraintTakesItsSizeHint) {
  QWidget container;
  container.resize(200, 100);
  auto* row = new QWidget(&container);
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* item = new QWidget;
  item->setFixedSize(30, 14);
  layout->addWidget(item);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*row, false);
  // The trailing edge lies at 200 - 8 = 192, and the size hint of 30 x 14 puts the left edge at
  // 162. The vertical centre is at 50, so the top is 50 - 7 = 43.
  LayoutConstraint::activate({new LayoutConstraint(row, LayoutAttribute::trailing, &container, LayoutAttribute::trailing, 1, -8),
                              new LayoutConstraint(row, LayoutAttribute::centerY, &container, LayoutAttribute::centerY)});
  EXPECT_EQ(row->geometry(), QRect(162, 43, 30, 14));
}

TEST(AutoresizingMask, FixingAnEdgeClearsItsBitAndFreeingItSetsIt) {
  QWidget view;
  // A set margin bit means that the margin may change, so fixing an edge clears its bit and
  // freeing it sets the bit.
  IsMouseOver::fixLeftEdge(view, false);
  EXPECT_EQ(AutoresizingMask::mask(view), AutoresizingMask::minXMargin);
  IsMouseOver::fixLeftEdge(view, true);
  EXPECT_EQ(AutoresizingMask::mask(view), 0);

  IsMouseOver::applyAllMasks(view);
  EXPECT_EQ(AutoresizingMask::mask(view), AutoresizingMask::widthSizable | AutoresizingMask::heightSizable);
  IsMouseOver::removeAllMasks(view);
  EXPECT_EQ(AutoresizingMask::mask(view), AutoresizingMask::minXMargin | AutoresizingMask::maxXMargin |
                                              AutoresizingMask::minYMargin | AutoresizingMask::maxYMargin);
  IsMouseOver::setAutoresizingBit(view, AutoresizingMask::heightSizable, true);
  // Fixing the bottom edge clears minYMargin and leaves maxYMargin for the top, because the mask
  // counts y upwards from the bottom, unlike Qt's widget coordinates.
  IsMouseOver::fixBottomEdge(view, true);
  EXPECT_EQ(AutoresizingMask::mask(view), AutoresizingMask::minXMargin | AutoresizingMask::maxXMargin |
                                              AutoresizingMask::maxYMargin | AutoresizingMask::heightSizable);
}

TEST(AutoresizingMask, AParentsSizeChangeIsSharedAmongTheFlexibleParts) {
  // Parent 200 x 100 grows to 300 x 160; the view starts at (20, 10, 60, 30).
  struct Case {
    std::function<void(QWidget&)> configure;
    QRect expected;
  };
  // The parent grows by 100 x 60. A stretching view takes it all: 60 + 100 = 160 wide and 30 + 60
  // = 90 high. With rigid size the left margin gets 100 * 20 / 140, about 14, which gives x 34,
  // and the top one gets 60 * 10 / 70, about 9, which gives y 19. With a flexible top alone, y
  // becomes 10 + 60 = 70.
  const std::vector<Case> cases = {
      {IsMouseOver::applyAllMasks, QRect(20, 10, 160, 90)},  // margins rigid: it stretches
      // Size rigid: the margins (20 and 120, 10 and 60) share the growth by length.
      {IsMouseOver::removeAllMasks, QRect(34, 19, 60, 30)},
      {[](QWidget& view) { IsMouseOver::fixRightEdge(view, false); }, QRect(20, 10, 60, 30)},  // only right: stays
      {[](QWidget& view) {  // top margin flexible only: the view keeps its bottom distance
         IsMouseOver::fixTopEdge(view, false);
       },
       QRect(20, 70, 60, 30)},
      {[](QWidget& view) {  // bottom margin flexible only: the view stays at the top
         IsMouseOver::fixBottomEdge(view, false);
       },
       QRect(20, 10, 60, 30)},
  };
  for (size_t index = 0; index < cases.size(); ++index) {
    QWidget parent;
    parent.resize(200, 100);
    parent.show();  // Qt sends resize events to shown widgets only
    auto* view = new QWidget(&parent);
    view->setGeometry(20, 10, 60, 30);
    cases[index].configure(*view);
    parent.resize(300, 160);
    EXPECT_EQ(view->geometry(), cases[index].expected) << index;
  }
}

TEST(AutoresizingMask, IsLeftAloneForViewsPlacedByConstraintsOrLayouts) {
  QWidget parent;
  parent.resize(200, 100);
  parent.show();
  auto* pinned = new QWidget(&parent);
  pinned->setGeometry(10, 10, 20, 20);
  // This mask would stretch the view by 200 when the parent grows, so the unchanged geometry shows
  // that the flag below switches it off.
  IsMouseOver::applyAllMasks(*pinned);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*pinned, false);
  parent.resize(400, 100);
  EXPECT_EQ(pinned->geometry(), QRect(10, 10, 20, 20));

  QWidget laidOut;
  auto* layout = new QVBoxLayout(&laidOut);
  auto* managed = new QWidget;
  layout->addWidget(managed);
  // Flexible margins would shift the view on the resize below if the mask were applied next to the
  // layout.
  IsMouseOver::removeAllMasks(*managed);
  laidOut.resize(100, 100);
  laidOut.show();
  laidOut.resize(200, 200);
  // A Qt layout may place its widgets from a posted event, so pending events are handled before
  // the geometry is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(managed->geometry(), layout->contentsRect()) << "the layout alone places it";
}

TEST(AutoresizingMask, AViewMovedToAnotherParentFollowsTheNewOne) {
  QWidget first;
  first.resize(100, 100);
  first.show();
  QWidget second;
  second.resize(100, 100);
  second.show();
  auto* view = new QWidget(&first);
  view->setGeometry(0, 0, 100, 100);
  IsMouseOver::applyAllMasks(*view);
  view->setParent(&second);
  second.resize(150, 120);
  EXPECT_EQ(view->size(), QSize(150, 120));
  // If the view still followed its first parent, this shrinking by 50 x 50 would make it smaller.
  first.resize(50, 50);
  EXPECT_EQ(view->size(), QSize(150, 120));
}

}  // namespace
