/*
 * Runs the disk usage panel against a scripted owner whose search manager, launcher and state
 * handler record what they are asked, and checks titles, figures, pages and animations in each
 * state. Search reports are fed in by hand, so a test decides when a scan moves on. Durations are
 * scaled to zero by default; tests that look into the middle of an animation set the factor to 1
 * and then push the running animations to their ends instead of waiting. Styling is what brings a
 * panel to life, so everything it reads on loading has to be in place before that.
 */
#include <gtest/gtest.h>

#include "VolumeFigures.h"

#include <QParallelAnimationGroup>
#include <QTest>
#include <QVariantAnimation>
#include <functional>
#include <map>

#include "ArcSpinner.h"
#include "DiskUsageTestLook.h"
#include "DiskUsageTestOwner.h"
#include "EventLoop.h"
#include "FreshStandardDefaults.h"
#include "appstyle/StyledLineLabel.h"
#include "promo/AppIconButton.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "uikit/CustomButton.h"
#include "uikit/CustomSectionView.h"
#include "uikit/FormatByteSize.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ZVCustomDisclosureButton.h"

namespace disk_usage_section_test {

using Category = DiskUsageCategoryType;

// The raw values run 2, 0, 3, 1, so a test that passes with this list doesn't lean on reports
// coming in category order.
const std::vector<Category> kShuffled{Category::applications, Category::junkFiles, Category::largeAndOldFiles,
                                      Category::duplicateFiles};

// The owner outlives the panels built from it: a test that calls make() several times sees the
// recorded searches, launches and writes add up across them.
struct SectionFixture : ::testing::Test {
  // Mutable so that the const helper lastViewed() can reach the store.
  mutable FreshStandardDefaults defaults;
  DiskUsageTestOwner owner;
  std::unique_ptr<DiskUsageSectionVC> section;
  // Turns null by itself when the spinner is deleted; the fixture creates spinners but never
  // deletes one.
  QPointer<ArcSpinner> spinner;

  SectionFixture() {
    DiskUsageAnimationTiming::setDurationFactor(0);
    DiskUsageTestLook::fillCategoryColors();
  }
  ~SectionFixture() override {
    // The panel goes first, while its owner is alive and before the static duration factor and
    // category colours are put back for later tests.
    section.reset();
    DiskUsageAnimationTiming::setDurationFactor(1);
    DiskUsageCategory::setCategoryColors({});
  }

  // A panel of the fixture's owner, on screen, 560 wide, that reads
  // `volume` as the start-up volume; styled unless told otherwise.
  DiskUsageSectionVC& make(bool loadFromStart, bool styled = true,
                           std::optional<FolderFileSystem> volume = volumeFigures(1000, 250)) {
    section = owner.makeSection(loadFromStart);
    // Must come before style(): a styled panel that loads from the start reads its volume figure
    // right away.
    section->setStartupVolumeReader([volume] { return volume; });
    section->view()->resize(560, section->view()->height());
    section->view()->show();
    section->view()->activateWindow();
    // The wait is bounded and its result isn't checked, so a window that doesn't become active
    // delays the test but doesn't stop it here.
    processEventsUntil([&] { return section->view()->isActiveWindow(); }, 2000);
    if (styled) style();
    return *section;
  }
  void style() {
    // Each styling gets a new spinner, which lets a test tell whether the panel has taken over the
    // new look.
    spinner = new ArcSpinner(Qt::white);
    section->setStyleConfigurator(DiskUsageTestLook::configurator(spinner));
  }

  QString title() const { return section->overallDetailsButton()->title(); }
  bool actionEnabled() const { return section->overallDetailsButton()->isEnabled(); }
  QString percentage() const { return section->hddUsagePercentageLabel()->stringValue(); }
  bool percentageShown() const { return !section->hddUsagePercentageLabel()->isHidden(); }
  DiskUsageCategoryVC& tile(Category category) const { return *section->categoriesVCsDict().at(category); }
  QString tileSize(Category category) const { return tile(category).sizeLabel()->stringValue(); }
  qint64 lastViewed() const { return defaults.store().value(QStringLiteral("LastViewedSearchResults")).toLongLong(); }
  DiskUsageDetailedInfoNavigationVC& navigator() const { return *section->diskUsageDetailedInfoNavigationVC(); }
  bool navigatorInPanel() const {
    // The loaded check comes first, so view() is asked only of a navigator that already has one.
    return navigator().isViewLoaded() && navigator().view()->parentWidget() == section->view();
  }

