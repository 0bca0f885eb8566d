/*
 * Checks how removed and copied files shrink out of or grow into the diagram. An edit first
 * changes the tree by path and leaves cut items whose coefficient scales their contents. Starting
 * the animation then runs a blocking loop that moves the coefficients and totals frame by frame,
 * and at its end drops the removed items and turns the copies into plain ones. The fixture
 * supplies the clock and the wait, so a second of animation takes no real waiting, and a hook lets
 * a test look at the tree between frames.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>

#include "DiagramFixtures.h"
#include "diagram/SectorItem.h"
#include "scan/FileSystemCutItem.h"
#include "scan/FolderSystemCutItem.h"
#include "scan/RecoveryResultObject.h"
#include "scan/SpecialSystemItem.h"
#include "scan/TreeEdits.h"

namespace {

// The main window with one scanned tree: it edits that tree as the sidebar
// entries edit theirs.
struct EditingTreeController : FakeTreeController {
  // Not owned. It has to be set before the first edit, since the edits and the settled total all
  // go through it.
  FolderSystemItem* top = nullptr;
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) override {
    return TreeEdits::updateRemovingItemsByPaths(top, paths, resItems);
  }
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder,
                                   std::vector<ItemRef>& resItems) override {
    return TreeEdits::addFileItems(top, items, destinationFolder, resItems);
  }
  // Stores the total at the moment of the call, so one vector shows both how often the window was
  // told and whether the sizes were final by then.
  void treesDidSettleAfterCutAnimation() override {
    settledTotals.push_back(top->gettotalsize());
  }
  std::vector<int64_t> settledTotals;
};

// What a full recomputation of the tree gives, without storing anything: a
// cut item counts its coefficient times its contents.
int64_t recomputedTotal(const FileSystemItem* node) {
  // A file has its own size and no coefficient. A packed folder has no children to walk here, so
  // its stored size stands for its contents.
  if (!node->isDir() || node->isPack()) {
    return node->isDir() ? static_cast<int64_t>(node->getdrawkoef() * static_cast<double>(node->storedSize()))
                         : node->gettotalsize();
  }
  const auto* folder = static_cast<const FolderSystemItem*>(node);
  // Bytes that belong to the folder without a child of their own; leaving them out would make the
  // sum too small.
  int64_t sum = folder->nAddSize();
  for (const FileSystemItem* child : folder->childrenArray()) sum += recomputedTotal(child);
  // The coefficient applies to the whole sum and the result is cut to whole bytes at each level:
  // contents of 501 at 0.5 count as 250. Scaling each child instead could round differently from
  // the stored totals.
  return static_cast<int64_t>(node->getdrawkoef() * static_cast<double>(sum));
}

// Every folder's stored total agrees with its recomputation.
void expectExactTotals(const FolderSystemItem* folder, const char* when) {
  int64_t sum = folder->nAddSize();
  for (const FileSystemItem* child : folder->childrenArray()) {
    sum += recomputedTotal(child);
    if (child->isDir() && !child->isPack()) expectExactTotals(static_cast<const FolderSystemItem*>(child), when);
  }
  // Compares the stored size, which is the contents before the folder's own coefficient. That is
  // why the sum is not scaled here, while a cut child enters its parent's sum scaled.
  EXPECT_EQ(folder->storedSize(), sum) << when << ": " << folder->getFullPath().toStdString();
}

// /scan holds a (a/b/e/e1 300, a/b/b1 200, a/c 100), d 400 and x, an empty
// folder; totals and size order as a scan leaves them.
struct CutFixture : DiagramFixture, TreeFixture {
  // Sizes that the tests rely on: e 300, b 500, a 600, d 400, x 0 and 1000 in all. The tree is
  // finished before it is shown, and the editing controller replaces the fixture's own so that
  // edits reach this tree.
  CutFixture() {
    top = root("/scan");
    a = folder(top, "a");
    b = folder(a, "b");
    e = folder(b, "e");
    file(e, "e1", 300);
    file(b, "b1", 200);
    c = file(a, "c", 100);
    d = file(top, "d", 400);
    x = folder(top, "x");
    finish(top);
    editing->top = top;
    controller->setTreeController(editing);
    show(top);
    // The wait function moves the clock itself, so time passes only between frames. The callbacks
    // hold a pointer to the fixture, which therefore has to stay where it was built.
    controller->setCutAnimationTiming([this] { return clock; },
                                      [this](double seconds) {
                                        // A wait of zero would leave the clock standing and the
                                        // loop would not end; one longer than a frame would make
                                        // the animation jerk.
                                        EXPECT_GT(seconds, 0.0);
                                        EXPECT_LE(seconds, RDAnimation::kFrameSeconds + 1e-9);
                                        ++frames;
                                        // Runs after the counter has gone up and before the clock
                                        // moves, so the first call sees a count of 1 and the tree
                                        // as the latest frame left it.
                                        if (onFrame) onFrame();
                                        clock += seconds;
                                      });
  }
  static QByteArray path(const FileSystemItem* item) { return item->getFullPath(); }
  void showFolder(FolderSystemItem* folder) { controller->setRoot(ScannedFolderRoot::make(folder), true, true); }
  // The Selected list's order after an operation.
  bool removeAndAnimate(const QList<QByteArray>& paths) {
    // Paths that match nothing give false and no animation. Otherwise the call returns after the
    // last frame, because the run blocks.
    const bool changed = controller->updateAllAfterRemovingFiles(paths);
    if (changed) controller->startCutAnimation();
    return changed;
  }

  std::shared_ptr<EditingTreeController> editing = std::make_shared<EditingTreeController>();
  // Not zero on purpose of the check: a run measured by absolute time instead of time since its
  // start would be over at once.
  double clock = 50.0;
  int frames = 0;
  std::function<void()> onFrame;
  FolderSystemItem* top;
  FolderSystemItem* a;
  FolderSystemItem* b;
  FolderSystemItem* e;
  FileSystemItem* c;
  FileSystemItem* d;
  FolderSystemItem* x;
};

}  // namespace

TEST(CutAnimation, RemovedItemsShrinkOverOneSecondWithExactTotalsAtEveryFrame) {
  CutFixture f;
  ASSERT_EQ(f.top->gettotalsize(), 1000);
  // b has 500 bytes and c 100, so 600 of the 1000 go, and a is left as an empty folder.
  ASSERT_TRUE(f.controller->updateAllAfterRemovingFiles({f.path(f.b), f.path(f.c)}));
  ASSERT_EQ(f.controller->removingItems().size(), 2u);
  EXPECT_TRUE(f.controller->removingItems()[0]->isCutItem());
  EXPECT_EQ(f.top->gettotalsize(), 1000) << "nothing shrinks before the animation";
  // Cleared so that the check at the end proves the lists were given the root anew and did not
  // merely keep it.
  f.editing->pane->shownRoot = nullptr;

  int64_t previous = 1000;
  f.onFrame = [&] {
    expectExactTotals(f.top, "during the animation");
    const int64_t total = f.top->gettotalsize();
    // Equal totals are allowed, since a small step of the coefficient can vanish when sizes are
    // cut to whole bytes.
    EXPECT_LE(total, previous);
    // d, the last sector, still ends where the turn ends.
    EXPECT_EQ(f.itemAt(1, 0.9999), f.d) << "the full turn shrinks with the tree";
    previous = total;
  };
  f.controller->startCutAnimation();

  // One second of frames about 16 ms apart, then the end.
  EXPECT_GE(f.frames, 60);
  EXPECT_LE(f.frames, 64);
  EXPECT_FALSE(f.controller->isRDAnimating());
  EXPECT_TRUE(f.controller->removingItems().empty());
  EXPECT_EQ(f.top->gettotalsize(), 400) << "before minus the 600 bytes removed";
  EXPECT_EQ(f.a->gettotalsize(), 0);
  EXPECT_EQ(f.a->numberOfChildren(), 0);
  expectExactTotals(f.top, "after the end");
  EXPECT_EQ(f.editing->pane->shownRoot, f.top) << "the lists get the root again";
  EXPECT_EQ(f.editing->settledTotals, std::vector<int64_t>{400}) << "the window hears once, with the final sizes";
}

TEST(CutAnimation, FoldersAboveARemovedUnreadFolderHoldOneOnlyWhileAnotherIsLeft) {
  CutFixture f;
  // e marks b, a and the top; x marks only the top. The top therefore has two reasons to be marked
  // and the folders a and b have one.
  for (FolderSystemItem* unread : {f.e, f.x}) {
    unread->setAccessDenied(true);
    unread->markUnreadInAncestors();
  }
  ASSERT_TRUE(f.b->holdsUnreadFolder() && f.a->holdsUnreadFolder() && f.top->holdsUnreadFolder());

  // Removing e must clear b and a but not the top. Clearing the whole chain without looking at the
  // other children would lose x.
  ASSERT_TRUE(f.removeAndAnimate({f.path(f.e)}));
  EXPECT_FALSE(f.b->leavesOutUnread());
  EXPECT_FALSE(f.a->leavesOutUnread());
  EXPECT_TRUE(f.top->holdsUnreadFolder()) << "x is still there";

  ASSERT_TRUE(f.removeAndAnimate({f.path(f.x)}));
  EXPECT_FALSE(f.top->leavesOutUnread());
}

TEST(CutAnimation, TheBlockingLoopServesNoEventsUntilItHasEnded) {
  CutFixture f;
  bool delivered = false;
  // A timer of zero length fires as soon as events are processed, so it reveals any pass through
  // the event loop.
  QTimer::singleShot(0, [&] { delivered = true; });
  bool deliveredDuringFrames = false;
  f.onFrame = [&] { deliveredDuringFrames = deliveredDuringFrames || delivered; };
  ASSERT_TRUE(f.removeAndAnimate({f.path(f.d)}));
  EXPECT_GT(f.frames, 0);
  EXPECT_FALSE(deliveredDuringFrames);
  EXPECT_FALSE(delivered) << "the call returned without running the event loop";
  // Shows that the timer was pending all along; without this step a timer that never fires would
  // pass the checks above.
  QCoreApplication::processEvents();
  EXPECT_TRUE(delivered);
}

TEST(CutAnimation, RemovingTheFolderShownClimbsToTheNearestSurvivingFolder) {
  struct Case {
    const char* name;
    std::vector<int> removed;  // indexes into a, b, e, d
    int expectedRoot;  // index into top, a, b, e
    int64_t removedBytes;
  };
  const std::vector<Case> cases = {
      {"the folder drilled into", {2}, 2, 300},
      {"an ancestor several levels up", {0}, 0, 600},
      {"nested removed ancestors: the highest wins", {1, 0, 2}, 0, 600},
      {"something elsewhere", {3}, 3, 400},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new tree for each case, because the edits of the one before have changed sizes and removed
    // folders.
    CutFixture f;
    f.showFolder(f.e);
    // The two lists are indexed differently: 2 means e among the removable items but b among the
    // roots. In the first case {2} removes e, and the expected root 2 is its parent b.
    const std::vector<FileSystemItem*> removable = {f.a, f.b, f.e, f.d};
    const std::vector<FolderSystemItem*> roots = {f.top, f.a, f.b, f.e};
    QList<QByteArray> paths;
    // Paths are collected before the edit, while the items they are read from are still in place.
    for (int index : test.removed) paths << f.path(removable[index]);
    const int64_t before = f.top->gettotalsize();
    ASSERT_TRUE(f.removeAndAnimate(paths));
    EXPECT_EQ(f.controller->diagramRoot().folder(), roots[test.expectedRoot]);
    // In the nested case a, b and e are all named, yet only a's 600 bytes go. Adding the three
    // sizes would give 600 + 500 + 300 = 1400, more than the tree holds.
    EXPECT_EQ(f.top->gettotalsize(), before - test.removedBytes) << "a removed folder inside another counts once";
    expectExactTotals(f.top, "after the end");
  }
}

TEST(CutAnimation, ACopiedFolderGrowsInAndEndsAsAPlainItem) {
  CutFixture f;
  const std::vector<CopiedFileItem> copies = {CopiedFileItem(ItemRef(f.b), "b copy")};
  ASSERT_TRUE(f.controller->updateAllAfterCreatingFiles(copies, f.path(f.x)));
  // Neither new nor deeper exists yet; the edit creates the folders on the way to the destination.
  ASSERT_TRUE(f.controller->updateAllAfterCreatingFiles({CopiedFileItem(ItemRef(f.c), "c")}, "/scan/new/deeper"));
  ASSERT_EQ(f.controller->addingItems().size(), 2u) << "the copies of several folders grow together";
  // The copies are already in the tree but start with no weight, so the total moves only once
  // frames run.
  EXPECT_EQ(f.top->gettotalsize(), 1000);
  int64_t previous = 1000;
  f.onFrame = [&] {
    expectExactTotals(f.top, "during the animation");
    EXPECT_GE(f.top->gettotalsize(), previous);
    previous = f.top->gettotalsize();
  };
  f.controller->startCutAnimation();

  // 1000 plus 500 for the copy of b and 100 for the copy of c.
  EXPECT_EQ(f.top->gettotalsize(), 1600);
  expectExactTotals(f.top, "after the end");
  FileSystemItem* copy = TreeFixture::child(f.x, "b copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isCutItem());
  EXPECT_EQ(copy->gettotalsize(), 500);
  ASSERT_TRUE(copy->isDir());
  // The copy has its own e and b1, and the lookups by path below reach through it to the file
  // inside e.
  EXPECT_EQ(static_cast<FolderSystemItem*>(copy)->numberOfChildren(), 2);
  EXPECT_EQ(f.controller->getItemByFilePath("/scan/x/b copy/e/e1")->gettotalsize(), 300);
  EXPECT_EQ(f.controller->getItemByFilePath("/scan/new/deeper/c")->gettotalsize(), 100);
  EXPECT_TRUE(f.controller->addingItems().empty());
}

TEST(CutAnimation, NothingTheTreesKnowStartsNoAnimation) {
  CutFixture f;
  EXPECT_FALSE(f.controller->updateAllAfterRemovingFiles({}));
  // One path outside the tree, one that names nothing inside it, and the top itself, which cannot
  // be cut.
  EXPECT_FALSE(f.controller->updateAllAfterRemovingFiles({"/elsewhere/d", "/scan/missing", "/scan"}));
  EXPECT_FALSE(f.controller->updateAllAfterCreatingFiles({}, f.path(f.x)));
  EXPECT_FALSE(f.controller->updateAllAfterCreatingFiles({CopiedFileItem(ItemRef(f.c), "c")}, "/elsewhere"));
  // With nothing waiting to shrink or grow, starting is harmless: no frame runs and the root stays
  // as it was.
  f.controller->startCutAnimation();
  EXPECT_EQ(f.frames, 0);
  EXPECT_EQ(f.top->gettotalsize(), 1000);
  EXPECT_EQ(f.controller->diagramRoot().folder(), f.top);
}

TEST(CutAnimation, ARunningDrillIsFinishedFirst) {
  CutFixture f;
  f.controller->startDrillInAnimation(f.a, 1, 0.0);
  ASSERT_TRUE(f.controller->isDrillAnimating());
  bool drillDuringFrames = false;
  // Gathers over all the frames, so a drill still running in even one of them is noticed.
  f.onFrame = [&] { drillDuringFrames = drillDuringFrames || f.controller->isDrillAnimating(); };
  ASSERT_TRUE(f.removeAndAnimate({f.path(f.d)}));
  EXPECT_GT(f.frames, 0);
  EXPECT_FALSE(drillDuringFrames);
  // Finishing the drill means arriving at its target, not going back to the top.
  EXPECT_EQ(f.controller->diagramRoot().folder(), f.a) << "the drill ended in the folder";
  EXPECT_FALSE(f.controller->isRDAnimating());
  EXPECT_EQ(f.top->gettotalsize(), 600);
}

TEST(CutAnimation, ARecoveryAloneRunsTheFullSecondAndItsCompletionOnce) {
  CutFixture f;
  // The item has no bytes and nothing is removed or added, so the recovery alone must be enough to
  // keep the animation running.
  SpecialSystemItem* purgeable = f.special(f.top, SpecialSystemItemType::purgeable, 0);
  int completions = 0;
  auto recovery = std::make_shared<RecoveryResultObject>(purgeable, 0, [&] {
    ++completions;
    EXPECT_FALSE(f.controller->isRDAnimating()) << "the completion follows the end";
  });
  // This call starts the animation itself and returns after it, which is why the frames can be
  // counted right away.
  f.controller->purgeableSpaceCleanerNotifyAboutPerformRecovery(recovery);
  EXPECT_GE(f.frames, 60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(f.controller->recoveryResultObject(), nullptr);
  f.controller->startCutAnimation();
  EXPECT_EQ(completions, 1) << "the recovery is forgotten";
}

TEST(CutAnimation, ARetryReportingEarlierCopiesAgainAddsEachCopyOnce) {
  CutFixture f;
  ASSERT_TRUE(f.controller->updateAllAfterCreatingFiles({CopiedFileItem(ItemRef(f.c), "c1")}, f.path(f.x)));
  f.controller->startCutAnimation();
  ASSERT_EQ(f.top->gettotalsize(), 1100);

  // The retry reports c1 again, with d twice in one report.
  const std::vector<CopiedFileItem> retried = {CopiedFileItem(ItemRef(f.c), "c1"), CopiedFileItem(ItemRef(f.d), "d1"),
                                               CopiedFileItem(ItemRef(f.d), "d1")};
  // c1 is already in x and is skipped, and the two entries for d1 make one copy. So one item grows
  // and the total goes from 1100 to 1500.
  ASSERT_TRUE(f.controller->updateAllAfterCreatingFiles(retried, f.path(f.x)));
  EXPECT_EQ(f.controller->addingItems().size(), 1u);
  f.controller->startCutAnimation();
  EXPECT_EQ(f.x->numberOfChildren(), 2);
  EXPECT_EQ(f.top->gettotalsize(), 1500);
  expectExactTotals(f.top, "after the retry");
  // When every reported copy is already there, nothing has changed and the caller has no animation
  // to start.
  EXPECT_FALSE(f.controller->updateAllAfterCreatingFiles({CopiedFileItem(ItemRef(f.c), "c1")}, f.path(f.x)));
}

TEST(CutAnimation, RemovingTheTopRootStillForgetsTheSectorsOfCutItems) {
  CutFixture f;
  FileSystemItem* e1 = TreeFixture::child(f.e, "e1");
  FakeFolderBrowser* browser = f.editing->pane->browser.get();
  // Three selected sectors and one pointed: c is cut directly, e1 goes with b above it, and d
  // survives.
  f.controller->selectItems({f.c, e1, f.d}, browser);
  ASSERT_EQ(f.controller->selectedSectors().size(), 3u);
  ASSERT_TRUE(f.pointAt(e1));
  ASSERT_EQ(f.pointed().item(), e1);

  // The top root itself cannot be cut; c and b (with e1 inside) are.
  ASSERT_TRUE(f.controller->updateAllAfterRemovingFiles({"/scan", f.path(f.c), f.path(f.b)}));
  // Sectors are forgotten as soon as the edit is made, before any frame, and also for items lying
  // inside a cut folder.
  ASSERT_EQ(f.controller->selectedSectors().size(), 1u);
  EXPECT_EQ(f.controller->selectedSectors().front().item, f.d);
  EXPECT_FALSE(f.pointed());

  // A pointed root disc stays: the top root was not cut.
  f.controller->startCutAnimation();
  ASSERT_TRUE(f.pointAt(f.top));
  ASSERT_EQ(f.pointed().item(), f.top);
  f.controller->selectItems({}, browser);
  // d is the last 400 bytes. The refused path of the top must not be taken for a cut above
  // everything, or the pointed root would be forgotten too.
  ASSERT_TRUE(f.controller->updateAllAfterRemovingFiles({"/scan", f.path(f.d)}));
  EXPECT_EQ(f.pointed().item(), f.top);
  EXPECT_TRUE(f.controller->selectedSectors().empty());
  f.controller->startCutAnimation();
  EXPECT_EQ(f.top->gettotalsize(), 0);
}

TEST(CutAnimation, NamesThatShellsAndDecodersMangleAreFoundByPath) {
  // Quotes, a line break, shell syntax, a leading dash, bytes that are not UTF-8 and a backslash:
  // paths have to travel as raw bytes, without quoting or decoding, to match.
  const std::vector<QByteArray> names = {"it's \"quoted\"", "new\nline", "$(rm -rf ~)", "-n", "bytes \xff\xfe\x80",
                                         "back\\slash `tick`"};
  CutFixture f;
  FolderSystemItem* odd = f.folder(f.x, "\xc3(odd \"$(x)\"\n");
  for (const QByteArray& name : names) {
    // The same names go into both folders with different sizes, 10 and 1, so the final total tells
    // whether the right ones were removed.
    f.file(f.x, std::string_view(name.constData(), name.size()), 10);
    f.file(odd, std::string_view(name.constData(), name.size()), 1);
  }
  TreeFixture::finish(f.top);
  f.show(f.top);
  const int64_t before = f.top->gettotalsize();
  QList<QByteArray> paths;
  std::vector<CopiedFileItem> copies;
  for (const QByteArray& name : names) {
    paths << f.path(f.x) + '/' + name;
    copies.emplace_back(ItemRef(f.d), "copy " + name);
  }
  // The removal and the copies are both pending before the start, so a single run shrinks one set
  // and grows the other.
  ASSERT_TRUE(f.controller->updateAllAfterRemovingFiles(paths));
  EXPECT_EQ(f.controller->removingItems().size(), names.size());
  ASSERT_TRUE(f.controller->updateAllAfterCreatingFiles(copies, f.path(odd)));
  EXPECT_EQ(f.controller->addingItems().size(), names.size());
  f.controller->startCutAnimation();

  for (const QByteArray& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(TreeFixture::child(f.x, std::string_view(name.constData(), name.size())), nullptr);
    EXPECT_NE(f.controller->getItemByFilePath(f.path(odd) + '/' + name), nullptr);
    FileSystemItem* copy = f.controller->getItemByFilePath(f.path(odd) + "/copy " + name);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gettotalsize(), 400);
  }
  // Six names: the total starts at 1000 + 60 + 6 = 1066, loses 60 and gains 6 times 400, which
  // gives 3406.
  EXPECT_EQ(f.top->gettotalsize(), before - 10 * static_cast<int64_t>(names.size()) +
                                       400 * static_cast<int64_t>(names.size()));
  expectExactTotals(f.top, "after the end");
}

TEST(DiagramAnimation, ABlockingRunPacesItsFramesOnTheGivenClockAndEndsBeforeReturning) {
  struct Case {
    const char* name;
    // Progress does not pass 1, so 2.0 means the step never stops the animation.
    float stopFrom;  // the update step stops the animation from this value on
    size_t frames;
  };
  // 0.1 s at a frame every 16 ms: 0, 0.16, ... 0.96, then the final 1.0
  // twice (its own frame and the stop's).
  const Case cases[] = {{"runs out", 2.0f, 9}, {"stopped halfway", 0.5f, 6}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    double clock = 7.0;
    std::vector<double> waits;
    QList<float> frames;
    int stops = 0;
    // Declared before it is made, because the update step refers to it and runs inside the
    // animation's own start.
    std::shared_ptr<RDAnimation> animation;
    animation = RDAnimation::initWithDuration(
        0.1, RDAnimation::Curve::linear,
        [&](float value) {
          frames << value;
          // At 0.64 the stop sends the frame at 1.0 through this same function, which asks to stop
          // again from within. That inner call must do nothing, or there would be a second stop.
          // Frames: 0, 0.16, 0.32, 0.48, 0.64 and 1.0, six in all.
          if (value >= test.stopFrom) animation->stopAnimation();
        },
        [&] { ++stops; });
    animation->setAnimationBlockingMode(RDAnimation::BlockingMode::blocking);
    animation->setFrameTiming([&] { return clock; },
                              [&](double seconds) {
                                waits.push_back(seconds);
                                clock += seconds;
                              });
    // Blocking: the run is over when this returns, so the checks follow without processing events.
    animation->startAnimation();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(animation->isAnimating());
    ASSERT_EQ(static_cast<size_t>(frames.size()), test.frames);
    EXPECT_EQ(frames.first(), 0.0f);
    EXPECT_NEAR(frames[1], 0.16f, 1e-5);
    EXPECT_EQ(frames.last(), 1.0f);
    // The last wait is not shortened: from 0.96 a full 16 ms leads past the end, and the value is
    // held at 1.0.
    for (double wait : waits) EXPECT_NEAR(wait, RDAnimation::kFrameSeconds, 1e-9);
  }
}

TEST(CutAnimation, NothingPointsAtARemovedItemOnceTheAnimationHasEnded) {
  CutFixture f;
  FileSystemItem* e1 = TreeFixture::child(f.e, "e1");
  ASSERT_TRUE(f.controller->updateAllAfterRemovingFiles({f.path(f.c), f.path(e1)}));
  // The pointer rests on a shrinking item while the frames run, and a list
  // selects it and a surviving item.
  FileSystemItem* shrinking = f.controller->removingItems().front().get();
  // The pointer then leaves the window, so that the end does not point
  // again from where it was.
  f.onFrame = [&] {
    // The selection and the pointing happen once, in the first frame, after the edit has already
    // dropped its sectors. So the end of the animation has to clear these new ones.
    if (f.frames != 1) return;
    f.controller->selectItems({shrinking, f.d}, f.editing->pane->browser.get());
    f.pointAt(shrinking);
    EXPECT_EQ(f.pointed().item(), shrinking);
    f.pointer.reset();
  };
  f.controller->startCutAnimation();

  EXPECT_FALSE(f.pointed());
  ASSERT_EQ(f.controller->selectedSectors().size(), 1u);
  EXPECT_EQ(f.controller->selectedSectors().front().item, f.d) << "sectors of surviving items stay";
}

TEST(CutAnimation, FoldersThatChangedSizeTakeTheirPlaceByTheirNewSize) {
  CutFixture f;
  ASSERT_EQ(f.top->childAtIndex(0), f.a) << "a (600) before d (400)";
  // a falls from 600 to 100 bytes, below d, so an order kept from the scan would now be wrong.
  ASSERT_TRUE(f.controller->updateAllAfterRemovingFiles({f.path(f.b)}));
  f.controller->startCutAnimation();
  ASSERT_EQ(f.top->numberOfChildren(), 3);
  EXPECT_EQ(f.top->childAtIndex(0), f.d) << "d (400) now leads a (100)";
  EXPECT_EQ(f.top->childAtIndex(1), f.a);

  // A copy that grows past its new siblings moves ahead of them.
  ASSERT_TRUE(f.controller->updateAllAfterCreatingFiles({CopiedFileItem(ItemRef(f.d), "d1")}, f.path(f.a)));
  f.controller->startCutAnimation();
  ASSERT_EQ(f.a->numberOfChildren(), 2);
  EXPECT_EQ(f.a->childAtIndex(0)->getFullPath(), QByteArray("/scan/a/d1"));
  EXPECT_EQ(f.top->childAtIndex(0), f.a) << "a (500) leads d (400) again";
  expectExactTotals(f.top, "after the copy");
}
