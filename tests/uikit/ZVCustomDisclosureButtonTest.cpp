/*
 * Exercises a disclosure button that swaps between collapsed and expanded images and turns the
 * image when clicked. The fixture gives it four distinct icons and an action that logs the
 * expanded flag. Setting a state shows its image at once, but a click first flips the state, then
 * runs the action, and shows the new image when the turn ends. The tests therefore either wait for
 * the turn or drive its animation by hand.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>
#include <QVariantAnimation>
#include <memory>

#include "EventLoop.h"
#include "uikit/CustomButton.h"
#include "uikit/ZVCustomDisclosureButton.h"

namespace disclosure_button_test {

QIcon filled(QColor color) {
  QPixmap pixmap(12, 12);
  pixmap.fill(color);
  return QIcon(pixmap);
}

struct DisclosureFixture : ::testing::Test {
  QIcon collapsed = filled(Qt::red);
  QIcon activeCollapsed = filled(Qt::darkRed);
  QIcon expanded = filled(Qt::green);
  QIcon activeExpanded = filled(Qt::darkGreen);
  std::unique_ptr<ZVCustomDisclosureButton> button = std::make_unique<ZVCustomDisclosureButton>();
  std::vector<bool> statesSeenByAction;

  void SetUp() override {
    button->resize(16, 16);
    button->setImagesWithColapsed(collapsed, activeCollapsed, expanded, activeExpanded);
    // Records the flag as it stands when the action runs, which is how the tests see that the flip
    // came first.
    button->setAction([this] { statesSeenByAction.push_back(button->isExpanded()); });
    button->show();
  }
  // The point is the middle of the 16 by 16 button set in SetUp.
  void click() { QTest::mouseClick(button->btn(), Qt::LeftButton, {}, QPoint(8, 8)); }
  qint64 shownImage() const { return button->btn()->image().cacheKey(); }
  // Null while the button has no animation among its children, so callers check it before use.
  QVariantAnimation* turn() const { return button->findChild<QVariantAnimation*>(); }
};

TEST_F(DisclosureFixture, StatesShowTheirImagesAtOnceAndOnlyOneMeansExpanded) {
  EXPECT_EQ(shownImage(), collapsed.cacheKey());
  // The order matters for the end of the test: the last case leaves the state at -1, which
  // setIsExpanded(true) must not change.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [state, isExpanded] : cases) {
    button->setState(state);
    EXPECT_EQ(button->state(), state);
    EXPECT_EQ(button->isExpanded(), isExpanded) << state;
    EXPECT_EQ(shownImage(), (isExpanded ? expanded : collapsed).cacheKey()) << state;
  }
  button->setIsExpanded(true);
  EXPECT_EQ(shownImage(), expanded.cacheKey());
  EXPECT_EQ(button->state(), -1) << "setting isExpanded leaves the stored state alone";
}

TEST_F(DisclosureFixture, AClickFlipsTheStateBeforeTheActionAndShowsTheNewImageWhenTheTurnEnds) {
  button->setRotationMilliseconds(0);
  click();
  EXPECT_EQ(statesSeenByAction, std::vector<bool>{true});
  // Even with a duration of zero the end of the turn may need the event loop, so the image is
  // checked only after waiting.
  ASSERT_TRUE(processEventsUntil([&] { return !button->isUserActionPerforming(); }));
  EXPECT_EQ(shownImage(), expanded.cacheKey());
  click();
  EXPECT_EQ(statesSeenByAction, (std::vector<bool>{true, false}));
  ASSERT_TRUE(processEventsUntil([&] { return !button->isUserActionPerforming(); }));
  EXPECT_EQ(shownImage(), collapsed.cacheKey());
}

TEST_F(DisclosureFixture, DuringATurnClicksAreIgnoredAndAStateSetIsShownOnlyAtTheEnd) {
  // A minute is far longer than the test runs, so the turn cannot end by itself and setCurrentTime
  // alone moves it.
  button->setRotationMilliseconds(60'000);
  click();
  ASSERT_NE(turn(), nullptr);
  EXPECT_TRUE(button->isUserActionPerforming());
  click();
  EXPECT_EQ(statesSeenByAction, std::vector<bool>{true});
  // The old image turns: neither state's image is on show half way.
  turn()->setCurrentTime(30'000);
  EXPECT_NE(shownImage(), collapsed.cacheKey());
  EXPECT_NE(shownImage(), expanded.cacheKey());
  // Reverses the click's change in mid-turn. The end of the turn must show the state as it is
  // then, collapsed, not the expanded one the click aimed at.
  button->setIsExpanded(false);
  EXPECT_NE(shownImage(), collapsed.cacheKey());
  turn()->setCurrentTime(60'000);
  EXPECT_FALSE(button->isUserActionPerforming());
  EXPECT_EQ(shownImage(), collapsed.cacheKey());
}

TEST_F(DisclosureFixture, ADisabledInnerButtonTakesNoClick) {
  button->btn()->setEnabled(false);
  click();
  EXPECT_TRUE(statesSeenByAction.empty());
  EXPECT_FALSE(button->isExpanded());
}

}  // namespace disclosure_button_test
