/*
 * Checks how the detail area moves between category pages. The pages sit side by side on a strip
 * behind a window, and showing a category sets the strip's leading constraint so that its page
 * lines up with the window's left edge. The first show after building or after Back jumps; later
 * ones slide. Buttons are clicked with the mouse, and a recording delegate collects what was asked
 * for. Slide durations depend on a factor shared by the whole process, so tests that change it
 * have to put it back to 1.
 */
#include "promo/DiskUsageDetailedInfoNavigationVC.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QTest>
#include <memory>

#include "EventLoop.h"
#include "PlainDetailedInfoLooks.h"
#include "RecordingDetailedViewDelegate.h"
#include "appstyle/StyledLineLabel.h"
#include "promo/AppIconButton.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "uikit/CustomButton.h"
#include "uikit/CustomSectionView.h"
#include "uikit/LayoutConstraint.h"

namespace {

using PlainDetailedInfoLooks::solidIcon;

// A shown detail area whose pages and buttons report to `delegate`.
class DiskUsageDetailedInfoNavigationTest : public testing::Test {
 protected:
  void SetUp() override {
    // With factor 0 a slide finishes inside the call that starts it, so tests can read the strip's
    // position without waiting.
    DiskUsageAnimationTiming::setDurationFactor(0);
    navigator.setDelegate(&delegate);
    navigator.view()->show();
  }
  void TearDown() override { DiskUsageAnimationTiming::setDurationFactor(1); }

  double stripOffset() const { return navigator.stackViewLeadingContraint()->constant(); }
  // Where the category's page lies in the window onto the strip.
  int pageLeftInWindow(DiskUsageCategoryType category) {
    QWidget* page = navigator.detailedInfoVCs().value(category)->view();
    QWidget* window = navigator.detailedInfoViewsStack()->parentWidget();
    // Reads the real geometry, so it also catches a constraint that changed without the strip
    // being laid out again. 0 means the page starts at the window's left edge.
    return page->mapTo(window, QPoint(0, 0)).x();
  }
  AppIconButton* button(DiskUsageCategoryType category) const { return navigator.appButtons().value(category); }

  // Declared before the navigator, so it is destroyed after it and the pages do not hold a dead
  // delegate.
  RecordingDetailedViewDelegate delegate;
  DiskUsageDetailedInfoNavigationVC navigator;
};

TEST_F(DiskUsageDetailedInfoNavigationTest, BuildsOnePageAndOneButtonPerCategoryInOrder) {
  ASSERT_EQ(navigator.detailedInfoVCs().size(), 4);
  QLayout* strip = navigator.detailedInfoViewsStack()->layout();
  QLayout* buttons = navigator.appsButtonsStackView()->layout();
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    // A category's raw value is also its place in both layouts: junk files 0, duplicates 1,
    // applications 2, large and old files 3.
    const int index = int(DiskUsageCategory::rawValue(category));
    DiskUsageDetailedInfoVC* page = navigator.detailedInfoVCs().value(category);
    EXPECT_EQ(strip->itemAt(index)->widget(), page->view());
    EXPECT_EQ(page->categoryType(), category);
    EXPECT_EQ(page->delegate(), &delegate);
    EXPECT_EQ(buttons->itemAt(index)->widget(), button(category));
    EXPECT_EQ(button(category)->appCategory(), category);
    EXPECT_EQ(button(category)->size(), QSize(74, 40));
  }
  EXPECT_EQ(navigator.childViewWidth(), 300);
  EXPECT_EQ(strip->spacing(), 20);
  EXPECT_FALSE(navigator.viewWasLoaded());
}

TEST_F(DiskUsageDetailedInfoNavigationTest, EachCategoryPutsItsPageInTheWindow) {
  // Each step is a page width of 300 plus the spacing of 20, so the offset is the raw value times
  // -320: applications, 2, gives -640. The cases are not in strip order, so the strip moves in
  // both directions.
  const std::vector<std::pair<DiskUsageCategoryType, double>> offsets = {
      {DiskUsageCategoryType::applications, -640},
      {DiskUsageCategoryType::junkFiles, 0},
      {DiskUsageCategoryType::largeAndOldFiles, -960},
      {DiskUsageCategoryType::duplicateFiles, -320},
  };
  for (const auto& [category, offset] : offsets) {
    SCOPED_TRACE(DiskUsageCategory::categoryName(category).toStdString());
    navigator.setCurrentCategory(category);
    EXPECT_EQ(stripOffset(), offset);
    EXPECT_EQ(pageLeftInWindow(category), 0);
  }
}

