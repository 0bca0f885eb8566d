/*
 * Checks a small popover from its text to its place on screen. A style given to the controller
 * decides how the label text is converted, how round the corners are and which fill the content
 * view asks for; the content view puts that fill behind the whole popover once it sits in one. The
 * popover adds an arrow strip to the content's size and chooses the side of the segment where it
 * fits in the window. Tests that open a popover hand it the content size and controller before
 * showing it.
 */
#include "promo/DiagramSegmentInfoPopoverVC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>

#include "promo/PopoverBackgroundView.h"
#include "promo/PopoverContentViewWithColoredBackground.h"
#include "promo/SegmentInfoPopover.h"
#include "uikit/AttributedTextField.h"
#include "uikit/EmptyAttributedStringGenerator.h"
#include "uikit/WidgetTestSupport.h"

namespace {

// A style that marks what it converted, so that styled text is told apart
// from text set as it is.
class BracketingGenerator : public AttributedStringGenerator {
 public:
  AttributedString convert(const QString& text) const override { return {QStringLiteral("[%1]").arg(text), {}}; }
  QString escape(const QString& text) const override { return text; }
};

TEST(SegmentInfoPopoverVC, OnlyALabelStyleChangesTheLabel) {
  DiagramSegmentInfoPopoverVC controller;
  controller.showInfo(QStringLiteral("Junk Files: 1 KB"));
  EXPECT_EQ(controller.sizeLabel->stringValue(), QString()) << "no style: the label keeps its first text";

  controller.setStyleConfigurator(DiagramSegmentPopoverUIConfigurator{0, std::make_shared<BracketingGenerator>(), {}});
  controller.showInfo(QStringLiteral("Junk Files: 1 KB"));
  EXPECT_EQ(controller.sizeLabel->stringValue(), QStringLiteral("[Junk Files: 1 KB]"));

  // This style has no generator, so the new text is not shown and the bracketed one from the
  // previous style stays.
  controller.setStyleConfigurator(DiagramSegmentPopoverUIConfigurator{0, nullptr, {}});
  controller.showInfo(QStringLiteral("Applications: 2 KB"));
  EXPECT_EQ(controller.sizeLabel->stringValue(), QStringLiteral("[Junk Files: 1 KB]"))
      << "a style without a label style leaves the text as it was";
}

TEST(SegmentInfoPopoverVC, TheStyleSetsTheCornerRadiusAndTheFill) {
  DiagramSegmentInfoPopoverVC controller;
  EXPECT_DOUBLE_EQ(controller.layerCornerRadius(), 8);
  EXPECT_EQ(controller.view()->size(), QSize(DiagramSegmentInfoPopoverVC::kViewWidth,
                                             DiagramSegmentInfoPopoverVC::kViewHeight));
  controller.setStyleConfigurator(DiagramSegmentPopoverUIConfigurator{5, nullptr, QColor(Qt::cyan)});
  EXPECT_DOUBLE_EQ(controller.layerCornerRadius(), 5);
  EXPECT_EQ(controller.view()->backgroundColor(), QColor(Qt::cyan));
  // An empty style is still a style: the radius becomes 0 and does not go back to the initial 8.
  controller.setStyleConfigurator(DiagramSegmentPopoverUIConfigurator{});
  EXPECT_DOUBLE_EQ(controller.layerCornerRadius(), 0);
  EXPECT_EQ(controller.view()->backgroundColor(), std::nullopt) << "no colour is passed on as none";
}

// A popover as a segment makes it, holding a controller, owned by `owner`.
struct OpenablePopover {
  OpenablePopover() {
    owner.resize(200, 40);
    owner.move(100, 200);
    owner.show();
    controller = new DiagramSegmentInfoPopoverVC(&owner);
    popover = new SegmentInfoPopover(&owner);
    // The size comes from the controller's own view, so the popover ends up exactly that large
    // plus the arrow height.
    popover->setContentSize(controller->view()->size());
    popover->setContentViewController(controller);
  }
  // Searches direct children only, because a background has to be a child of the window itself to
  // lie behind everything in it.
  QList<PopoverBackgroundView*> backgrounds(QWidget& window) {
    return window.findChildren<PopoverBackgroundView*>(Qt::FindDirectChildrenOnly);
  }

