/*
 * Exercises a switch of two buttons whose indicator either jumps or slides to the chosen one. A
 * selection made by code moves the indicator and reports within the call, while a press starts an
 * animation, and the selected index and the report wait for its end. The helper struct collects
 * the reported indexes and can push a running slide to its end, so the tests don't wait for real
 * time.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "shell/SegmentController.h"
#include "shell/SelectedSegmentView.h"

namespace {

// A switch wide enough that its two buttons sit apart, recording reports.
struct SegmentSwitch {
  SegmentController controller;
  std::vector<int> reports;

  SegmentSwitch() {
    controller.resize(264, SegmentController::kHeight);
    // The callback holds this, so a SegmentSwitch must stay where it was built. The tests keep it
    // as a local and don't copy it.
    controller.setOnSegmentSelected([this](int index) { reports.push_back(index); });
    controller.show();  // lays the buttons out
  }
  // The indicator is inset by 2 from the left edge of its button: a button at x 100 puts it at
  // 102.
  double leadingUnder(const SegmentButton* button) const { return button->x() + 2; }
  // Runs the press's slide to its end, as its timer would.
  void finishSlide() {
    QVariantAnimation* slide = controller.slideAnimation();
    // In a helper this assertion leaves only the helper. The test is marked as failed, but the
    // caller's next checks still run.
    ASSERT_NE(slide, nullptr);
    // Reaching the full duration ends the animation inside this call, so the report has already
    // arrived when it returns.
    slide->setCurrentTime(slide->duration());
  }
};

TEST(SegmentController, StartsOnTheOutlineWithItsTitlesAndWithoutAReport) {
  SegmentSwitch s;
  EXPECT_EQ(s.controller.selectedSegment(), 0);
  EXPECT_EQ(s.controller.activeSegment(), s.controller.outlineButton());
  EXPECT_TRUE(s.controller.outlineButton()->isSelected());
  EXPECT_FALSE(s.controller.biggestButton()->isSelected());
  EXPECT_EQ(s.controller.outlineButton()->title(), QStringLiteral("Folders Outline"));
  EXPECT_EQ(s.controller.biggestButton()->title(), QStringLiteral("Biggest Files"));
  EXPECT_DOUBLE_EQ(s.controller.selectionLeading(), s.leadingUnder(s.controller.outlineButton()));
  // Building, sizing and showing the switch must not count as a selection.
  EXPECT_TRUE(s.reports.empty());
}

TEST(SegmentController, AProgrammaticSelectionJumpsAndReportsAtOnceUnlessItIsTheSelectedOne) {
  struct Case {
    const char* name;
    std::vector<int> selections;
    int selected;
    std::vector<int> reports;
  };
  // Each row starts from a new switch with index 0 selected, so {0} reports nothing and {1, 0}
  // reports twice. For 5 the report carries the index as given, while selectedSegment answers 1,
  // the segment it stands for.
  const Case cases[] = {
      {"the selected index", {0}, 0, {}},
      {"the biggest files", {1}, 1, {1}},
      {"any index but 0 is the biggest files", {5}, 1, {5}},
      {"the same index twice", {1, 1}, 1, {1}},
      {"there and back", {1, 0}, 0, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentSwitch s;
    for (int index : c.selections) s.controller.setSelectedSegment(index);
    EXPECT_EQ(s.reports, c.reports);
    EXPECT_EQ(s.controller.selectedSegment(), c.selected);
    SegmentButton* active = c.selected == 0 ? s.controller.outlineButton() : s.controller.biggestButton();
    SegmentButton* other = c.selected == 0 ? s.controller.biggestButton() : s.controller.outlineButton();
    EXPECT_TRUE(active->isSelected());
    EXPECT_FALSE(other->isSelected());
    EXPECT_EQ(s.controller.slideAnimation(), nullptr);
    EXPECT_DOUBLE_EQ(s.controller.selectionLeading(), s.leadingUnder(active));
  }
}

TEST(SegmentController, APressSlidesTheIndicatorAndReportsOnlyWhenTheSlideEnds) {
  SegmentSwitch s;
  SegmentButton* biggest = s.controller.biggestButton();
  const double start = s.controller.selectionLeading();
  QTest::mouseClick(biggest, Qt::LeftButton);

  QVariantAnimation* slide = s.controller.slideAnimation();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->duration(), 300);
  EXPECT_TRUE(s.reports.empty());
  // During the slide the two views of the selection differ on purpose: the buttons already show
  // the new choice, but the index stays at 0 until the slide ends.
  EXPECT_EQ(s.controller.selectedSegment(), 0);
  EXPECT_TRUE(biggest->isSelected());
  EXPECT_FALSE(s.controller.outlineButton()->isSelected());

  // Half of the 300 set above. The indicator must be strictly between its start and its goal, so
  // neither a jump nor a slide that has not moved would pass.
  slide->setCurrentTime(150);
  EXPECT_GT(s.controller.selectionLeading(), start);
  EXPECT_LT(s.controller.selectionLeading(), s.leadingUnder(biggest));
  EXPECT_TRUE(s.reports.empty());

  s.finishSlide();
  EXPECT_EQ(s.reports, std::vector<int>{1});
  EXPECT_EQ(s.controller.selectedSegment(), 1);
  EXPECT_EQ(s.controller.activeSegment(), biggest);
  EXPECT_DOUBLE_EQ(s.controller.selectionLeading(), s.leadingUnder(biggest));
  // The controller has let go of the animation by now, so the slide pointer is not used after the
  // end.
  EXPECT_EQ(s.controller.slideAnimation(), nullptr);
}

TEST(SegmentController, PressingTheSelectedButtonReportsItsSegmentAgainAfterTheSlide) {
  SegmentSwitch s;
  // Unlike setSelectedSegment(0), which ignores the index already selected, a press on the
  // selected button still slides and reports 0.
  s.controller.onSegmentPressed(s.controller.outlineButton());
  EXPECT_TRUE(s.reports.empty());
  s.finishSlide();
  EXPECT_EQ(s.reports, std::vector<int>{0});
  EXPECT_TRUE(s.controller.outlineButton()->isSelected());
}

TEST(SegmentController, ASecondPressDuringASlideLetsTheFirstReportBeforeItsOwn) {
  SegmentSwitch s;
  s.controller.onSegmentPressed(s.controller.biggestButton());
  s.controller.onSegmentPressed(s.controller.outlineButton());
  // The second press brings the running slide to its end first, so 1 is reported within that call
  // and the order stays 1, then 0. Only the second slide is left to finish.
  EXPECT_EQ(s.reports, std::vector<int>{1});
  s.finishSlide();
  EXPECT_EQ(s.reports, (std::vector<int>{1, 0}));
  EXPECT_EQ(s.controller.selectedSegment(), 0);
  EXPECT_TRUE(s.controller.outlineButton()->isSelected());
  EXPECT_FALSE(s.controller.biggestButton()->isSelected());
}

TEST(SegmentController, TheIndicatorFollowsTheSelectedButtonWhenTheSwitchIsResized) {
  SegmentSwitch s;
  s.controller.setSelectedSegment(1);
  s.controller.resize(400, SegmentController::kHeight);
  EXPECT_DOUBLE_EQ(s.controller.selectionLeading(), s.leadingUnder(s.controller.biggestButton()));
  // Checks where the widget really is, so a leading value updated without moving the view would
  // fail.
  EXPECT_EQ(s.controller.selectionView()->x(), s.controller.biggestButton()->x() + 2);
}

}  // namespace