TEST_F(DiskUsageDetailedInfoNavigationTest, FirstShowJumpsAndLaterOnesSlide) {
  DiskUsageAnimationTiming::setDurationFactor(1);
  navigator.setCurrentCategory(DiskUsageCategoryType::applications);
  EXPECT_EQ(stripOffset(), -640);
  EXPECT_EQ(navigator.slideAnimation(), nullptr);
  EXPECT_TRUE(navigator.viewWasLoaded());

  navigator.setCurrentCategory(DiskUsageCategoryType::duplicateFiles);
  ASSERT_NE(navigator.slideAnimation(), nullptr);
  EXPECT_EQ(navigator.slideAnimation()->duration(), 250);
  EXPECT_EQ(navigator.slideAnimation()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(stripOffset(), -640);
  // The navigator drops its animation when it ends, so a null pointer marks the end of the slide.
  EXPECT_TRUE(processEventsUntil([&] { return navigator.slideAnimation() == nullptr; }));
  EXPECT_EQ(stripOffset(), -320);
  EXPECT_EQ(pageLeftInWindow(DiskUsageCategoryType::duplicateFiles), 0);

  // After Back the next show jumps again.
  navigator.backArrowPressed();
  // Back clears the flag, and that is what makes the next show a jump though the strip already
  // stands on another page.
  EXPECT_FALSE(navigator.viewWasLoaded());
  navigator.setCurrentCategory(DiskUsageCategoryType::largeAndOldFiles);
  EXPECT_EQ(navigator.slideAnimation(), nullptr);
  EXPECT_EQ(stripOffset(), -960);
}

// A jump while a slide runs must not be undone by the rest of the slide.
TEST_F(DiskUsageDetailedInfoNavigationTest, JumpDuringSlideStaysPut) {
  DiskUsageAnimationTiming::setDurationFactor(1);
  navigator.setCurrentCategory(DiskUsageCategoryType::junkFiles);
  navigator.setCurrentCategory(DiskUsageCategoryType::largeAndOldFiles);
  // The guarded pointer sees the animation object being deleted, which the navigator's own pointer
  // going null would not prove.
  QPointer<QParallelAnimationGroup> slide = navigator.slideAnimation();
  ASSERT_FALSE(slide.isNull());
  // Back comes while the slide to -960 is still running; the jump to duplicates must stop it, or
  // its next step would overwrite -320.
  navigator.backArrowPressed();
  navigator.setCurrentCategory(DiskUsageCategoryType::duplicateFiles);
  EXPECT_EQ(navigator.slideAnimation(), nullptr);
  EXPECT_EQ(stripOffset(), -320);
  // The old slide is gone, so nothing moves the strip from where the jump
  // put it.
  EXPECT_TRUE(slide.isNull());
}

TEST_F(DiskUsageDetailedInfoNavigationTest, WithoutDurationTheSlideEndsAtOnce) {
  navigator.setCurrentCategory(DiskUsageCategoryType::junkFiles);
  // The second show takes the slide path, not the jump, since a category is already showing; a
  // duration of 0 ends it within the call.
  navigator.setCurrentCategory(DiskUsageCategoryType::applications);
  EXPECT_EQ(stripOffset(), -640);
  EXPECT_EQ(navigator.slideAnimation(), nullptr);
}

TEST_F(DiskUsageDetailedInfoNavigationTest, SwitcherClickShowsItsCategory) {
  navigator.setCurrentCategory(DiskUsageCategoryType::applications);
  QTest::mouseClick(button(DiskUsageCategoryType::duplicateFiles), Qt::LeftButton);
  EXPECT_EQ(navigator.currentCategory(), DiskUsageCategoryType::duplicateFiles);
  EXPECT_EQ(stripOffset(), -320);
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases())
    EXPECT_EQ(button(category)->isSelected(), category == DiskUsageCategoryType::duplicateFiles);

  // The button of the category shown still refreshes and reports it.
  delegate.recordQuestions.clear();
  QTest::mouseClick(button(DiskUsageCategoryType::duplicateFiles), Qt::LeftButton);
  EXPECT_EQ(delegate.recordQuestions, QList<qint64>{1});
  // One entry per show: 2 from the first call, 1 from the first click and 1 from the repeat click.
  EXPECT_EQ(delegate.savedStates, (QList<qint64>{2, 1, 1}));
  EXPECT_EQ(stripOffset(), -320);
}