  // A failed ASSERT in a helper leaves just the helper; the calling test carries on and shows its
  // own failures.
  void reportAll() const { ASSERT_TRUE(owner.searchManager->reportSamples(kShuffled)); }
  // The panel loaded from the start and every category reported.
  void makeReady() {
    make(true);
    reportAll();
    ASSERT_FALSE(section->isScanning());
  }

  // The panel's animation groups running now (the detail area's slide
  // included).
  QList<QParallelAnimationGroup*> runningGroups() const {
    QList<QParallelAnimationGroup*> running;
    // The search goes through all levels of children, which is how the groups of nested
    // controllers are found as well.
    for (QParallelAnimationGroup* group : section->findChildren<QParallelAnimationGroup*>()) {
      if (group->state() == QAbstractAnimation::Running) running.append(group);
    }
    return running;
  }
  // Runs the panel's own animation groups to their ends, and those their
  // completions start; it reaches no view, so it serves once the view is gone.
  void runOutPanelGroups() const {
    // Ten rounds are enough for chains such as expand, then slide, and the limit keeps animations
    // that restart each other from looping forever.
    for (int round = 0; round < 10 && !runningGroups().isEmpty(); ++round) {
      // Setting the time to the total duration stops a group and runs its completion at once. The
      // list is a snapshot, so groups started by a completion wait for the next round.
      for (QParallelAnimationGroup* group : runningGroups()) group->setCurrentTime(group->totalDuration());
    }
  }
  // Runs every animation to its end, and those its completions start; the
  // disclosure triangle's turn too.
  void finishAnimations() const {
    for (int round = 0; round < 10; ++round) {
      // Collected before anything is pushed on, because a completion can start new animations
      // while the list is being walked.
      QList<QAbstractAnimation*> running;
      for (QParallelAnimationGroup* group : runningGroups()) running.append(group);
      for (auto* turn : section->disclosureDiskUsageSectionBtn()->findChildren<QVariantAnimation*>()) {
        if (turn->state() == QAbstractAnimation::Running) running.append(turn);
      }
      if (running.isEmpty()) return;
      for (QAbstractAnimation* animation : running) animation->setCurrentTime(animation->totalDuration());
    }
  }
};

TEST_F(SectionFixture, TheScriptedOwnerDrivesThePanelFromIdleThroughAScanToPagesAndBack) {
  // Not loaded from the start, so the panel comes up idle and searches only when asked.
  make(false);
  // Idle: nothing searched, lower part collapsed and the handler told so.
  EXPECT_EQ(title(), "Analyze Disk");
  EXPECT_EQ(percentage(), "-");
  EXPECT_TRUE(section->disclosureDiskUsageSectionBtn()->isHidden());
  EXPECT_EQ(section->expandablePartHeight(), 0);
  // Exactly one write: with no duration the initial collapse has already ended when make()
  // returns.
  EXPECT_EQ(owner.stateHandler->writes(), std::vector<bool>{false});
  EXPECT_TRUE(owner.searchManager->fullSearches().empty());

  QTest::mouseClick(section->overallDetailsButton(), Qt::LeftButton);
  EXPECT_EQ(title(), "Scanning...");
  EXPECT_FALSE(actionEnabled());
  EXPECT_FALSE(percentageShown());
  EXPECT_TRUE(spinner->isTurning());
  EXPECT_EQ(section->expandablePartHeight(), DiskUsageSectionVC::kExpandedPartHeight);
  EXPECT_EQ(owner.searchManager->fullSearches(), std::vector<bool>{true});
  for (Category category : DiskUsageCategory::allCases()) {
    EXPECT_EQ(tileSize(category), "...");
    EXPECT_TRUE(tile(category).sizeLabel()->disabled());
  }

  // Four reports in any order: the fourth ends the scan.
  for (size_t index = 0; index < kShuffled.size(); ++index) {
    // Checked before every report, so a scan that ended after three would show up here.
    EXPECT_EQ(title(), "Scanning...") << index;
    ASSERT_TRUE(owner.searchManager->report(ScriptedSearchManager::sampleRecord(kShuffled[index])));
  }
  EXPECT_EQ(title(), "Manage my Mac");
  EXPECT_TRUE(actionEnabled());
  EXPECT_TRUE(percentageShown());
  // 250 of 1000 are free, which leaves 750 / 1000 used.
  EXPECT_EQ(percentage(), "75%");
  EXPECT_FALSE(spinner->isTurning());
  EXPECT_TRUE(section->scanningSizeProgressIndicatorContainer()->isHidden());
  for (Category category : DiskUsageCategory::allCases()) {
    EXPECT_EQ(tileSize(category),
              formatByteSize(qint64(ScriptedSearchManager::sampleRecord(category)->getTotalSize())));
  }

  // A tile's size asks for that category again.
  QTest::mouseClick(tile(Category::duplicateFiles).sizeLabel(), Qt::LeftButton);
  // 1 is the raw value of duplicateFiles.
  EXPECT_EQ(owner.searchManager->typeSearches(), std::vector<qint64>{1});
  EXPECT_EQ(title(), "Scanning...");
  EXPECT_EQ(tileSize(Category::duplicateFiles), "...");
  // A scan for one category ends with a single report, where the full one needed all four.
  ASSERT_TRUE(owner.searchManager->report(ScriptedSearchManager::record(Category::duplicateFiles, 5000, 2)));
  EXPECT_EQ(title(), "Manage my Mac");
  // 5000 / 1024 = 4.883, shown with two decimals.
  EXPECT_EQ(tileSize(Category::duplicateFiles), "4.88 KB");

  // A tile opens its page; the switcher slides to another; Back returns.
  QWidget* applications = tile(Category::applications).view();
  // Aimed near the top edge, because a click on the size label would ask for a new search instead
  // of opening the page.
  QTest::mouseClick(applications, Qt::LeftButton, {}, QPoint(applications->width() / 2, 3));
  EXPECT_EQ(section->state(), AdState::applicationsUnused);
  EXPECT_EQ(lastViewed(), 4);
  EXPECT_TRUE(navigatorInPanel());
  EXPECT_TRUE(section->overallView()->isHidden());
  // The overall view has moved left by one panel width, the 560 set in make().
  EXPECT_EQ(section->overallView()->x(), -560);
  AppIconButton* largeFiles = navigator().appButtons().value(Category::largeAndOldFiles);
  QTest::mouseClick(largeFiles, Qt::LeftButton);
  EXPECT_EQ(navigator().currentCategory(), Category::largeAndOldFiles);
  EXPECT_EQ(lastViewed(), 3);
  const double pageStep = navigator().childViewWidth() + DiskUsageDetailedInfoNavigationVC::kDetailedInfoStripSpacing;
  // largeAndOldFiles has raw value 3, so the strip of pages has moved left by three steps, each a
  // page plus the spacing.
  EXPECT_DOUBLE_EQ(navigator().stackViewLeadingContraint()->constant(), -3 * pageStep);
  QTest::mouseClick(navigator().backBtn(), Qt::LeftButton);
  EXPECT_EQ(section->state(), AdState::overall);
  EXPECT_FALSE(navigatorInPanel());
  EXPECT_FALSE(section->overallView()->isHidden());
  EXPECT_EQ(section->overallView()->geometry(), QRect(0, 0, 560, section->view()->height()));

  // Loaded: the action button opens the junk-files product.
  QTest::mouseClick(section->overallDetailsButton(), Qt::LeftButton);
  EXPECT_EQ(owner.launcher->launches(), std::vector<qint64>{0});
  // The same button that started the scan now launches instead; the number of full searches stays
  // at one.
  EXPECT_EQ(owner.searchManager->fullSearches().size(), 1u);
}

TEST_F(SectionFixture, EachCategoryOpensItsPageAndStoresItsPageNumber) {
  makeReady();
  // The stored number isn't always the raw value plus one: applications (2) stores 4 and
  // largeAndOldFiles (3) stores 3, while the first two categories store 1 and 2.
  const struct {
    Category category;
    AdState page;
    qint64 stored;
  } cases[] = {
      {Category::junkFiles, AdState::junkFiles, 1},
      {Category::duplicateFiles, AdState::duplicates, 2},
      {Category::applications, AdState::applicationsUnused, 4},
      {Category::largeAndOldFiles, AdState::unusedFiles, 3},
  };
  for (const auto& row : cases) {
    // Clears the number left by the previous row, so the one read below was written by this
    // opening.
    defaults.store().removeValue(QStringLiteral("LastViewedSearchResults"));
    section->showView(DiskUsageCategory::rawValue(row.category));
    // Without duration both phases end at once, completions included.
    EXPECT_TRUE(runningGroups().isEmpty());
    EXPECT_FALSE(section->isAnimating());
    EXPECT_EQ(section->state(), row.page) << int(row.category);
    EXPECT_EQ(lastViewed(), row.stored) << int(row.category);
    EXPECT_EQ(navigator().currentCategory(), row.category);
    section->returnToOverallSection();
    EXPECT_EQ(section->state(), AdState::overall);
  }
  EXPECT_EQ(section->getInfoForCategory(2)->getTotalSize(),
            ScriptedSearchManager::sampleRecord(Category::applications)->getTotalSize());
  // Valid raw values run from 0 to 3; 4 is the first one past the end.
  EXPECT_EQ(section->getInfoForCategory(4), nullptr);
}

TEST_F(SectionFixture, PagesDoNotOpenWhileScanningOrSlidingOrWithoutFigures) {
  // Idle: no figures yet.
  make(false);
  section->showView(0);
  EXPECT_EQ(section->state(), AdState::overall);
  EXPECT_FALSE(navigatorInPanel());

  // Scanning, with three categories in.
  section->detailsButtonPressed();
  ASSERT_TRUE(
      owner.searchManager->reportSamples({Category::junkFiles, Category::duplicateFiles, Category::applications}));
  // Three of four reports leave the scan running, so even a category that already has its figures
  // can't be opened yet.
  ASSERT_TRUE(section->isScanning());
  section->showView(0);
  EXPECT_EQ(section->state(), AdState::overall);
  EXPECT_FALSE(navigatorInPanel());

  // Ready: a value that names no category opens nothing.
  ASSERT_TRUE(owner.searchManager->report(ScriptedSearchManager::sampleRecord(Category::largeAndOldFiles)));
  ASSERT_FALSE(section->isScanning());
  // The nearest values on either side of the valid range 0 to 3.
  for (qint64 odd : {-1LL, 4LL}) {
    section->showView(odd);
    EXPECT_EQ(section->state(), AdState::overall) << odd;
    EXPECT_FALSE(navigatorInPanel()) << odd;
    EXPECT_TRUE(runningGroups().isEmpty()) << odd;
  }

  // Sliding: a second page and a return wait for the slide to end.
  DiskUsageAnimationTiming::setDurationFactor(1);
  section->showView(0);
  ASSERT_TRUE(section->isAnimating());
  // The state changes when the slide ends, not when it begins.
  EXPECT_EQ(section->state(), AdState::overall);
  EXPECT_FALSE(section->disclosureDiskUsageSectionBtn()->btn()->isEnabled());
  // Both calls are dropped, not queued: a return or second page carried out later would leave a
  // state other than junkFiles below.
  section->showView(1);
  section->returnToOverallSection();
  EXPECT_EQ(navigator().currentCategory(), Category::junkFiles);
  finishAnimations();
  EXPECT_FALSE(section->isAnimating());
  EXPECT_EQ(section->state(), AdState::junkFiles);
  EXPECT_TRUE(section->disclosureDiskUsageSectionBtn()->btn()->isEnabled());
}

TEST_F(SectionFixture, TheHandlerHearsTheEndOfEachExpandAndCollapse) {
  // Set before make(), so that even the collapse that comes with the idle state is caught while
  // running.
  DiskUsageAnimationTiming::setDurationFactor(1);
  make(false);
  DiskUsageDiagramViewController& bar = *section->diagramVC();
  EXPECT_TRUE(owner.stateHandler->writes().empty()) << "the collapse is still running";
  finishAnimations();
  EXPECT_EQ(owner.stateHandler->writes(), std::vector<bool>{false});
  EXPECT_EQ(section->expandablePartHeight(), 0);
  EXPECT_FALSE(bar.isCursorChangingEnabled());

  section->detailsButtonPressed();
  // Still the one write from the collapse; a plain expansion is reported when it ends.
  EXPECT_EQ(owner.stateHandler->writes().size(), 1u);
  EXPECT_FALSE(bar.isCursorChangingEnabled());
  ASSERT_EQ(runningGroups().size(), 1);
  EXPECT_EQ(runningGroups().front()->duration(), 300);
  finishAnimations();
  EXPECT_EQ(owner.stateHandler->writes(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(bar.isCursorChangingEnabled());
  EXPECT_EQ(section->expandablePartHeight(), DiskUsageSectionVC::kExpandedPartHeight);

  // The disclosure triangle collapses and expands; the bar's cursor stays
  // off from a collapse until an expansion has ended.
  reportAll();
  section->disclosureDiskUsageSectionBtn()->onBtnPressed();
  // Off as soon as the collapse starts, whereas it comes back on only after an expansion has
  // finished.
  EXPECT_FALSE(bar.isCursorChangingEnabled());
  finishAnimations();
  EXPECT_EQ(owner.stateHandler->writes().back(), false);
  EXPECT_FALSE(bar.isCursorChangingEnabled());
  EXPECT_TRUE(owner.stateHandler->isDiskUsageSectionExpanded() == false);
  section->disclosureDiskUsageSectionBtn()->onBtnPressed();
  EXPECT_FALSE(bar.isCursorChangingEnabled());
  finishAnimations();
  EXPECT_EQ(owner.stateHandler->writes(), (std::vector<bool>{false, true, false, true}));
  EXPECT_TRUE(bar.isCursorChangingEnabled());

  // A collapse that overtakes an expansion wins, and both tell the handler.
  section->collapseSection();
  section->expandSection();
  section->collapseSection();
  finishAnimations();
  EXPECT_EQ(section->expandablePartHeight(), 0);
  EXPECT_EQ(owner.stateHandler->writes().back(), false);
}

TEST_F(SectionFixture, APageOpenedFromACollapsedPanelExpandsItFirst) {
  makeReady();
  // Done without duration, so the panel is fully collapsed before the factor goes up.
  section->collapseSection();
  DiskUsageAnimationTiming::setDurationFactor(1);
  section->showView(2);
  // Unlike a plain expansion, which is reported at its end, one made for a page is reported when
  // it starts.
  EXPECT_EQ(owner.stateHandler->writes().back(), true) << "told at once";
  EXPECT_TRUE(section->disclosureDiskUsageSectionBtn()->isExpanded());
  ASSERT_EQ(runningGroups().size(), 1);
  // Half the 300 of an ordinary expansion.
  EXPECT_EQ(runningGroups().front()->duration(), 150);
  // isAnimating() covers the slide between pages, not the expansion that comes before it.
  EXPECT_FALSE(section->isAnimating());
  // Reaching the end runs the completion, and that starts the slide within this call.
  runningGroups().front()->setCurrentTime(150);
  EXPECT_EQ(section->expandablePartHeight(), DiskUsageSectionVC::kExpandedPartHeight);
  ASSERT_TRUE(section->isAnimating()) << "the slide follows";
  ASSERT_FALSE(runningGroups().isEmpty());
  EXPECT_EQ(runningGroups().front()->duration(), 1000);
  finishAnimations();
  EXPECT_EQ(section->state(), AdState::applicationsUnused);

  // From an expanded panel the slide starts at once.
  section->returnToOverallSection();
  finishAnimations();
  // No expansion is needed, so isAnimating() is true straight after the call.
  section->showView(3);
  EXPECT_TRUE(section->isAnimating());
  finishAnimations();
  EXPECT_EQ(section->state(), AdState::unusedFiles);
}

TEST_F(SectionFixture, ASecondPageWaitsWhileTheFirstIsStillExpandingThePanel) {
  makeReady();
  section->collapseSection();
  DiskUsageAnimationTiming::setDurationFactor(1);
  section->showView(2);
  ASSERT_EQ(runningGroups().size(), 1);
  ASSERT_FALSE(section->isAnimating()) << "still expanding";
  // isAnimating() is still false here, so it can't be what holds these two calls back; the pending
  // page has to block them from the moment the expansion starts.
  section->showView(0);
  section->returnToOverallSection();
  ASSERT_EQ(runningGroups().size(), 1) << "nothing else started";
  finishAnimations();
  EXPECT_EQ(section->state(), AdState::applicationsUnused);
  EXPECT_EQ(navigator().currentCategory(), Category::applications);
  EXPECT_EQ(lastViewed(), 4);
  // One full panel width to the left, which shows that the slide of the first page ran to its end.
  EXPECT_EQ(section->overallView()->x(), -560);

  // Once the page is in, another one slides in as usual.
  section->showView(0);
  EXPECT_TRUE(section->isAnimating());
  finishAnimations();
  EXPECT_EQ(section->state(), AdState::junkFiles);
}

TEST_F(SectionFixture, ARestyleKeepsTheStateAndShowsItInTheNewLook) {
  // The scanning row already has 75% as its text although the label is hidden during a scan: the
  // figure is read on loading, not when the scan ends.
  const struct {
    const char* name;
    bool loadFromStart;
    std::vector<Category> reported;
    const char* title;
    bool scanning;
    const char* percentage;
  } cases[] = {
      {"idle", false, {}, "Analyze Disk", false, "-"},
      {"scanning", true, {Category::junkFiles}, "Scanning...", true, "75%"},
      {"ready", true, kShuffled, "Manage my Mac", false, "75%"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    make(row.loadFromStart);
    ASSERT_TRUE(owner.searchManager->reportSamples(row.reported));
    finishAnimations();
    // Taken per row, since the owner keeps counting over all three panels; the checks below
    // compare against these figures.
    const size_t searches = owner.searchManager->fullSearches().size();
    const std::vector<qint64> launches = owner.launcher->launches();
    const int height = section->expandablePartHeight();
    const bool disclosureHidden = section->disclosureDiskUsageSectionBtn()->isHidden();
    std::map<Category, QString> sizes;
    for (Category category : DiskUsageCategory::allCases()) sizes[category] = tileSize(category);

    // Replaces the spinner as well, so from here on spinner means the new one, and it has to take
    // up the turning or hidden state of the scan.
    style();
    finishAnimations();
    EXPECT_EQ(section->styleConfigurator()->spinner, spinner);
    EXPECT_EQ(title(), row.title);
    EXPECT_EQ(actionEnabled(), !row.scanning);
    EXPECT_EQ(section->isScanning(), row.scanning);
    EXPECT_EQ(spinner->isTurning(), row.scanning);
    EXPECT_EQ(spinner->isHidden(), !row.scanning);
    EXPECT_EQ(percentage(), row.percentage);
    EXPECT_EQ(section->expandablePartHeight(), height);
    EXPECT_EQ(section->disclosureDiskUsageSectionBtn()->isHidden(), disclosureHidden);
    EXPECT_EQ(owner.searchManager->fullSearches().size(), searches);
    for (Category category : DiskUsageCategory::allCases()) EXPECT_EQ(tileSize(category), sizes[category]);

    // The action button still does what the state asks of it.
    section->detailsButtonPressed();
    if (row.loadFromStart) {
      EXPECT_EQ(owner.searchManager->fullSearches().size(), searches);
      ASSERT_EQ(owner.launcher->launches().size(), launches.size() + 1);
      EXPECT_EQ(owner.launcher->launches().back(), 0);
    } else {
      EXPECT_EQ(owner.searchManager->fullSearches().size(), searches + 1);
      EXPECT_EQ(owner.launcher->launches(), launches);
    }
  }
}

TEST_F(SectionFixture, AViewDestroyedBeforeThePanelTakesItsAnimationsAlong) {
  // The view goes while the lower part expands, while a page slides in, and
  // while it slides back.
  const struct {
    const char* name;
    // Sets up a panel and leaves it with an animation under way. The factor goes up just before
    // the step to be interrupted, so that the steps leading there finish at once.
    std::function<void()> moment;
  } cases[] = {
      {"expanding",
       [this] {
         DiskUsageAnimationTiming::setDurationFactor(1);
         make(true);
       }},
      {"opening a page",
       [this] {
         makeReady();
         DiskUsageAnimationTiming::setDurationFactor(1);
         section->showView(0);
       }},
      {"returning",
       [this] {
         makeReady();
         section->showView(1);
         DiskUsageAnimationTiming::setDurationFactor(1);
         section->returnToOverallSection();
       }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    row.moment();
    ASSERT_FALSE(runningGroups().isEmpty());
    // The view is deleted from outside while the controller lives on, as happens when a parent
    // widget goes first. From here the accessors have to give null or 0.
    delete section->view();
    EXPECT_EQ(section->view(), nullptr);
    EXPECT_EQ(section->overallDetailsButton(), nullptr);
    EXPECT_EQ(section->categoryContainer(Category::junkFiles), nullptr);
    EXPECT_EQ(section->expandablePartHeight(), 0);
    // The panel's own groups went with the view; the detail strip's slide
    // moves nothing but its constraint.
    EXPECT_TRUE(section->findChildren<QParallelAnimationGroup*>(Qt::FindDirectChildrenOnly).isEmpty());

    // Nothing the owner, a search or a page may still call reaches a view.
    DiskUsageAnimationTiming::setDurationFactor(0);
    // The panel still listens to the search manager, so these reports do arrive at a controller
    // without a view.
    reportAll();
    section->rescanCategory(1);
    section->rescan();
    section->showView(2);
    section->returnToOverallSection();
    section->expandSection();
    section->collapseSection();
    section->disclosureDiskUsageSectionBtnPressed();
    section->detailsButtonPressed();
    ArcSpinner spareSpinner(Qt::white);
    section->setStyleConfigurator(DiskUsageTestLook::configurator(&spareSpinner));
    // The last calls are repeated with real durations, because an animation that did start would
    // then be running and have to be run out without touching a view.
    DiskUsageAnimationTiming::setDurationFactor(1);
    section->expandSection();
    section->showView(3);
    runOutPanelGroups();
    EXPECT_TRUE(runningGroups().isEmpty());
    // Has to come before the end of the round: the configurator was given the address of
    // spareSpinner, which lives on the stack here.
    section.reset();
  }
}

TEST_F(SectionFixture, ThePercentageIsTheUsedShareOfTheStartupVolumeReadOnLoading) {
  const struct {
    std::optional<FolderFileSystem> volume;
    const char* text;
  } cases[] = {
      {volumeFigures(1000, 250), "75%"},
      {volumeFigures(1000, 661), "33%"},
      {std::nullopt, "-"},
      {volumeFigures(0, 0), "-"},
  };
  for (const auto& row : cases) {
    make(true, true, row.volume);
    reportAll();
    EXPECT_EQ(percentage(), row.text);
    EXPECT_TRUE(percentageShown());
  }
  // A rescan keeps the figure of the load.
  section->setStartupVolumeReader([] { return volumeFigures(1000, 500); });
  section->rescan();
  EXPECT_FALSE(percentageShown());
  reportAll();
  EXPECT_EQ(percentage(), "-");
  // Unstyled, the panel enters no state: it searches nothing and reads no
  // figure.
  const size_t searches = owner.searchManager->fullSearches().size();
  // Told to load from the start, yet without a style it doesn't, so the search count stays where
  // it was.
  make(true, false, volumeFigures(1000, 250));
  EXPECT_EQ(owner.searchManager->fullSearches().size(), searches);
  EXPECT_EQ(percentage(), "-");
  EXPECT_FALSE(section->loaded());
}

TEST_F(SectionFixture, ALaterReportReplacesTheFirstAndMovesTheBarByTheDifference) {
  makeReady();
  DiskUsageDiagramViewController& bar = *section->diagramVC();
  qint64 sum = 0;
  for (Category category : DiskUsageCategory::allCases()) {
    sum += qint64(ScriptedSearchManager::sampleRecord(category)->getTotalSize());
  }
  EXPECT_EQ(bar.overallSize(), sum);
  const qint64 applications = qint64(ScriptedSearchManager::sampleRecord(Category::applications)->getTotalSize());
  // The same size again: the total stays put only if the new record takes the place of the old one
  // and isn't added to it.
  ASSERT_TRUE(owner.searchManager->report(ScriptedSearchManager::record(Category::applications, applications)));
  EXPECT_EQ(bar.overallSize(), sum);
  // 100 less than before, so the total has to drop by exactly 100.
  auto smaller = ScriptedSearchManager::record(Category::applications, applications - 100);
  ASSERT_TRUE(owner.searchManager->report(smaller));
  EXPECT_EQ(bar.overallSize(), sum - 100);
  EXPECT_EQ(section->getInfoForCategory(2), smaller);
  EXPECT_EQ(tileSize(Category::applications), formatByteSize(applications - 100));
  // Nothing, or a record of no category, changes nothing.
  section->onSpotlightManagerFoundFilesInfo(nullptr);
  auto stray = ScriptedSearchManager::record(Category::junkFiles, 7);
  // 9 lies outside the raw values 0 to 3. Had the record been counted under junkFiles, its size of
  // 7 would have changed the total.
  stray->setFileCategory(DiskUsageCategoryType(9));
  section->onSpotlightManagerFoundFilesInfo(stray);
  EXPECT_EQ(bar.overallSize(), sum - 100);
}

TEST_F(SectionFixture, TheLowerPartStartsAsTheHandlerRemembersIt) {
  // Without a stored value the handler's answer is collapsed, but without a handler the panel
  // starts expanded.
  const struct {
    std::optional<bool> stored;
    bool withHandler;
    bool expanded;
  } cases[] = {
      {true, true, true},
      {false, true, false},
      {std::nullopt, true, false},
      {std::nullopt, false, true},
  };
  for (const auto& row : cases) {
    DiskUsageTestOwner rowOwner;
    if (row.stored) {
      // Stored before the panel is built, since its height and triangle are checked right after
      // construction.
      rowOwner.stateHandler->store().setValue(QString::fromLatin1(DefaultsSectionStateHandler::kKey), *row.stored);
    }
    if (!row.withHandler) rowOwner.stateHandler = nullptr;
    // Left unstyled on purpose: styling would enter the idle state, which collapses the lower part
    // and writes false to the handler.
    const std::unique_ptr<DiskUsageSectionVC> panel = rowOwner.makeSection(false);
    EXPECT_EQ(panel->isSectionExpanded(), row.expanded);
    EXPECT_EQ(panel->expandablePartHeight(), row.expanded ? DiskUsageSectionVC::kExpandedPartHeight : 0);
    EXPECT_EQ(panel->disclosureDiskUsageSectionBtn()->isExpanded(), row.expanded);
    EXPECT_EQ(panel->diagramVC()->isCursorChangingEnabled(), row.expanded);
  }
}

TEST_F(SectionFixture, WithoutCollaboratorsTheScanNeverEndsAndNothingBreaks) {
  // Cleared before make(), because the panel gets its collaborators from the owner when it is
  // built.
  owner.searchManager = nullptr;
  owner.launcher = nullptr;
  make(false);
  section->detailsButtonPressed();
  EXPECT_EQ(title(), "Scanning...");
  EXPECT_FALSE(actionEnabled());
  // With no search manager there is nobody to report, so neither a rescan nor a request for a page
  // can move the panel out of its scan.
  section->rescanCategory(0);
  section->rescan();
  section->showView(0);
  section->launchApp(0);
  EXPECT_FALSE(section->ifAppExistForType(0));
  EXPECT_EQ(title(), "Scanning...");
  EXPECT_FALSE(actionEnabled());
  EXPECT_EQ(section->state(), AdState::overall);
}

TEST_F(SectionFixture, ASearchThatOutlivesThePanelReportsToNobody) {
  make(true);
  ASSERT_TRUE(owner.searchManager->reportSamples({Category::junkFiles}));
  section.reset();
  // False means that no listener took the record: the panel has to be off the manager's list once
  // it is destroyed, even halfway through a scan.
  EXPECT_FALSE(owner.searchManager->report(ScriptedSearchManager::sampleRecord(Category::applications)));
}

TEST_F(SectionFixture, TheLauncherAnswersForTheDetailPages) {
  makeReady();
  section->showView(0);
  DiskUsageDetailedInfoVC* junk = navigator().detailedInfoVCs().value(Category::junkFiles);
  // value() gives null for a category without a page, so this guards the calls that follow.
  ASSERT_NE(junk, nullptr);
  EXPECT_EQ(junk->actionButton()->title(), "Open Sorvik Pro");
  QTest::mouseClick(junk->actionButton(), Qt::LeftButton);
  // The button on the page launches the same product, 0, as the panel's own action button does
  // once a scan is done.
  EXPECT_EQ(owner.launcher->launches(), std::vector<qint64>{0});
  QTest::mouseClick(navigator().appButtons().value(Category::duplicateFiles), Qt::LeftButton);
  // The title depends on the category: this page offers to get its product, where the junk files
  // page offers to open one.
  EXPECT_EQ(navigator().detailedInfoVCs().value(Category::duplicateFiles)->actionButton()->title(), "Get Quillon");
}

}  // namespace disk_usage_section_test