  QWidget owner;
  DiagramSegmentInfoPopoverVC* controller;
  SegmentInfoPopover* popover;
};

TEST(SegmentInfoPopoverBackground, AColourSetBeforeAWindowWaitsForTheBackground) {
  OpenablePopover shown;
  auto* content = shown.controller->view();
  content->setBackgroundColor(QColor(Qt::magenta));
  // The content view is not inside a shown popover yet, so the colour has to be remembered until
  // there is a background to take it.
  EXPECT_EQ(content->backgroundView(), nullptr);

  shown.popover->showRelativeTo(QRect(0, 0, 200, 40), shown.owner);
  PopoverBackgroundView* background = content->backgroundView();
  ASSERT_TRUE(background);
  EXPECT_EQ(background->parentWidget(), shown.popover) << "behind the whole popover, not just the content";
  EXPECT_EQ(background->geometry(), shown.popover->rect());
  EXPECT_EQ(background->backgroundColor(), QColor(Qt::magenta));
  EXPECT_EQ(shown.popover->children().indexOf(background), 0) << "below every other view";

  content->setBackgroundColor(QColor(Qt::darkGreen));
  EXPECT_EQ(background->backgroundColor(), QColor(Qt::darkGreen));
  const QImage picture = rendered(*shown.popover);
  // Half the arrow height above the bottom edge at mid width, which lies inside the arrow. The
  // second sample at (10, 10) is content, clear of the corner rounded by 8.
  const QPoint arrow(shown.popover->width() / 2, shown.popover->height() - SegmentInfoPopover::kArrowHeight / 2);
  EXPECT_EQ(QColor(picture.pixel(arrow)), QColor(Qt::darkGreen)) << "the fill reaches into the arrow";
  EXPECT_EQ(QColor(picture.pixel(10, 10)), QColor(Qt::darkGreen));
}

TEST(SegmentInfoPopoverBackground, ALaterWindowEntryMakesNoSecondBackground) {
  OpenablePopover shown;
  auto* content = shown.controller->view();
  shown.popover->showRelativeTo(QRect(0, 0, 200, 40), shown.owner);
  PopoverBackgroundView* first = content->backgroundView();
  ASSERT_TRUE(first);
  shown.popover->closePopover();
  shown.popover->showRelativeTo(QRect(0, 0, 200, 40), shown.owner);
  EXPECT_EQ(shown.backgrounds(*shown.popover).size(), 1);

  ShownWindow otherWindow;
  // Moving the content to another window is a further window entry. The view keeps pointing at its
  // first background, which stays behind in the popover.
  content->setParent(otherWindow.get());
  content->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(content->backgroundView(), first);
  EXPECT_TRUE(shown.backgrounds(*otherWindow).isEmpty()) << "one background per content view";
  EXPECT_EQ(shown.backgrounds(*shown.popover).size(), 1);
}

TEST(SegmentInfoPopoverBackground, AContentViewShownOnItsOwnGetsNoBackground) {
  // Without a parent the view is itself the top-level widget, so there is nothing around it that
  // could hold a background.
  PopoverContentViewWithColoredBackground content;
  content.resize(50, 20);
  content.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(content.backgroundView(), nullptr);
}

TEST(SegmentInfoPopoverShape, TheOutlineRoundsTheContentAndPointsDown) {
  OpenablePopover shown;
  const QSize content = shown.controller->view()->size();
  EXPECT_EQ(shown.popover->size(), QSize(content.width(), content.height() + SegmentInfoPopover::kArrowHeight));
  const QPainterPath shape = shown.popover->windowShape();
  EXPECT_TRUE(shape.contains(QPointF(content.width() / 2.0, content.height() + 3))) << "the arrow";
  EXPECT_FALSE(shape.contains(QPointF(4, content.height() + 3))) << "beside the arrow";
  // The corner's circle has its centre at (8, 8). The point (0.5, 0.5) is about 10.6 away from it,
  // more than the radius of 8, and so falls outside the outline.
  EXPECT_FALSE(shape.contains(QPointF(0.5, 0.5))) << "a corner rounded by 8";
  // The radius changes after the popover received its controller, so the outline has to follow the
  // controller's present radius.
  shown.controller->setStyleConfigurator(DiagramSegmentPopoverUIConfigurator{0, nullptr, {}});
  EXPECT_TRUE(shown.popover->windowShape().contains(QPointF(0.5, 0.5))) << "a square corner";
}

TEST(SegmentInfoPopoverPlace, ItStaysInsideItsWindowAndItsArrowPointsAtTheSegment) {
  QWidget window;
  window.setGeometry(300, 300, 420, 140);
  // A segment of a usage bar at the window's top right corner, one at the
  // bottom middle.
  QWidget corner(&window);
  // This segment touches the top edge, so the popover must go below it and point up. The middle
  // one ends 10 pixels above the bottom edge, so its popover goes above and points down.
  corner.setGeometry(350, 0, 70, 20);
  QWidget middle(&window);
  middle.setGeometry(180, 110, 60, 20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Read after the window is exposed, since a window manager may put it somewhere other than the
  // requested place.
  const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
  struct Case {
    const char* name;
    QWidget* segment;
    bool pointsUp;
  };
  const Case cases[] = {{"the corner segment", &corner, true}, {"the middle segment", &middle, false}};
  for (const Case& c : cases) {
    auto* controller = new DiagramSegmentInfoPopoverVC(c.segment);
    auto* popover = new SegmentInfoPopover(c.segment);
    // Without animation the geometry can be checked right after the popover is shown.
    popover->setAnimates(false);
    popover->setContentSize(controller->view()->size());
    popover->setContentViewController(controller);
    popover->showRelativeTo(c.segment->rect(), *c.segment);
    const QRect shown = popover->geometry();
    EXPECT_TRUE(inside.contains(shown)) << c.name << " at " << shown.x() << "," << shown.y();
    EXPECT_EQ(popover->pointsUp(), c.pointsUp) << c.name;
    const QRect segment(c.segment->mapToGlobal(QPoint(0, 0)), c.segment->size());
    EXPECT_FALSE(shown.intersects(segment)) << c.name;
    // The arrow stands over (or under) the segment's middle, not beside it.
    const int arrowY = c.pointsUp ? SegmentInfoPopover::kArrowHeight - 2 : shown.height() - SegmentInfoPopover::kArrowHeight + 2;
    const QPointF arrow(segment.center().x() - shown.x() + 0.5, arrowY + 0.5);
    EXPECT_TRUE(popover->windowShape().contains(arrow)) << c.name;
    // The arrow reaches half its width to either side of its middle, so a full width away must be
    // outside. Checking both sides pins the arrow to the segment's middle.
    EXPECT_FALSE(popover->windowShape().contains(arrow + QPointF(SegmentInfoPopover::kArrowWidth, 0))) << c.name;
    EXPECT_FALSE(popover->windowShape().contains(arrow - QPointF(SegmentInfoPopover::kArrowWidth, 0))) << c.name;
    // An arrow on top takes the first strip of the popover, which pushes the content down by the
    // arrow height.
    EXPECT_EQ(controller->view()->y(), c.pointsUp ? SegmentInfoPopover::kArrowHeight : 0) << c.name;
    popover->closePopover();
  }
}

}  // namespace