TEST_F(DiskUsageDetailedInfoNavigationTest, ShowingACategoryRefreshesOnlyItsPage) {
  delegate.report(DiskUsageCategoryType::applications, 100, 1);
  navigator.setCurrentCategory(DiskUsageCategoryType::applications);
  delegate.report(DiskUsageCategoryType::applications, 2048, 2);
  delegate.report(DiskUsageCategoryType::duplicateFiles, 4096, 3);
  delegate.recordQuestions.clear();
  // Asking for the category already shown is a refresh too, and fetches the new 2048 in place of
  // 100.
  navigator.setCurrentCategory(DiskUsageCategoryType::applications);
  EXPECT_EQ(delegate.recordQuestions, QList<qint64>{2});
  EXPECT_EQ(navigator.detailedInfoVCs().value(DiskUsageCategoryType::applications)->info()->getTotalSize(), 2048u);
  // Its figures were ready, but its page has not been shown, so it never asked for them.
  EXPECT_EQ(navigator.detailedInfoVCs().value(DiskUsageCategoryType::duplicateFiles)->info(), nullptr);
}

TEST_F(DiskUsageDetailedInfoNavigationTest, BackButtonReturnsToTheOverview) {
  navigator.setCurrentCategory(DiskUsageCategoryType::junkFiles);
  QTest::mouseClick(navigator.backBtn(), Qt::LeftButton);
  EXPECT_EQ(delegate.returnsToOverview, 1);
  EXPECT_FALSE(navigator.viewWasLoaded());
  EXPECT_EQ(navigator.currentCategory(), DiskUsageCategoryType::junkFiles);
}

TEST_F(DiskUsageDetailedInfoNavigationTest, ActionButtonLaunchesTheShownCategorysProduct) {
  navigator.setCurrentCategory(DiskUsageCategoryType::largeAndOldFiles);
  QTest::mouseClick(navigator.detailedInfoVCs().value(DiskUsageCategoryType::largeAndOldFiles)->actionButton(),
                    Qt::LeftButton);
  EXPECT_EQ(delegate.launchedApps, QList<qint64>{3});
}

