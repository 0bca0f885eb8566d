/*
 * Checks how the right pane moves between its two states, the overview of an entry and the results
 * of a scan, and what it tells its lists on the way. Doubles for the browser, the biggest-files
 * list and the list facade record the pane's calls and give the answers a test sets. The animation
 * time comes from now_, which a test moves with moveClockTo, so every moment of the switch can be
 * examined without waiting. The last test builds a pane with its real lists and compares the icons
 * in its path bar.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "appstyle/ArrowAnimationView.h"
#include "appstyle/PathComponentCell.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/ListMetrics.h"
#include "lists/ListProxyController.h"
#include "lists/OutlineBrowser.h"
#include "lists/OutlineColumnsController.h"
#include "lists/WorkspaceIcons.h"
#include "lists/ZVPathControl.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"
#include "shell/ArrowAnimationController.h"
#include "shell/DiagramBackgroundView.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/SegmentController.h"
#include "shell/VolumeGeneralInfoView.h"
#include "shell/VolumeState.h"
#include "uikit/AttributedTextField.h"

namespace {

// The folder browser as the pane drives it: records what it is told.
struct StatesOutlineDouble : OutlineBrowser {
  // Stands for the browser's view: addTo gives it a parent and removeFromContainer takes the
  // parent away, so having a parent is what this double calls visible.
  QWidget strip;
  int setWithRootCalls = 0;
  int addToCalls = 0;
  // One entry per call, holding the makeActive flag, so a test sees both how often the pane
  // restored the column and whether it asked for the focus.
  std::vector<bool> restoreCalls;
  bool focused = false;

  void setRadialController(std::weak_ptr<FileContextMenuDiagram>) override {}
  void setSelectionDiagram(std::weak_ptr<OutlineBrowserDiagram>) override {}
  void setCollection(std::weak_ptr<ListsCollection>) override {}
  void setListProxyController(std::weak_ptr<ListProxyController>) override {}
  void setDelegate(std::weak_ptr<OutlineListConrtollerDelegate>) override {}
  void setScanningState(std::shared_ptr<ScanningInfoObserver>) override {}
  void setProposeRootBlock(ProposeRootBlock) override {}
  OutlineListConrtoller* activeColumn() const override { return nullptr; }
  void restoreActiveColumnWithMakeActive(bool makeActive) override { restoreCalls.push_back(makeActive); }
  OutlineListConrtoller* rootVC() const override { return nullptr; }
  void setWithRoot(FolderSystemItem*, std::shared_ptr<VolumeStateObject>) override { ++setWithRootCalls; }
  void reload(bool) override {}
  void reloadAllColumns() override {}
  bool isVisible() const override { return strip.parentWidget() != nullptr; }
  void removeFromContainer() override { strip.setParent(nullptr); }
  void addTo(QWidget* container) override {
    ++addToCalls;
    strip.setParent(container);
  }
  int numberOfColumns() const override { return 0; }
  bool isFirstResponder() const override { return focused; }
};

struct StatesBiggestDouble : BiggestFilesViewController {
  // One entry per call with the flag passed along; a false entry is still a call, which an empty
  // vector is not.
  std::vector<bool> visibleCalls;
  int updateCalls = 0;
  bool focused = false;
  // Counts without calling the base class, so the real list is never filled by these tests.
  void updateWithItem(FolderSystemItem*) override { ++updateCalls; }
  void didBecomeVisible(bool visible) override { visibleCalls.push_back(visible); }
  bool isFirstResponder() const override { return focused; }
};

struct StatesProxyDouble : ListProxyController {
  bool items = false;
  bool selection = false;
  // Records the keep-selection flag of each reload; false means that the selection is to be
  // dropped.
  std::vector<bool> reloads;
  bool hasItems() const override { return items; }
  bool hasSelectedItems() const override { return selection; }
  void reloadWithSaveSelection(bool keep) override { reloads.push_back(keep); }
};

// The pane with list doubles, a facade double and a clock the test moves.
class RightPaneStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scan_ = tree_.root("/scan");
    a_ = tree_.folder(scan_, "a");
    tree_.file(a_, "g", 20);
    TreeFixture::finish(scan_);
    NoScannedVolumeViewController::Lists lists;
    lists.outline = outline_;
    lists.biggest = biggest_;
    // The pane reads the time from the fixture whenever it needs it, so changing now_ is enough to
    // move its clock.
    pane_ = NoScannedVolumeViewController::create(lists, [this] { return now_; });
    window_.resize(1000, 700);
    pane_->addToContainer(&window_);
    pane_->setListProxyController(proxy_);
    window_.show();
  }
  // Setting the time alone draws nothing: the tick makes the pane work out its animations for the
  // new moment.
  void moveClockTo(qint64 ms) {
    now_ = ms;
    pane_->tickAnimations();
  }
  double arrowAlpha() const { return NoScannedVolumeViewController::alpha(pane_->arrowHint()); }
  bool overviewShown() const { return pane_->overviewPanel()->parentWidget() == pane_->overViewContainer(); }
  // The pane at rest on the overview: the overview in its container at the top, its views opaque,
  // the views of the results transparent, and the hint and the browser taken out of their parents.
  // Nothing may be left half way, so the alphas are compared exactly.
  void expectOverviewState() {
    EXPECT_TRUE(overviewShown());
    EXPECT_EQ(pane_->overviewContainerTop(), 0);
    EXPECT_FALSE(pane_->isAnimating());
    for (QWidget* view : pane_->overviewStateViews()) EXPECT_EQ(NoScannedVolumeViewController::alpha(view), 1.0);
    for (QWidget* view : pane_->resultsStateViews()) EXPECT_EQ(NoScannedVolumeViewController::alpha(view), 0.0);
    EXPECT_EQ(NoScannedVolumeViewController::alpha(pane_->filesContainer()), 0.0);
    EXPECT_EQ(pane_->arrowHint()->parentWidget(), nullptr);
    EXPECT_FALSE(outline_->isVisible());
  }

  TreeFixture tree_;
  FolderSystemItem *scan_ = nullptr, *a_ = nullptr;
  // An arbitrary start; the tests work with offsets from the value they find here.
  qint64 now_ = 1000;
  QWidget window_;
  std::shared_ptr<StatesOutlineDouble> outline_ = std::make_shared<StatesOutlineDouble>();
  StatesBiggestDouble* biggest_ = new StatesBiggestDouble;
  std::shared_ptr<StatesProxyDouble> proxy_ = std::make_shared<StatesProxyDouble>();
  std::shared_ptr<NoScannedVolumeViewController> pane_;
  std::shared_ptr<TopLevelItem> entry_ = std::make_shared<TopLevelItem>("/scan", QStringLiteral("scan"), 0, 0, 0);
};

TEST_F(RightPaneStatesTest, TheSameRootAgainGoesToBothListsWithoutMovingTheFocus) {
  for (const int segment : {0, 1}) {
    SCOPED_TRACE(segment);
    pane_->setSelectedSegment(segment);
    outline_->restoreCalls.clear();
    biggest_->visibleCalls.clear();
    // Read after the segment was chosen, because switching lists can itself hand over the root.
    // The counts below then cover the two setRoot calls alone.
    const int setWithRootBefore = outline_->setWithRootCalls;
    const int updatesBefore = biggest_->updateCalls;
    // Each round needs a root that differs from the one before, so that its first setRoot is a
    // change and its second is not. With scan_ in both rounds the second would contain no change
    // at all.
    FolderSystemItem* root = segment == 0 ? scan_ : a_;

    pane_->setRoot(root, std::make_shared<VolumeState>("/scan"));
    pane_->setRoot(root, std::make_shared<VolumeState>("/scan"));
    // The biggest-files list receives its root on a later turn, so its counter is not complete
    // before this.
    processEventsFor(5);

    EXPECT_EQ(outline_->setWithRootCalls, setWithRootBefore + 2);
    EXPECT_EQ(biggest_->updateCalls, updatesBefore + 2);
    // Only the change of root restores, without taking the focus.
    if (segment == 0) {
      EXPECT_EQ(outline_->restoreCalls, std::vector<bool>{false});
      EXPECT_TRUE(biggest_->visibleCalls.empty());
    } else {
      EXPECT_TRUE(outline_->restoreCalls.empty());
      EXPECT_EQ(biggest_->visibleCalls, std::vector<bool>{false});
    }
  }
}

TEST_F(RightPaneStatesTest, ARescanReloadsBothListsWithoutTheirSelection) {
  const auto root = ScannedFolderRoot::make(scan_);
  pane_->updateWithItem(root, false);
  EXPECT_TRUE(proxy_->reloads.empty());
  // The same root with the flag set counts as a rescan: one reload, which drops the selection
  // because the old items may be gone.
  pane_->updateWithItem(root, true);
  EXPECT_EQ(proxy_->reloads, std::vector<bool>{false});
  EXPECT_TRUE(outline_->isVisible());
  EXPECT_FALSE(overviewShown());
  EXPECT_FALSE(pane_->arrowContainer()->isHidden());
}

TEST_F(RightPaneStatesTest, TheSegmentHandlerCarriesTheFocusToTheOtherList) {
  struct Case {
    const char* name;
    bool outlineFocused, biggestFocused, withRoot;
    int to;
    std::vector<bool> restores, visibles;
    int setWithRoots;
  };
  // The focus follows the switch only if the list being left had it. Going to the biggest files,
  // didBecomeVisible is called either way and carries that answer; going to the browser, the
  // column is restored only when there was focus to carry. The browser also gets the root again
  // when it returns, once if there is one and not at all without, as the last case shows.
  const std::vector<Case> cases = {
      {"browser focused, to biggest", true, false, true, 1, {}, {true}, 0},
      {"nothing focused, to biggest", false, false, true, 1, {}, {false}, 0},
      {"biggest focused, to browser", false, true, true, 0, {true}, {}, 1},
      {"nothing focused, to browser", false, false, true, 0, {}, {}, 1},
      {"no root yet, to browser", false, true, false, 0, {true}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pane for each case, so that neither the segment nor the root of the case before
    // carries over.
    auto pane = NoScannedVolumeViewController::create(
        {std::make_shared<StatesOutlineDouble>(), new StatesBiggestDouble}, [this] { return now_; });
    auto* outline = static_cast<StatesOutlineDouble*>(pane->outlineList().get());
    auto* biggest = static_cast<StatesBiggestDouble*>(pane->biggestList());
    auto proxy = std::make_shared<StatesProxyDouble>();
    pane->setListProxyController(proxy);
    if (c.withRoot) pane->setRoot(scan_, std::make_shared<VolumeState>("/scan"));
    // A new pane starts on segment 0, so it has to leave that first for the switch back to be a
    // real change.
    if (c.to == 0) pane->setSelectedSegment(1);
    // The preparation above has called the doubles too. Their records are cleared and the focus
    // flags set only now, so that the expectations cover the one switch under test.
    outline->restoreCalls.clear();
    biggest->visibleCalls.clear();
    outline->setWithRootCalls = 0;
    outline->focused = c.outlineFocused;
    biggest->focused = c.biggestFocused;

    pane->setSelectedSegment(c.to);

    EXPECT_EQ(pane->selectedSegment(), c.to);
    EXPECT_EQ(outline->isVisible(), c.to == 0);
    EXPECT_EQ(biggest->parentWidget() == pane->filesContainer(), c.to == 1);
    EXPECT_EQ(outline->restoreCalls, c.restores);
    EXPECT_EQ(biggest->visibleCalls, c.visibles);
    EXPECT_EQ(outline->setWithRootCalls, c.setWithRoots);
    EXPECT_EQ(proxy->activeType(), c.to == 0 ? ActiveControllerType::outline : ActiveControllerType::biggest);
  }
}

TEST_F(RightPaneStatesTest, TheShownBrowserStaysInPlaceAndTheHintStillFollowsTheLists) {
  pane_->updateWithItem(ScannedFolderRoot::make(scan_), false);
  ASSERT_TRUE(outline_->isVisible());
  const int added = outline_->addToCalls;
  EXPECT_EQ(arrowAlpha(), 0.0) << "no items";
  proxy_->items = true;
  // Choosing the segment that is already shown must not add the browser to the container a second
  // time, yet it has to update the hint, which now has items to point at.
  pane_->switchList(0);
  EXPECT_EQ(outline_->addToCalls, added);
  EXPECT_EQ(arrowAlpha(), 1.0);
  EXPECT_TRUE(pane_->arrowHint()->animated());
  EXPECT_EQ(pane_->arrowHint()->geometry().left(), NoScannedVolumeViewController::arrowHintLeft());
}

TEST_F(RightPaneStatesTest, TheArrowHintStandsOverTheListsRightOfTheFirstColumnAndLetsClicksThrough) {
  pane_->updateWithItem(ScannedFolderRoot::make(scan_), false);
  proxy_->items = true;
  pane_->updateArrowHint();
  ASSERT_EQ(arrowAlpha(), 1.0);
  struct Case {
    int paneWidth;
    bool sideBySide;
  };
  // The narrowest pane the window allows, and a wider one.
  for (const Case c : {Case{ListMetrics::paneMinimumWidth(), false}, Case{760, true}}) {
    SCOPED_TRACE(c.paneWidth);
    window_.resize(c.paneWidth, 700);
    processEventsFor(5);
    QWidget* view = pane_->view();
    ArrowAnimationController* hint = pane_->arrowHint();
    // The hint's rectangle in the pane's coordinates, cut to the pane: whatever sticks out is not
    // in sight and cannot satisfy the checks below.
    const QRect shown = QRect(hint->mapTo(view, QPoint()), hint->size()).intersected(view->rect());
    EXPECT_GE(shown.left(), OutlineColumnsController::columnWidth()) << "the hint covers the first column";
    EXPECT_GE(shown.top(), pane_->filesContainer()->geometry().top()) << "the hint lies over the lists";
    EXPECT_FALSE(shown.intersects(QRect(pane_->segmentView()->mapTo(view, QPoint()), pane_->segmentView()->size())));
    EXPECT_EQ(hint->isSideBySide(), c.sideBySide);
    // Both the arrows and the whole line are in sight.
    for (QWidget* part : {static_cast<QWidget*>(hint->animationView()), static_cast<QWidget*>(hint->descriptionLabel())}) {
      const QRect rect(part->mapTo(view, QPoint()), part->size());
      EXPECT_TRUE(shown.contains(rect)) << part->metaObject()->className();
      // QRect::right() is the last column inside the rectangle, hence the 1: in a view 760 wide
      // the last column is 759, and the margin is counted from there.
      EXPECT_LE(rect.right(), view->width() - 1 - NoScannedVolumeViewController::kArrowHintRightMargin)
          << part->metaObject()->className() << " keeps a margin from the pane's right edge";
    }
    // The label must be as tall as its text needs when wrapped at this width, or the last line
    // would be cut off.
    EXPECT_GE(hint->descriptionLabel()->height(), hint->descriptionLabel()->heightForWidth(hint->descriptionLabel()->width()));
    // A click on the hint reaches what lies under it.
    QWidget* under = view->childAt(shown.center());
    EXPECT_TRUE(under == nullptr || (under != hint && !hint->isAncestorOf(under)));
  }
  // The pane at its default width leaves no room for the arrows.
  window_.resize(311, 700);
  processEventsFor(5);
  EXPECT_FALSE(pane_->arrowHint()->animationView()->isVisible());
  EXPECT_FALSE(pane_->arrowHint()->descriptionLabel()->isVisible());
  // The biggest-files list spans the pane: there the hint would cover rows.
  pane_->setSelectedSegment(1);
  EXPECT_TRUE(pane_->arrowContainer()->isHidden());
  pane_->setSelectedSegment(0);
  EXPECT_FALSE(pane_->arrowContainer()->isHidden());
}

TEST_F(RightPaneStatesTest, TheLightPictureIsAFaintBackdropUnderTheBadgeAndTheSwitch) {
  pane_->updateWithItem(ScannedFolderRoot::make(scan_), false);
  DiagramBackgroundView* picture = pane_->lightBackgroundImgView();
  ASSERT_TRUE(picture->isVisible());
  EXPECT_FALSE(picture->image().isNull());
  EXPECT_LE(picture->imageOpacity(), 0.3);
  // Later children paint over earlier ones.
  const QObjectList& children = pane_->view()->children();
  // The order of the children is their stacking order. A container that is not a direct child of
  // the view gives -1 and fails the comparison.
  const qsizetype pictureIndex = children.indexOf(picture);
  for (QWidget* text : {static_cast<QWidget*>(pane_->topLevelInfoContainer()), pane_->segmentView()->parentWidget(),
                        pane_->pathControl()->parentWidget()}) {
    EXPECT_GT(children.indexOf(text), pictureIndex) << text->metaObject()->className();
  }
}

TEST_F(RightPaneStatesTest, TheOverviewShowsTheEntryAndTakesNoFocus) {
  pane_->updateWithItem(entry_, false);
  expectOverviewState();
  EXPECT_TRUE(pane_->arrowContainer()->isHidden());
  outline_->restoreCalls.clear();
  pane_->makeActive();
  pane_->setSelectedSegment(1);
  // Choosing the segment has itself informed the list, so the record is emptied again before
  // makeActive is tried on the second segment.
  biggest_->visibleCalls.clear();
  pane_->makeActive();
  EXPECT_TRUE(outline_->restoreCalls.empty());
  EXPECT_TRUE(biggest_->visibleCalls.empty());

  // The segment chosen during the overview is kept, so with results on show makeActive reaches the
  // biggest-files list. Its single entry also proves that updateWithItem did not take the focus by
  // itself.
  pane_->updateWithItem(ScannedFolderRoot::make(scan_), false);
  pane_->makeActive();
  EXPECT_EQ(biggest_->visibleCalls, std::vector<bool>{true});
}

TEST_F(RightPaneStatesTest, TheArrowHintWaitsForTheSwitchThenFollowsTheActiveList) {
  struct Case {
    bool items, selection, shown;
  };
  // At rest the hint is shown when there are items and none is selected; having items is not
  // enough.
  for (const Case& c : std::vector<Case>{{true, false, true}, {true, true, false}, {false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.items) + std::to_string(c.selection));
    // Brings the pane back to the overview, since the case before left it showing results.
    pane_->updateWithItem(entry_, false);
    proxy_->items = false;
    proxy_->selection = false;
    const qint64 start = now_;
    pane_->animateSwitchToScannedStateWithItem(ScannedFolderRoot::make(scan_));
    EXPECT_TRUE(pane_->isAnimating());
    EXPECT_GT(pane_->filesContainerTop(), 0) << "the lists start one own height lower";

    // The lists change while the groups run: the hint is left to group B.
    moveClockTo(start + 650);
    proxy_->items = c.items;
    proxy_->selection = c.selection;
    pane_->listProxyControllerDidChange(*proxy_);
    EXPECT_TRUE(pane_->isAnimating());
    EXPECT_GT(arrowAlpha(), 0.5);
    EXPECT_LT(arrowAlpha(), 1.0);
    EXPECT_FALSE(overviewShown()) << "group C has ended";
    EXPECT_EQ(pane_->filesContainerTop(), 0);
    EXPECT_EQ(pane_->overviewContainerTop(), 0);

    // At 716 ms the last group is over and the hint takes the value the lists call for: in the
    // second and third cases it drops from above one half to 0.
    moveClockTo(start + 716);
    EXPECT_FALSE(pane_->isAnimating());
    EXPECT_EQ(arrowAlpha(), c.shown ? 1.0 : 0.0);
    for (QWidget* view : pane_->overviewStateViews()) EXPECT_EQ(NoScannedVolumeViewController::alpha(view), 0.0);
    for (QWidget* view : pane_->resultsStateViews()) {
      EXPECT_EQ(NoScannedVolumeViewController::alpha(view), 1.0);
      // The fading works through a graphics effect, which has to go afterwards; alpha still reads
      // 1.0 for a view without one.
      EXPECT_EQ(view->graphicsEffect(), nullptr) << "no effect stays at rest";
    }
  }
}

TEST_F(RightPaneStatesTest, AnEntryPickedDuringTheSwitchKeepsItsOverview) {
  // Three moments within a switch that takes just over 700 ms, so the entry is picked with
  // different groups still running.
  for (const qint64 at : {100, 400, 650}) {
    SCOPED_TRACE(at);
    pane_->updateWithItem(entry_, false);
    const qint64 start = now_;
    pane_->animateSwitchToScannedStateWithItem(ScannedFolderRoot::make(scan_));
    moveClockTo(start + at);

    pane_->updateWithItem(entry_, false);
    // Well past the end of the switch: an animation that was not cancelled would by now have moved
    // the overview out and the results in.
    moveClockTo(start + 2000);
    processEventsFor(5);

    expectOverviewState();
  }
}

}  // namespace

// The path bar's icons come from the folders themselves: a folder whose
// name is not UTF-8 still shows as a folder, a file as a file.
TEST(RightPanePathBar, EveryFolderOfThePathShowsTheFolderIconWhateverTheBytesOfItsName) {
  TempDir dir;
  // The byte 0xff occurs nowhere in UTF-8, so this name cannot be turned into text and back
  // without loss. The folders exist on disk under the same names as in the tree below.
  dir.makeDir("caf\xe9\xff");
  dir.makeDir("caf\xe9\xff/inner\xfe");
  TreeFixture tree;
  const std::string top = dir.path();
  FolderSystemItem* root = tree.root(top.c_str());
  FolderSystemItem* odd = tree.folder(root, "caf\xe9\xff");
  FolderSystemItem* inner = tree.folder(odd, "inner\xfe");
  tree.file(inner, "g", 20);
  TreeFixture::finish(root);
  // Declared after the tree, so the pane is released before the items it shows.
  const std::shared_ptr<NoScannedVolumeViewController> pane = NoScannedVolumeViewController::create();
  // Only the innermost folder is handed over; the path bar has to find the two above it through
  // the items' parents.
  pane->updateWithItem(ScannedFolderRoot::make(inner), false);
  const auto& cells = pane->pathControl()->pathCell().pathComponentCells();
  ASSERT_EQ(cells.size(), 3u) << "the scanned folder, then the two below it";
  // Comparing cache keys asks whether each cell holds the very icon that WorkspaceIcons gives for
  // folders, and not just one that looks like it.
  const qint64 folderIcon = WorkspaceIcons::folderIcon().cacheKey();
  for (const auto& cell : cells) {
    const auto& component = static_cast<const PathComponentCell&>(*cell);
    EXPECT_EQ(component.image().cacheKey(), folderIcon) << component.title().toStdString();
  }
}
