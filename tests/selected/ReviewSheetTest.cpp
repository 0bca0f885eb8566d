/*
 * Tests how the review sheet shows a remove, move or copy run, from the review through progress to
 * the result. The tests with `LoneSheet` feed states straight into a view model and read the
 * controls, with `SheetReports` noting what the sheet tells its delegate. The tests with
 * `SheetBench` go through the commands, the opener and a presenter, and end runs through the
 * bench's performers. In both, order matters: a result counts as a run's end only if the sheet saw
 * that run in progress first. Shared expectations sit in tables that loops walk through, with a
 * trace naming the failing row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "SelectedCommandsTestBench.h"
#include "appstyle/MainContentContainer.h"
#include "foundation/Error.h"
#include "foundation/ObservableBoolean.h"
#include "foundation/SimpleObservableBoolean.h"
#include "operations/OperationItem.h"
#include "operations/OperationResult.h"
#include "operations/TrashHandOver.h"
#include "operations/WarningMessage.h"
#include "selected/OperationItemCellView.h"
#include "selected/OperationsGroup.h"
#include "selected/OperationsListItemDelegate.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveAnimationContainer.h"
#include "selected/RemoveListPresenter.h"
#include "selected/RemoveListPresenterOpener.h"
#include "selected/RemoveListViewController.h"
#include "selected/RemoveListViewControllerDelegate.h"

namespace {

using State = OperationsManagerState;

// What the sheet told its presenter.
struct SheetReports : RemoveListViewControllerDelegate {
  // Kept in call order, so a test can compare the whole sequence, or just the last entry when
  // earlier reports don't matter to it.
  std::vector<std::string> calls;
  void removeListViewControllerDidPressClose(RemoveListViewController&) override { calls.push_back("close"); }
  void removeListViewControllerDidPressRemove(RemoveListViewController&) override { calls.push_back("remove"); }
  void removeListViewControllerDidComplete(RemoveListViewController&, int64_t freedSize, bool animated) override {
    // Size and animation go into one string, so a single comparison covers both: a clean run of
    // 300 bytes is noted as "complete 300 animated", one with failures as "complete 300 still".
    calls.push_back("complete " + std::to_string(freedSize) + (animated ? " animated" : " still"));
  }
  // Quick look requests are left out of `calls`, so they can't disturb the sequences the tests
  // compare.
  void removeListViewControllerWantsQuickLookFor(RemoveListViewController&, const QByteArray&) override {}
};

// One listed file of a small tree, as a run's item.
std::shared_ptr<OperationItem> listedRunItem(TreeFixture& tree) {
  FolderSystemItem* root = tree.root("/scan");
  FileSystemItem* file = tree.file(root, "listed", 10);
  TreeFixture::finish(root);
  // Ticked, because the sheet's action button needs a ticked item to be enabled. The handover test
  // takes this tick off again to show that Retry doesn't depend on it there.
  file->setCollected(true);
  return std::make_shared<OperationItem>(ItemRef(file), std::weak_ptr<CollectionAccessProtocol>());
}

// A sheet on its own view model of one listed item, with its view loaded.
struct LoneSheet {
  // Members are built in this order and destroyed in reverse. The item points into the tree and
  // the model is made from the item, so the tree has to come first, and it then outlives both.
  TreeFixture tree;
  std::shared_ptr<OperationItem> item = listedRunItem(tree);
  // Held here as a shared pointer for the sheet's whole life, so the notes can still be read after
  // the last state change.
  std::shared_ptr<SheetReports> reports = std::make_shared<SheetReports>();
  std::shared_ptr<RemoveListViewController> vc = std::make_shared<RemoveListViewController>();
  std::shared_ptr<OperationsListViewRepresentation> model =
      std::make_shared<OperationsListViewRepresentation>(OperationsViewRepresentation::Items{item});

  // The first state is set on the model before the sheet gets the model. The sheet therefore meets
  // it as its starting point and not as a change, which the "opened on a finished run" case relies
  // on.
  explicit LoneSheet(CollectionAction action = CollectionAction::remove, State first = State::review()) {
    // Called for its effect: the view has to exist before the model's texts and button states are
    // read from its controls.
    vc->view();
    vc->setDelegate(reports);
    model->setAction(action);
    model->setState(first);
    vc->setModelViewRepresentation(model);
  }
  QString description() const { return vc->topDescriptionField->stringValue(); }
  QString summary() const { return vc->successInfoTextField->stringValue(); }
};

// What the controls look like in one state; `options` is the options box's
// visibility, which a run leaves as it was.
struct Look {
  const char* description;
  const char* action;
  bool actionEnabled;
  bool closeShown;
  // Compared only where `closeShown` is true, so its value has no effect in the rows for a clean
  // result.
  bool closeEnabled;
  bool optionsEnabled;
  bool progressShown;
  bool processing;
};

// Twelve rows, three actions by four situations. The action button's text is the action's own in
// review and while running, then "Close" after a clean run and "Retry" after one with failures.
TEST(ReviewSheetRender, EachStateAndActionShowsItsTextsAndControls) {
  struct Case {
    CollectionAction action;
    State state;
    Look look;
  };
  // `done` and `failed` differ only in the third argument, the number of failures. That one
  // failure turns "Close" into "Retry" and brings the Cancel button back.
  const State done = State::completed(3, 3000, 0);
  const State failed = State::completed(3, 3000, 1);
  const State running = State::inProgress(0.25);
  const Case cases[] = {
      {CollectionAction::remove, State::review(), {"Review and confirm removal of selected items", "Remove", true, true, true, true, false, false}},
      {CollectionAction::move, State::review(), {"Review and confirm move of selected items", "Move to Folder...", true, true, true, true, false, false}},
      {CollectionAction::copy, State::review(), {"Review and confirm copy of selected items", "Copy to Folder...", true, true, true, true, false, false}},
      {CollectionAction::remove, running, {"Removing selected items...", "Remove", false, true, false, false, true, true}},
      {CollectionAction::move, running, {"Moving selected items...", "Move to Folder...", false, true, false, false, true, true}},
      {CollectionAction::copy, running, {"Copying selected items...", "Copy to Folder...", false, true, false, false, true, true}},
      {CollectionAction::remove, done, {"Removal successfully completed", "Close", true, false, true, false, false, false}},
      {CollectionAction::move, done, {"Move successfully completed", "Close", true, false, true, false, false, false}},
      {CollectionAction::copy, done, {"Copy successfully completed", "Close", true, false, true, false, false, false}},
      {CollectionAction::remove, failed, {"Removal process completed, some items not removed.", "Retry", true, true, true, false, false, false}},
      {CollectionAction::move, failed, {"Move process completed, some items not moved.", "Retry", true, true, true, false, false, false}},
      {CollectionAction::copy, failed, {"Copy process completed, some items not copied.", "Retry", true, true, true, false, false, false}},
  };
  for (const auto& [action, state, look] : cases) {
    SCOPED_TRACE(look.description);
    // Each state reached the way a run reaches it, from the review.
    LoneSheet sheet(action);
    // A completed state is preceded by a running one, since a sheet that never saw the run treats
    // its completion differently. Review and running need no such step, as `LoneSheet` starts in
    // review.
    if (state.isCompleted()) sheet.model->setState(running);
    sheet.model->setState(state);
    RemoveListViewController& vc = *sheet.vc;
    EXPECT_EQ(sheet.description(), QString::fromUtf8(look.description));
    EXPECT_EQ(vc.removeButton->text(), QString::fromUtf8(look.action));
    EXPECT_EQ(vc.removeButton->isEnabled(), look.actionEnabled);
    EXPECT_EQ(!vc.closeButton->isHidden(), look.closeShown);
    if (look.closeShown) {
      EXPECT_EQ(vc.closeButton->isEnabled(), look.closeEnabled);
    }
    // Checked for hidden buttons too: the text stays "Cancel" in every row, and only visibility
    // and enabling change.
    EXPECT_EQ(vc.closeButton->text(), "Cancel");
    // In review the box has to be shown and after completion hidden. The running rows are skipped
    // because they set no expectation for it.
    if (!state.isInProgress()) {
      EXPECT_EQ(!vc.optionsBox->isHidden(), state.isReview());
    }
    EXPECT_EQ(vc.optionsButton->isEnabled(), look.optionsEnabled);
    EXPECT_EQ(!vc.progressBar->isHidden(), look.progressShown);
    EXPECT_EQ(vc.isProcessing()->value(), look.processing);
  }
}

TEST(ReviewSheetRender, AnUnpermittedActionStaysDisabledAndRunningFollowsTheFraction) {
  LoneSheet sheet(CollectionAction::copy);
  // The table above expects copy to be enabled in review, so the disabled button here can come
  // only from this call.
  sheet.vc->setRemoveActionEnable(false);
  EXPECT_FALSE(sheet.vc->removeButton->isEnabled());
  sheet.model->setState(State::inProgress(0.5));
  EXPECT_FLOAT_EQ(sheet.vc->progressBar->finalValue(), 0.5f);
  // Holds while the run is in progress, at the same moment as the half-way value above.
  EXPECT_TRUE(sheet.vc->progressBar->candyAnimatable());
  // A cancelled folder choice brings the review back with the options box.
  sheet.model->setState(State::review());
  EXPECT_EQ(sheet.description(), "Review and confirm copy of selected items");
  EXPECT_FALSE(sheet.vc->optionsBox->isHidden());
  EXPECT_TRUE(sheet.vc->optionsButton->isEnabled());
  EXPECT_TRUE(sheet.vc->progressBar->isHidden());
  EXPECT_FALSE(sheet.vc->isProcessing()->value());
}

// During a run each row shows its item's outcome at the first report after
// the item was done, not all at once when the run ends.
TEST(ReviewSheetRender, ARowShowsItsItemsOutcomeAtTheFirstReportAfterIt) {
  LoneSheet sheet(CollectionAction::copy);
  QWidget& view = *sheet.vc->view();
  // The outcome is read from the delegate's cell, which is filled when the row is painted. So the
  // view needs a size, has to be shown, and events must run before the cell is looked at.
  view.resize(700, 400);
  view.show();
  sheet.model->setState(State::inProgress(0.2));
  processEventsFor(20);
  auto* rows = dynamic_cast<OperationsListItemDelegate*>(sheet.vc->outlineView->itemDelegate());
  ASSERT_NE(rows, nullptr);
  // Guards the check at the end: if the image were already there, finding it later would prove
  // nothing about the report.
  ASSERT_TRUE(rows->itemCell().statusImage().isEmpty()) << "the row was drawn before its item was done";

  // The result is set first and the next report follows. The run is still in progress at 0.6, so
  // the image can't have come from the run's completion.
  sheet.item->setResult(OperationResult::success(), QByteArray("/dest/listed"));
  sheet.model->setState(State::inProgress(0.6));
  processEventsFor(20);
  EXPECT_EQ(rows->itemCell().statusImage().toStdString(), "success_state");
}

// `isProcessing` goes true before anything else of a run shows, and false
// only once the finished run's controls are in place.
TEST(ReviewSheetRender, ProcessingTurnsOnFirstAndOffLast) {
  // Takes a snapshot inside the notification itself. Reading the progress bar after `setState`
  // returns would show only the end result and not which of the two changed first.
  struct Watcher : ObservableBooleanListener {
    RemoveListViewController* vc = nullptr;
    std::vector<std::pair<bool, bool>> seen;  // value, progress bar shown
    void observableBooleanValueChanged(ObservableBoolean& sender) override {
      seen.emplace_back(sender.value(), !vc->progressBar->isHidden());
    }
  };
  LoneSheet sheet;
  auto watcher = std::make_shared<Watcher>();
  // A plain pointer is enough, since the sheet owns the controller and outlives the watcher's use
  // of it. It has to be set before the watcher is added, because the callback follows it
  // unchecked.
  watcher->vc = sheet.vc.get();
  sheet.vc->isProcessing()->addWithListener(watcher);
  sheet.model->setState(State::inProgress(0.1));
  sheet.model->setState(State::completed(1, 10, 0));
  // The first pair says the value turned true while the bar was still hidden, the second that the
  // bar was hidden again before the value turned false. Comparing the whole list also rules out
  // any extra notification.
  const std::vector<std::pair<bool, bool>> expected = {{true, false}, {false, false}};
  EXPECT_EQ(watcher->seen, expected);
}

// The sheet reports a completion once per run it saw in progress. The animation needs a run in
// which something was done, nothing failed and nothing was already gone.
TEST(ReviewSheetResult, PlaysOnlyWhenARunItWatchedEndsWithoutFailures) {
  struct Case {
    const char* name;
    // The state the sheet opens on; the states in `then` follow one by one as changes.
    State first;
    std::vector<State> then;
    std::vector<std::string> reports;
  };
  const State running = State::inProgress(0.5);
  // For the retry row, the states 0.5, 200 bytes with one failure, 0.5, 100 bytes without one give
  // "complete 200 still" and then "complete 100 animated". Going back to running makes the second
  // completion count as new, while the repeated completion in the row before it adds no report.
  // The fourth argument of `completed` is the number of items already gone.
  const Case cases[] = {
      {"opened on a finished run", State::completed(3, 300, 0), {State::completed(3, 300, 0)}, {}},
      {"a clean run, its completion repeated",
       State::review(),
       {running, State::completed(3, 300, 0), State::completed(3, 300, 0)},
       {"complete 300 animated"}},
      {"failures, then a clean retry",
       State::review(),
       {running, State::completed(2, 200, 1), running, State::completed(1, 100, 0)},
       {"complete 200 still", "complete 100 animated"}},
      {"a negative size counts as none", State::review(), {running, State::completed(1, -5, 0)}, {"complete 0 animated"}},
      {"every item was gone already", State::review(), {running, State::completed(0, 0, 0, 3)}, {"complete 0 still"}},
      {"some items were gone already", State::review(), {running, State::completed(1, 100, 0, 2)}, {"complete 100 still"}},
  };
  for (const auto& [name, first, then, reports] : cases) {
    SCOPED_TRACE(name);
    LoneSheet sheet(CollectionAction::remove, first);
    for (const State& state : then) sheet.model->setState(state);
    EXPECT_EQ(sheet.reports->calls, reports);
    // The scene has to exist exactly when the last report was animated. The check for an empty
    // list comes first because `back()` on an empty vector is undefined, and the first row has no
    // reports.
    EXPECT_EQ(sheet.vc->animationContainer() != nullptr, !reports.empty() && reports.back().ends_with("animated"));
  }
}

// A run whose every item was gone by its turn did nothing: the sheet says so
// in the action's words, with no success line, and its button closes it.
TEST(ReviewSheetResult, ARunThatFoundNothingAtItsPlaceClaimsNoSuccess) {
  const std::pair<CollectionAction, const char*> cases[] = {
      {CollectionAction::remove, "No item was at its place any more: nothing was removed."},
      {CollectionAction::move, "No item was at its place any more: nothing was moved."},
      {CollectionAction::copy, "No item was at its place any more: nothing was copied."},
  };
  for (const auto& [action, heading] : cases) {
    SCOPED_TRACE(heading);
    LoneSheet sheet(action);
    sheet.model->setState(State::inProgress(0.5));
    // Nothing done, nothing failed, one item gone. Without the last argument, the state would not
    // tell this run from one that did nothing for another reason.
    sheet.model->setState(State::completed(0, 0, 0, 1));
    EXPECT_EQ(sheet.vc->topDescriptionField->stringValue(), heading);
    // Qt treats a null string and an empty one as equal here, so this holds whichever of the two
    // the field returns.
    EXPECT_EQ(sheet.vc->successInfoTextField->stringValue(), QString());
    EXPECT_EQ(sheet.vc->animationContainer(), nullptr);
    sheet.vc->removeButton->click();
    // After a run with failures the same button reports "remove". Here a retry would find nothing
    // again, so the press has to end in "close".
    EXPECT_EQ(sheet.reports->calls.back(), "close");
  }
}

// The texts are checked through static functions, without a sheet, so counts and sizes can be
// tried that no run here produces.
TEST(ReviewSheetResult, TheCleanResultsActionButtonClosesAndCountAndSizeTextsFollowTheAction) {
  LoneSheet sheet;
  sheet.model->setState(State::inProgress(0.5));
  sheet.model->setState(State::completed(3, 1500000, 0));
  sheet.vc->removeButton->click();
  EXPECT_EQ(sheet.reports->calls.back(), "close");
  EXPECT_EQ(RemoveListViewController::resultCountText(3, CollectionAction::remove),
            "You just successfully removed 3 items");
  EXPECT_EQ(RemoveListViewController::resultCountText(0, CollectionAction::move), "You just successfully moved 0 items");
  EXPECT_EQ(RemoveListViewController::resultCountText(7, CollectionAction::copy), "You just successfully copied 7 items");
  // Units are decimal: 1500000 / 1000000 gives 1.5 MB. A negative size reads like zero, in line
  // with the report that turns -5 into 0.
  const std::pair<int64_t, const char*> sizes[] = {
      {1500000, "<b>1.5</b> MB"}, {0, "<b>Zero</b> bytes"}, {-20, "<b>Zero</b> bytes"}, {12, "<b>12</b> B"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(RemoveListViewController::resultSizeText(bytes), text) << bytes;
}

TEST(ReviewSheetResult, ARetriedRunsActionButtonStartsAgain) {
  LoneSheet sheet;
  sheet.model->setState(State::inProgress(0.5));
  // One item done with 10 bytes and one failure, so the completion is reported without animation
  // and the action button becomes Retry.
  sheet.model->setState(State::completed(1, 10, 1));
  sheet.vc->removeButton->click();
  sheet.vc->closeButton->click();
  // Both buttons are live after a failed run and mean different things: the action button asks for
  // another run and the close button ends the review.
  const std::vector<std::string> expected = {"complete 10 still", "remove", "close"};
  EXPECT_EQ(sheet.reports->calls, expected);
}

// A run whose only item went to the Trash holding what the user cannot
// remove, which root has still to make hers (its password cancelled, say),
// offers Retry, whose press starts a run again, though no item failed and
// none is ticked any more; once root has done it, the sheet only closes.
TEST(ReviewSheetResult, AHandoverLeftToRootOffersRetryUntilRootHasDoneIt) {
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "left to root" : "done by root");
    // A new sheet for each pass, so the Retry state of the first can't carry over into the second.
    LoneSheet sheet;
    const WarningMessage remark{QStringLiteral("In the Trash, not all of it removable by you"), QStringLiteral("…")};
    sheet.item->setResult(OperationResult::success(remark), QByteArray("/home/u/.local/share/Trash/files/listed"));
    // Takes the tick off, so an enabled button can't be explained by an item still waiting to be
    // removed.
    sheet.item->systemItem().get()->setCollected(false);
    // Only the first pass leaves a handover on the item. The last argument of the state below has
    // to agree with it: 1 when it is left, 0 when root has done it.
    if (left)
      sheet.item->setHandOverLeft(TrashHandOver{"/home/u/.local/share/Trash/files/listed", FileMoment{5}, std::nullopt,
                                                remark});
    sheet.model->setState(State::inProgress(0.5));
    // Goes through `update` and not `setState`, so the item with its result reaches the model
    // together with the state. There is no destination to pass.
    sheet.model->update(State::completed(1, 10, 0, 0, 1, left ? 1 : 0), {sheet.item}, std::nullopt);
    EXPECT_EQ(sheet.vc->removeButton->text(), left ? "Retry" : "Close");
    EXPECT_TRUE(sheet.vc->removeButton->isEnabled());
    sheet.vc->removeButton->click();
    // The last report is looked at because the completion was reported before the press.
    EXPECT_EQ(sheet.reports->calls.back(), left ? "remove" : "close");
  }
}

// The destination reaches the view model with the run's final update, after
// the completed state: only then does the summary fill. Folder names go in
// as text, never as markup.
TEST(ReviewSheetSummary, FillsAtTheFinalUpdateWithTheFolderNameAsText) {
  struct Case {
    CollectionAction action;
    QByteArray destination;
    QString summary;
  };
  // The name shown is the last part of the path: "/srv/Archive" and "/srv/Archive/" both give
  // "Archive". Removal says "Trash" although its folder is called "files". Tags, entities, quotes,
  // line breaks and shell characters have to come through letter by letter.
  const Case cases[] = {
      {CollectionAction::remove, "/home/u/.local/share/Trash/files", "3 items removed to Trash."},
      {CollectionAction::move, "/srv/Archive", "3 items moved to Archive."},
      {CollectionAction::copy, "/srv/Archive/", "3 items copied to Archive."},
      {CollectionAction::move, "/srv/<b>bold &amp; co", "3 items moved to <b>bold &amp; co."},
      {CollectionAction::copy, "/srv/say \"hi\" 'there'", "3 items copied to say \"hi\" 'there'."},
      {CollectionAction::move, "/srv/two\nlines", "3 items moved to two\nlines."},
      {CollectionAction::copy, "/srv/$(rm -rf ~)", "3 items copied to $(rm -rf ~)."},
      {CollectionAction::move, "/srv/-rf", "3 items moved to -rf."},
  };
  for (const auto& [action, destination, summary] : cases) {
    SCOPED_TRACE(destination.toStdString());
    LoneSheet sheet(action);
    sheet.model->setState(State::inProgress(0.5));
    sheet.model->setState(State::completed(3, 30, 0));
    EXPECT_EQ(sheet.summary(), "");
    sheet.model->update(State::completed(3, 30, 0), {}, destination);
    EXPECT_EQ(sheet.summary(), summary);
    // The final update repeats the completed state, and the scene started by the first one must
    // still be there afterwards.
    EXPECT_EQ(sheet.vc->animationContainer() != nullptr, true);
  }
}

TEST(ReviewSheetSummary, ANonUtf8FolderNameShowsAsTextAndFailuresLeaveTheLineEmpty) {
  LoneSheet sheet(CollectionAction::move);
  sheet.model->setState(State::inProgress(0.5));
  // The byte e9 followed by "<" is not valid UTF-8. What stands in its place is left open: the
  // checks cover only the text before it and the "<i>." after it, which must survive as plain
  // text.
  sheet.model->update(State::completed(2, 30, 0), {}, QByteArray("/srv/caf\xe9<i>"));
  EXPECT_TRUE(sheet.summary().startsWith("2 items moved to caf")) << sheet.summary().toStdString();
  EXPECT_TRUE(sheet.summary().endsWith("<i>.")) << sheet.summary().toStdString();

  LoneSheet failed(CollectionAction::copy);
  failed.model->setState(State::inProgress(0.5));
  // The destination is given here too, so the empty line is due to the one failure and not to a
  // missing folder.
  failed.model->update(State::completed(2, 30, 1), {}, QByteArray("/srv/Archive"));
  EXPECT_EQ(failed.summary(), "");
  EXPECT_TRUE(failed.vc->successInfoTextContainer->isHidden());
}

// The Selected list's commands with the real sheet on a content container
// that slides at once.
struct SheetBench : SelectedCommandsBench {
  MainContentContainer container;
  // Weak on purpose: a shared pointer here would keep the presenter alive and defeat the test that
  // checks its release.
  std::weak_ptr<RemoveListPresenter> lastPresenter;

  SheetBench() {
    RemoveListPresenterOpener::installListViewRepresentation();
    container.resize(800, 600);
    container.setSlideDuration(std::chrono::milliseconds(0));
    auto open = RemoveListPresenterOpener::opener(container, nullptr, commands);
    // Wraps the real opener to catch the presenter on its way out and hands the sheet on
    // unchanged. If the sheet were of another type, the cast would give null and the tests'
    // `ASSERT_TRUE(presenter)` would stop them.
    commands->setReviewSheetOpener([this, open](const std::shared_ptr<OperationsManager>& model,
                                                ActionTypeContextMenuController& menu, std::function<void()> done) {
      auto sheet = open(model, menu, std::move(done));
      lastPresenter = std::dynamic_pointer_cast<RemoveListPresenter>(sheet);
      return sheet;
    });
    // The order matters: the outcomes in the results test are matched to these three items by
    // position.
    list.add({a1, b3, c});
  }
  // The factory is set through a static function and so would outlive the bench. Clearing it keeps
  // one test's setting from reaching the next.
  ~SheetBench() { OperationsViewRepresentation::setFactory({}); }
  std::shared_ptr<RemoveListPresenter> presenter() const { return lastPresenter.lock(); }
};

TEST(ReviewSheetPresenter, SwitchingTheActionThenStartingRunsTheNewAction) {
  SheetBench bench;
  bench.commands->doRemoveFiles();
  processEventsFor(20);
  const auto presenter = bench.presenter();
  ASSERT_TRUE(presenter);
  EXPECT_TRUE(presenter->isViewInHierarchy());
  RemoveListViewController& vc = *presenter->vc();
  EXPECT_EQ(vc.topDescriptionField->stringValue(), "Review and confirm removal of selected items");

  // The heading and button text are checked right after this call, with no events processed
  // between, so the change must show at once.
  presenter->changeActionTypeTo(CollectionAction::move);
  EXPECT_EQ(vc.topDescriptionField->stringValue(), "Review and confirm move of selected items");
  EXPECT_EQ(vc.removeButton->text(), "Move to Folder...");
  // The answer has to be ready before the start, since a move asks for its folder then. The run
  // that follows must carry this path.
  bench.panelAnswers = {QByteArray("/dest")};
  presenter->startOperation();
  processEventsFor(20);
  EXPECT_TRUE(bench.has("perform to /dest"));
  EXPECT_EQ(vc.topDescriptionField->stringValue(), "Moving selected items...");
  EXPECT_FALSE(vc.removeButton->isEnabled());
}

TEST(ReviewSheetPresenter, WithoutARowTheMainMenuCommandsAreRefused) {
  SheetBench bench;
  bench.commands->doRemoveFiles();
  processEventsFor(20);
  for (MainMenuAction action : {MainMenuAction::showInFinder, MainMenuAction::quickLook, MainMenuAction::getInfo}) {
    EXPECT_FALSE(bench.commands->canPerformMainMenuAction(action, nullptr)) << static_cast<int>(action);
  }
}

// The sheet's button acts only on ticked items not done yet: with every
// tick taken off, as the rows' check boxes take them, neither Remove nor
// Retry can run a removal of nothing; one tick back, both can.
TEST(ReviewSheetPresenter, WithNothingTickedTheActionButtonIsDisabled) {
  // Both passes go through the same steps at the end; the second first runs and fails, so the
  // button under test is Retry.
  for (const bool afterAFailedRun : {false, true}) {
    SCOPED_TRACE(afterAFailedRun ? "Retry" : "Remove");
    SheetBench bench;
    bench.commands->doRemoveFiles();
    processEventsFor(20);
    const auto presenter = bench.presenter();
    ASSERT_TRUE(presenter);
    QAbstractButton& action = *presenter->vc()->removeButton;
    // Taken before any run and kept as shared pointers, so the same items can be ticked and
    // unticked after it.
    const OperationsManager::Items items = bench.commands->operationsManager()->items();
    if (afterAFailedRun) {
      action.click();
      processEventsFor(20);
      bench.finishRun(false);
      ASSERT_EQ(action.text(), "Retry");
      // The stand-in performer reports its failures as processed, which
      // takes them off the list: ticked again, as a real run leaves them.
      for (const auto& item : items) item->setSelected(true);
    }
    ASSERT_TRUE(action.isEnabled());
    for (const auto& item : items) item->setSelected(false);
    // No events are processed since the ticks changed, so the button has to follow them directly.
    EXPECT_FALSE(action.isEnabled());
    // A started run adds a performer, so an unchanged count after the click shows that none began.
    // Qt ignores `click()` on a disabled button.
    const size_t runsBefore = bench.performers.size();
    action.click();
    processEventsFor(20);
    EXPECT_EQ(bench.performers.size(), runsBefore) << "nothing ran";
    items.back()->setSelected(true);
    EXPECT_TRUE(action.isEnabled());
  }
}

TEST(ReviewSheetPresenter, ClosingReleasesModelAndPresenterAndTheNextRemoveMakesNewOnes) {
  SheetBench bench;
  bench.commands->doRemoveFiles();
  processEventsFor(20);
  // Watches the model without holding it, so that `expired()` below can tell whether closing let
  // go of it.
  std::weak_ptr<OperationsManager> firstModel = bench.commands->operationsManager();
  {
    // Lives in its own block: this shared pointer would otherwise keep the presenter alive past
    // the close, and the check for its release would fail.
    const auto presenter = bench.presenter();
    ASSERT_TRUE(presenter);
    presenter->vc()->removeButton->click();
    processEventsFor(20);
    bench.finishRun();
    EXPECT_EQ(presenter->vc()->removeButton->text(), "Close");
    presenter->vc()->removeButton->click();
  }
  // The sheet is not gone as soon as the button is pressed, so events run until the commands have
  // dropped their model.
  processEventsUntil([&] { return bench.commands->operationsManager() == nullptr; });
  EXPECT_EQ(bench.commands->removeListPresenter(), nullptr);
  EXPECT_TRUE(bench.lastPresenter.expired());
  EXPECT_TRUE(firstModel.expired());
  EXPECT_EQ(bench.container.sheetController(), nullptr);

  // The second review gets a different item, and it must open with a new model and presenter now
  // that the first ones are gone.
  bench.list.entries.clear();
  bench.list.add({bench.a2});
  bench.commands->doRemoveFiles();
  processEventsFor(20);
  ASSERT_TRUE(bench.presenter());
  EXPECT_NE(bench.commands->operationsManager(), nullptr);
  EXPECT_TRUE(bench.presenter()->isViewInHierarchy());
}

// The results of every kind of run, for each action, as the model counts
// them from the items: the heading claims no more than was done and says it
// in the words of the action that ran; the summary counts what was done; the
// sections name what was and was not done; only a run that did every item
// plays the success.
TEST(ReviewSheetResult, HeadingsSummariesAndSectionsSayWhatTheRunDid) {
  // What happens to a single item. `warned` still counts as done in the summary, while `gone` and
  // `failed` both count as not done in the sections.
  enum Outcome {
    done,
    warned,
    gone,
    failed
  };
  struct Expected {
    const char* heading;
    const char* summary;
    // Empty when the items don't split: the sections appear only if some were done and others were
    // not.
    std::vector<std::string> sections;  // title and number of rows
  };
  struct Case {
    const char* outcome;
    std::vector<Outcome> items;  // a1, b3, c in turn; those left out were not reached
    Expected remove, move, copy;
    bool plays;
  };
  // In "mixed failures" the failed and the gone item share a section, 1 + 1 = 2 not removed,
  // beside 1 removed. The failure also outranks the gone item in the heading and empties the
  // summary, though one item was done. In "one done with a warning" the count stays at 3, but the
  // scene doesn't play.
  const Case cases[] = {
      {"all done",
       {done, done, done},
       {"Removal successfully completed", "3 items removed to Trash.", {}},
       {"Move successfully completed", "3 items moved to Archive.", {}},
       {"Copy successfully completed", "3 items copied to Archive.", {}},
       true},
      {"some no longer at their place",
       {done, gone, gone},
       {"Removal process completed, some items were no longer at their place.", "1 item removed to Trash.", {"Not removed items 2", "Removed items 1"}},
       {"Move process completed, some items were no longer at their place.", "1 item moved to Archive.", {"Not moved items 2", "Moved items 1"}},
       {"Copy process completed, some items were no longer at their place.", "1 item copied to Archive.", {"Not copied items 2", "Copied items 1"}},
       false},
      {"none done",
       {failed, gone, failed},
       {"Removal process completed, no items removed.", "", {}},
       {"Move process completed, no items moved.", "", {}},
       {"Copy process completed, no items copied.", "", {}},
       false},
      {"none at its place",
       {gone, gone, gone},
       {"No item was at its place any more: nothing was removed.", "", {}},
       {"No item was at its place any more: nothing was moved.", "", {}},
       {"No item was at its place any more: nothing was copied.", "", {}},
       false},
      {"mixed failures",
       {done, failed, gone},
       {"Removal process completed, some items not removed.", "", {"Not removed items 2", "Removed items 1"}},
       {"Move process completed, some items not moved.", "", {"Not moved items 2", "Moved items 1"}},
       {"Copy process completed, some items not copied.", "", {"Not copied items 2", "Copied items 1"}},
       false},
      {"one done with a warning",
       {done, warned, done},
       {"Removal process completed, some items with warnings.", "3 items removed to Trash.", {}},
       {"Move process completed, some items with warnings.", "3 items moved to Archive.", {}},
       {"Copy process completed, some items with warnings.", "3 items copied to Archive.", {}},
       false},
      {"stopped before its first item",
       {},
       {"Removal process completed, no items removed.", "", {}},
       {"Move process completed, no items moved.", "", {}},
       {"Copy process completed, no items copied.", "", {}},
       false},
  };
  const auto resultOf = [](Outcome outcome) {
    switch (outcome) {
      case gone:
        return OperationResult::alreadyGone({QStringLiteral("No longer at its place"), QStringLiteral("gone")});
      case failed:
        return OperationResult::failed(Error{"com.zelvane", 1, "no", {}});
      case warned:
        return OperationResult::success(
            WarningMessage{QStringLiteral("In the Trash, not all of it yours yet"), QStringLiteral("not handed over")});
      // Leaves the switch for the plain success below, which also gives the lambda a return on
      // every path.
      case done:
        break;
    }
    return OperationResult::success();
  };
  for (const Case& c : cases) {
    for (const CollectionAction action : {CollectionAction::remove, CollectionAction::move, CollectionAction::copy}) {
      const Expected& expected =
          action == CollectionAction::remove ? c.remove : (action == CollectionAction::move ? c.move : c.copy);
      SCOPED_TRACE(std::string(c.outcome) + ": " + expected.heading);
      SheetBench bench;
      // Prepared for all three actions alike. The removal rows must still say "Trash", so a
      // summary naming "Archive" there would show that the answer had leaked in.
      bench.panelAnswers = {QByteArray("/dest/Archive")};
      // Choosing an action in the menu opens the sheet already set to it, so no `doRemoveFiles` is
      // needed first.
      bench.commands->actionTypeMenuController().setAction(action);
      processEventsFor(20);
      const auto presenter = bench.presenter();
      ASSERT_TRUE(presenter);
      RemoveListViewController& vc = *presenter->vc();
      vc.removeButton->click();
      processEventsFor(20);
      ASSERT_FALSE(bench.performers.empty());
      std::vector<OperationResult> results;
      for (Outcome outcome : c.items) results.push_back(resultOf(outcome));
      // The list may be shorter than the three items, even empty, which stands for a run stopped
      // before reaching the rest.
      bench.performers.back()->finish(results);
      processEventsFor(20);

      EXPECT_EQ(vc.topDescriptionField->stringValue(), QString::fromUtf8(expected.heading));
      EXPECT_EQ(vc.successInfoTextField->stringValue(), QString::fromUtf8(expected.summary));
      EXPECT_EQ(vc.animationContainer() != nullptr, c.plays);
      // Without the scene, a summary shows at once under the list.
      const bool summaryShown = !c.plays && *expected.summary;
      EXPECT_EQ(!vc.successInfoTextContainer->isHidden(), summaryShown);
      std::vector<std::string> sections;
      // Item rows are passed over; for each group its title and size are joined, giving for
      // example "Not removed items 2". The comparison also fixes the order, with the items not
      // done first.
      for (const auto& row : vc.modelViewRepresentation()->displayItems()) {
        if (row.isGroup()) {
          sections.push_back(row.group->name().toStdString() + " " + std::to_string(row.group->items().size()));
        }
      }
      EXPECT_EQ(sections, expected.sections);
    }
  }
}

}  // namespace

namespace {

TEST(ReviewSheetResult, TheSceneCoversTheListButLeavesTheBottomBarAndTheLayoutAlone) {
  LoneSheet sheet;
  QWidget* view = sheet.vc->view();
  view->resize(900, 600);
  // The layout has to be settled before anything is measured, or the positions kept below would
  // not be those the user sees.
  view->show();
  QApplication::processEvents();
  const QRect listBefore = sheet.vc->removeContentArea->geometry();
  // Mapped to the sheet's view, so it can be compared with the overlay's geometry, whatever
  // widgets lie between the bar and the view.
  const QPoint barTop = sheet.vc->bottomBarContainer->mapTo(view, QPoint(0, 0));

  sheet.model->setState(State::inProgress(0.5));
  sheet.model->setState(State::completed(3, 300, 0));
  ASSERT_NE(sheet.vc->animationContainer(), nullptr);
  QApplication::processEvents();

  QWidget* overlay = sheet.vc->animationContainer()->view();
  // The overlay starts at the top left corner, takes the full width and ends where the bar begins,
  // so its height equals the bar's top.
  EXPECT_EQ(overlay->geometry(), QRect(0, 0, view->width(), barTop.y())) << "the Close button stays in reach";
  EXPECT_EQ(sheet.vc->bottomBarContainer->mapTo(view, QPoint(0, 0)), barTop) << "the bar stays where it was";
  EXPECT_FALSE(sheet.vc->removeContentArea->isVisible());
  sheet.vc->animationContainer()->hideResults();
  QApplication::processEvents();
  EXPECT_TRUE(sheet.vc->removeContentArea->isVisible());
  // Only the corner is compared: the summary line now takes room below the list, so its height may
  // differ from before.
  EXPECT_EQ(sheet.vc->removeContentArea->geometry().topLeft(), listBefore.topLeft())
      << "the list is back where it was, above the summary line that now shows";

  // Resized after the results were hidden, and the overlay must still take the new width.
  view->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(overlay->width(), 1000) << "the overlay follows the sheet's size";
}

}  // namespace