TEST_F(DiskUsageDetailedInfoNavigationTest, LookStylesBoxButtonsAndPages) {
  const QIcon back = solidIcon(Qt::black);
  const QIcon junkNormal = solidIcon(Qt::red), junkSelected = solidIcon(Qt::darkRed);
  const QIcon appsNormal = solidIcon(Qt::green), appsSelected = solidIcon(Qt::darkGreen);
  const QIcon appsEarlierSelected = solidIcon(Qt::yellow);
  // Set before the look, which has no selected picture for applications, so that a wrong overwrite
  // with an empty icon would show.
  button(DiskUsageCategoryType::applications)->setSelectImage(appsEarlierSelected);
  // Junk files is selected before the look arrives, so applying the look has to update the
  // selected state and not only the normal one.
  navigator.setCurrentCategory(DiskUsageCategoryType::junkFiles);

  DiskUsageDetailedInfoNavigationVC::UIConfigurator look;
  look.cornerRadius = 8;
  look.borderWidth = 1;
  look.borderColor = QColor(Qt::blue);
  look.backButtonImage = back;
  look.appIconStateImages = {{DiskUsageCategoryType::junkFiles, junkNormal},
                             {DiskUsageCategoryType::applications, appsNormal}};
  look.appIconSelectImages = {{DiskUsageCategoryType::junkFiles, junkSelected}};
  look.detailedInfoVCUIConfigurator = PlainDetailedInfoLooks::pageLook();
  navigator.setStyleConfigurator(look);

  CustomSectionView* box = navigator.backgroundView();
  EXPECT_EQ(box->backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(box->borderColor(), QColor(Qt::blue));
  EXPECT_EQ(box->cornerRadius(), 8);
  EXPECT_EQ(box->borderWidth(), 1);
  // Icons have no equality operator; copies of one icon share a cache key, so equal keys mean the
  // same picture.
  EXPECT_EQ(navigator.backBtn()->image().cacheKey(), back.cacheKey());
  // The shown junk button takes its selected picture, pressed or not.
  EXPECT_EQ(button(DiskUsageCategoryType::junkFiles)->image().cacheKey(), junkSelected.cacheKey());
  EXPECT_EQ(button(DiskUsageCategoryType::junkFiles)->alternateImage().cacheKey(), junkSelected.cacheKey());
  EXPECT_EQ(button(DiskUsageCategoryType::applications)->image().cacheKey(), appsNormal.cacheKey());
  // A category without a selected picture in the look keeps its own.
  EXPECT_EQ(button(DiskUsageCategoryType::applications)->selectImage().cacheKey(), appsEarlierSelected.cacheKey());
  // The click moves the selection, and both buttons must swap pictures: applications to its kept
  // selected one, junk files back to normal.
  QTest::mouseClick(button(DiskUsageCategoryType::applications), Qt::LeftButton);
  EXPECT_EQ(button(DiskUsageCategoryType::applications)->image().cacheKey(), appsEarlierSelected.cacheKey());
  EXPECT_EQ(button(DiskUsageCategoryType::junkFiles)->image().cacheKey(), junkNormal.cacheKey());
  for (DiskUsageDetailedInfoVC* page : navigator.detailedInfoVCs()) {
    EXPECT_TRUE(page->styleConfigurator().has_value());
    EXPECT_EQ(page->categoryNameLabel()->stringValue(), DiskUsageCategory::categoryName(page->categoryType()));
  }
}

TEST_F(DiskUsageDetailedInfoNavigationTest, ASwitcherWhoseSourceIsGoneDoesNothing) {
  AppIconButton orphan;
  orphan.setAppCategory(DiskUsageCategoryType::junkFiles);
  orphan.setupAppearance();
  {
    DiskUsageDetailedInfoNavigationVC source;
    // The source ends with this block while the button lives on, so the button has to drop the
    // pointer by itself.
    orphan.setCurrentCategorySource(&source);
    EXPECT_EQ(orphan.currentCategorySource(), &source);
  }
  EXPECT_EQ(orphan.currentCategorySource(), nullptr);
  orphan.show();
  QTest::mouseClick(&orphan, Qt::LeftButton);
}

// Without a delegate a category change reports nothing and Back only
// forgets that the area was showing.
TEST(DiskUsageDetailedInfoNavigationWithoutDelegateTest, ChangesReportNothing) {
  // This test has no fixture, so it sets the factor itself and restores it on its last line; the
  // checks are EXPECT rather than ASSERT, so a failed one still gets there.
  DiskUsageAnimationTiming::setDurationFactor(0);
  DiskUsageDetailedInfoNavigationVC navigator;
  navigator.view();
  navigator.setCurrentCategory(DiskUsageCategoryType::applications);
  EXPECT_EQ(navigator.stackViewLeadingContraint()->constant(), -640);
  navigator.backArrowPressed();
  EXPECT_FALSE(navigator.viewWasLoaded());
  for (DiskUsageDetailedInfoVC* page : navigator.detailedInfoVCs()) EXPECT_EQ(page->delegate(), nullptr);
  DiskUsageAnimationTiming::setDurationFactor(1);
}

// A look given before the view exists is applied when the view is built.
TEST(DiskUsageDetailedInfoNavigationLookTest, LookSetBeforeTheViewAppliesWhenItIsBuilt) {
  DiskUsageDetailedInfoNavigationVC navigator;
  DiskUsageDetailedInfoNavigationVC::UIConfigurator look;
  look.backgroundColor = QColor(Qt::white);
  look.appIconStateImages = {{DiskUsageCategoryType::duplicateFiles, solidIcon(Qt::red)}};
  look.detailedInfoVCUIConfigurator = PlainDetailedInfoLooks::pageLook();
  // No pages or buttons exist yet, so the look is kept until view() builds them.
  navigator.setStyleConfigurator(look);
  navigator.view();
  EXPECT_EQ(navigator.backgroundView()->backgroundColor(), QColor(Qt::white));
  EXPECT_FALSE(navigator.appButtons().value(DiskUsageCategoryType::duplicateFiles)->image().isNull());
  // The text comes from the page look, so this shows that the look is passed on to the pages as
  // well.
  EXPECT_EQ(navigator.detailedInfoVCs().value(DiskUsageCategoryType::junkFiles)->removableFilesLabel()->stringValue(),
            "Removable");
}

}  // namespace
