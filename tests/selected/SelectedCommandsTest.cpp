#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include "SelectedCommandsTestBench.h"
#include "TempDir.h"
#include "foundation/PathsGenerator.h"
#include "operations/OperationItem.h"
#include "selected/SelectedFolderPanel.h"

namespace {

struct ButtonStateCase {
  const char* name;
  bool rootScanned, scanning, scanningRoot;
  bool listed;
  std::optional<int> storedAction;
  const char* title;
  bool enabled;
  bool chooseEnabled;
  // What a press does: "startAction", "stopAction", "open sheet N" or "".
  const char* press;
};

}  // namespace

// The main action button's title and enabling follow the scan state, and a
// press starts or stops the scan, does nothing, or opens a review of the
// whole list with the stored action; with nothing listed there is nothing
// to review.
TEST(SelectedCommands, TheMainActionButtonFollowsTheScanState) {
  const std::vector<ButtonStateCase> cases = {
      {"before the first scan", false, false, false, true, {}, "Start Scanning", true, false, "startAction"},
      {"scanning the root", false, true, true, true, {}, "Stop Scanning", true, false, "stopAction"},
      {"rescanning the root", true, true, true, true, {}, "Stop Scanning", true, false, "stopAction"},
      {"another volume scanning", false, true, false, true, {}, "Start Scanning", false, false, ""},
      {"scanned, nothing listed", true, false, false, false, {}, "Review & Remove", false, false, ""},
      {"scanned, listed", true, false, false, true, {}, "Review & Remove", true, true, "open sheet 0"},
      {"scanned, another volume scanning", true, true, false, true, {}, "Review & Remove", true, false, "open sheet 0"},
      {"scanned, move stored", true, false, false, true, 1, "Review & Move", true, true, "open sheet 1"},
      {"scanned, copy stored", true, false, false, true, 2, "Review & Copy", true, true, "open sheet 2"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SelectedCommandsBench bench;
    QPushButton choose;
    QWidget box;
    bench.commands->setChooseActionTypeButton(&choose);
    bench.commands->setActionTypeBox(&box);
    if (testCase.storedAction) bench.defaults->setValue(QStringLiteral("CollecttionAction"), *testCase.storedAction);
    if (testCase.listed) bench.list.add({bench.a, bench.c});
    bench.window->rootScanned = testCase.rootScanned;
    bench.window->scanning = testCase.scanning;
    bench.window->scanningRoot = testCase.scanningRoot;
    bench.button.setEnabled(!testCase.enabled);
    box.setHidden(false);

    bench.commands->updateState();
    EXPECT_EQ(bench.button.title(), QString::fromUtf8(testCase.title));
    EXPECT_EQ(bench.button.isEnabled(), testCase.enabled);
    EXPECT_EQ(bench.button.stateModifiers().size(), 3u);
    EXPECT_EQ(choose.isEnabled(), testCase.chooseEnabled || !(testCase.rootScanned && !testCase.scanningRoot));
    EXPECT_TRUE(box.isHidden());

    bench.log.clear();
    bench.commands->onMainActionButtonPressed();
    const std::string press = testCase.press;
    if (press.empty()) {
      EXPECT_TRUE(bench.log.empty());
    } else {
      EXPECT_TRUE(bench.has(press));
      EXPECT_EQ(bench.log.size(), press.starts_with("open sheet") ? 2u : 1u);
    }
  }
}

// A new action with no model renames the button and presses it: the review
// opens for that action at once. With a sheet open only the title changes.
TEST(SelectedCommands, AChangedActionPressesTheButtonOnlyWithoutAModel) {
  SelectedCommandsBench bench;
  bench.list.add({bench.a});
  bench.commands->actionTypeMenuController().setAction(CollectionAction::move);
  EXPECT_EQ(bench.button.title(), QStringLiteral("Review & Move"));
  ASSERT_EQ(bench.sheets.size(), 1u);
  EXPECT_EQ(bench.sheets[0]->model->action(), CollectionAction::move);
  EXPECT_TRUE(bench.has("will show review"));

  bench.commands->actionTypeMenuController().setAction(CollectionAction::copy);
  EXPECT_EQ(bench.button.title(), QStringLiteral("Review & Copy"));
  EXPECT_EQ(bench.sheets.size(), 1u);
  // The model follows the menu itself.
  EXPECT_EQ(bench.sheets[0]->model->action(), CollectionAction::copy);
}

namespace {

struct DestinationCase {
  const char* name;
  const char* operation;
  std::vector<std::optional<QByteArray>> panel;
  std::vector<NSModalResponse> alertResponses;
  std::optional<QByteArray> expected;
  size_t alertsShown;
};

}  // namespace

// The move and copy panel opens in the folder the diagram shows, and in the
// home folder when none is shown or it is no folder any more.
TEST(SelectedCommands, TheFolderPanelOpensInTheShownFolderElseAtHome) {
  TempDir dir;
  dir.makeDir("shown");
  const QByteArray shown = QByteArray::fromStdString(dir.file("shown"));
  const QByteArray home = QFile::encodeName(PathsGenerator::GetInstance().getHomeDirectory());
  const struct {
    const char* name;
    QByteArray shownRoot;
    QByteArray start;
  } cases[] = {
      {"a shown folder", shown, shown},
      {"no shown folder", QByteArray(), home},
      {"a shown folder gone since", QByteArray::fromStdString(dir.file("gone")), home},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectedCommandsBench bench;
    bench.window->shownRoot = c.shownRoot;
    bench.commands->askFolderToOperation(QStringLiteral("move"), QStringLiteral("Pick one"));
    EXPECT_EQ(bench.panelStarts, std::vector<QByteArray>{c.start});
  }
}

// The panel itself opens in the folder it is given, whatever the process's
// working folder is.
TEST(SelectedFolderPanel, OpensInTheGivenFolder) {
  TempDir dir;
  dir.makeDir("start");
  const QString start = QString::fromStdString(dir.file("start"));
  QString opened;
  QTimer::singleShot(0, [&opened] {
    auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(panel, nullptr);
    opened = panel->directory().absolutePath();
    panel->reject();
  });
  EXPECT_EQ(SelectedFolderPanel::chooseFolder(QStringLiteral("Pick one"), QStringLiteral("Select"), QFile::encodeName(start)),
            std::nullopt);
  EXPECT_EQ(QDir(opened).canonicalPath(), QDir(start).canonicalPath());
}

// The folder panel comes back until the user picks a folder that is neither
// listed nor inside a listed folder, or gives up; the alert names the
// refused folder, and "copy" has texts of its own.
TEST(SelectedCommands, TheDestinationLoopRefusesListedFolders) {
  const std::vector<DestinationCase> cases = {
      {"a free folder", "move", {QByteArray("/elsewhere")}, {}, QByteArray("/elsewhere"), 0},
      {"cancelled", "move", {std::nullopt}, {}, std::nullopt, 0},
      {"listed, then another", "move", {QByteArray("/scan/a"), QByteArray("/scan/b")}, {1000}, QByteArray("/scan/b"), 1},
      {"inside a listed folder, then cancel", "copy", {QByteArray("/scan/a/sub")}, {1001}, std::nullopt, 1},
      {"a sibling sharing the name's start", "move", {QByteArray("/scan/ab")}, {}, QByteArray("/scan/ab"), 0},
      {"listed twice, then a free one", "copy", {QByteArray("/scan/a"), QByteArray("/scan/a/x"), QByteArray("/tmp")}, {1000, 1000}, QByteArray("/tmp"), 2},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SelectedCommandsBench bench;
    bench.list.add({bench.a});
    bench.panelAnswers = testCase.panel;
    for (NSModalResponse response : testCase.alertResponses) bench.alerts.answers.push_back({response, false});
    const auto chosen =
        bench.commands->askFolderToOperation(QString::fromLatin1(testCase.operation), QStringLiteral("Pick one"));
    EXPECT_EQ(chosen, testCase.expected);
    ASSERT_EQ(bench.alerts.shown.size(), testCase.alertsShown);
    for (const auto& [message, confirm] : bench.panelRequests) {
      EXPECT_EQ(message, QStringLiteral("Pick one"));
      EXPECT_EQ(confirm, QStringLiteral("Select"));
    }
    for (const auto& alert : bench.alerts.shown) {
      const bool copy = std::string(testCase.operation) == "copy";
      EXPECT_EQ(alert.messageText,
                copy ? QStringLiteral("Cannot copy to the chosen folder") : QStringLiteral("Cannot move to the chosen folder"));
      EXPECT_TRUE(alert.informativeText.contains(copy ? QStringLiteral("could not be copied")
                                                      : QStringLiteral("could not be moved")));
      EXPECT_EQ(alert.buttons, (QStringList{QStringLiteral("Choose another folder"), QStringLiteral("Cancel")}));
      EXPECT_FALSE(alert.showsSuppressionButton);
    }
  }
}

// The alert names the listed folder that holds the chosen one, not the
// chosen folder: that one is not in the list, however deep it lies.
TEST(SelectedCommands, TheRefusalNamesTheListedItemThatHoldsTheChosenFolder) {
  const struct {
    const char* name;
    QByteArray chosen;
  } cases[] = {
      {"the listed folder itself", QByteArray("/scan/a")},
      {"one level down", QByteArray("/scan/a/sub")},
      {"six levels down", QByteArray("/scan/a/one/two/three/four/five/six")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectedCommandsBench bench;
    bench.list.add({bench.a});
    bench.panelAnswers = {c.chosen};
    bench.alerts.answers = {{1001, false}};
    bench.commands->askFolderToOperation(QStringLiteral("move"), QStringLiteral("Pick one"));
    ASSERT_EQ(bench.alerts.shown.size(), 1u);
    const QString informative = bench.alerts.shown[0].informativeText;
    EXPECT_TRUE(informative.contains(QStringLiteral("the folder \"/scan/a\" is added to the Selected list")))
        << informative.toStdString();
  }
}

// A run from a context menu acts on items that are not listed: choosing one
// of them, or a folder inside one, as the destination is refused as well, so
// nothing is moved into itself. The path shows literally in the alert.
TEST(SelectedCommands, ARunRefusesItsOwnItemsAsDestination) {
  SelectedCommandsBench bench;
  FolderSystemItem* odd = bench.fixture.folder(bench.root, "<b>it's \"$(x)\" & -n\nnext");
  TreeFixture::finish(bench.root);
  const QByteArray oddPath = odd->getFullPath();
  bench.panelAnswers = {oddPath, oddPath + "/deeper", QByteArray("/scan/b")};
  bench.alerts.answers = {{1000, false}, {1000, false}};
  bench.commands->doMoveFilesFromArray({odd, bench.a2});
  ASSERT_EQ(bench.alerts.shown.size(), 2u);
  const QString informative = bench.alerts.shown[0].informativeText;
  EXPECT_TRUE(informative.contains(QStringLiteral("\"/scan/&lt;b>it's \"$(x)\" &amp; -n\nnext\"")))
      << informative.toStdString();
  // A folder inside the item: the alert names the item.
  EXPECT_EQ(bench.alerts.shown[1].informativeText, informative);
  ASSERT_EQ(bench.performers.size(), 1u);
  EXPECT_EQ(bench.performers[0]->destinationFolder(), QByteArray("/scan/b"));
  EXPECT_EQ(bench.performers[0]->items.size(), 2u);
}

// The results come back in this order: the list drops the processed paths,
// the trees drop the removed ones, then take the created items folder by
// folder; the diagram animates only when a tree changed.
TEST(SelectedCommands, ResultsAreAppliedInOrder) {
  struct Case {
    const char* name;
    bool removingChanges, creatingChanges;
    bool animates;
  };
  for (const Case& testCase : std::vector<Case>{{"nothing changed", false, false, false},
                                                {"removal changed a tree", true, false, true},
                                                {"creation changed a tree", false, true, true}}) {
    SCOPED_TRACE(testCase.name);
    SelectedCommandsBench bench;
    bench.list.add({bench.a, bench.b3, bench.c});
    bench.window->removingChanges = testCase.removingChanges;
    bench.window->creatingChanges = testCase.creatingChanges;
    CreatedItemsMap created;
    created[QByteArray("/dest/one")].append(CopiedFileItem(ItemRef(bench.c), "c"));
    created[QByteArray("/dest/two")].append(CopiedFileItem(ItemRef(bench.c), "c"));
    created[QByteArray("/dest/two")].append(CopiedFileItem(ItemRef(bench.c), "c"));
    bench.commands->updateOnOperationComplete(created, {bench.a->getFullPath()},
                                              {bench.a->getFullPath(), bench.c->getFullPath()});
    std::vector<std::string> expected = {"list clean 2", "tree removed 1", "tree created 1 in /dest/one",
                                         "tree created 2 in /dest/two"};
    if (testCase.animates) expected.push_back("cut animation");
    EXPECT_EQ(bench.log, expected);
    EXPECT_EQ(bench.list.entries, std::vector<FileSystemItem*>{bench.b3});
    EXPECT_FALSE(bench.a->isCollected());
    EXPECT_TRUE(bench.b3->isCollected());
  }
}

namespace {

struct MenuCase {
  const char* name;
  bool listed, scanning, running;
  bool runCommands, erase;
};

}  // namespace

// Remove, Move and Copy need a list, no scan and no run; Deselect All only a
// list; anything else sent here is never enabled.
TEST(SelectedCommands, MenuValidation) {
  const std::vector<MenuCase> cases = {
      {"empty", false, false, false, false, false},
      {"listed", true, false, false, true, true},
      {"listed while scanning", true, true, false, false, true},
      {"listed while a run goes on", true, false, true, false, true},
      {"empty while a run goes on", false, false, true, false, false},
  };
  using Command = SelectedCommands::MenuCommand;
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SelectedCommandsBench bench;
    if (testCase.running) bench.commands->doDeleteItemsToTrash({bench.b3});
    ASSERT_EQ(bench.commands->isProcessingFiles(), testCase.running);
    if (testCase.listed) bench.list.add({bench.a});
    bench.window->scanning = testCase.scanning;
    for (Command command : {Command::removeFiles, Command::moveFiles, Command::copyFiles}) {
      EXPECT_EQ(bench.commands->validateMenuItem(command), testCase.runCommands);
    }
    EXPECT_EQ(bench.commands->validateMenuItem(Command::eraseCollection), testCase.erase);
    EXPECT_FALSE(bench.commands->validateMenuItem(Command::other));
  }
}

// A command that arrives without validation: during a run, the command's
// own alert and nothing starts; during a scan, the scan alert, which its
// check box silences for good.
TEST(SelectedCommands, CommandsRefusedDuringARunOrAScan) {
  SelectedCommandsBench bench;
  bench.list.add({bench.a});
  bench.commands->doDeleteItemsToTrash({bench.c});
  bench.commands->doMoveFiles();
  ASSERT_EQ(bench.alerts.shown.size(), 1u);
  EXPECT_EQ(bench.alerts.shown[0].messageText, QStringLiteral("Cannot move the selected files"));
  EXPECT_FALSE(bench.alerts.shown[0].showsSuppressionButton);
  EXPECT_EQ(bench.performers.size(), 1u);
  bench.finishRun();

  bench.window->scanning = true;
  bench.alerts.answers = {{1000, true}};
  bench.commands->doCopyFiles();
  ASSERT_EQ(bench.alerts.shown.size(), 2u);
  EXPECT_EQ(bench.alerts.shown[1].messageText, QStringLiteral("Cannot copy the selected files"));
  EXPECT_EQ(bench.alerts.shown[1].informativeText,
            QStringLiteral("The scanning is not completed.\nWait until the process is completed and try again."));
  EXPECT_TRUE(bench.alerts.shown[1].showsSuppressionButton);
  EXPECT_EQ(bench.defaults->value(QStringLiteral("suppressAlertIsProcessing")), QVariant(true));
  bench.commands->doRemoveFiles();
  EXPECT_EQ(bench.alerts.shown.size(), 2u);
  EXPECT_TRUE(bench.sheets.empty());
  EXPECT_EQ(bench.performers.size(), 1u);
}

// With no window to host the sheet the model is let go, so the next press
// can start again.
TEST(SelectedCommands, WithoutASheetHostTheModelIsReleased) {
  SelectedCommandsBench bench;
  bench.sheetHost = false;
  bench.list.add({bench.a});
  bench.commands->onMainActionButtonPressed();
  EXPECT_EQ(bench.commands->operationsManager(), nullptr);
  EXPECT_EQ(bench.log, (std::vector<std::string>{"will show review", "open sheet 0", "state 0"}));
  bench.sheetHost = true;
  bench.commands->onMainActionButtonPressed();
  EXPECT_NE(bench.commands->operationsManager(), nullptr);
  EXPECT_EQ(bench.sheets.size(), 1u);
}

// A menu command while the sheet shows: the same action (or a run not yet
// done) starts in the sheet; a completed run under another action is
// dismissed and a new review opens, and the old sheet's late dismissal
// leaves the new model alone.
TEST(SelectedCommands, AMenuCommandOverACompletedRunOpensANewReview) {
  SelectedCommandsBench bench;
  bench.list.add({bench.a, bench.c});
  bench.commands->doRemoveFiles();
  ASSERT_EQ(bench.sheets.size(), 1u);
  bench.log.clear();
  bench.commands->doRemoveFiles();
  EXPECT_EQ(bench.log, (std::vector<std::string>{"sheet start"}));

  // The sheet starts the run; it completes with every item done.
  bench.sheets[0]->model->start();
  bench.finishRun();
  ASSERT_TRUE(bench.sheets[0]->model->state().isCompleted());
  ASSERT_EQ(bench.commands->operationsManager(), bench.sheets[0]->model);

  bench.list.add({bench.b3});
  bench.log.clear();
  bench.commands->doMoveFiles();
  EXPECT_EQ(bench.log, (std::vector<std::string>{"sheet dismiss", "will show review", "open sheet 1"}));
  ASSERT_EQ(bench.sheets.size(), 2u);
  EXPECT_EQ(bench.commands->operationsManager(), bench.sheets[1]->model);
  bench.sheets[0]->onDismissed();
  EXPECT_EQ(bench.commands->operationsManager(), bench.sheets[1]->model);
  bench.sheets[1]->onDismissed();
  EXPECT_EQ(bench.commands->operationsManager(), nullptr);
}

// A menu command while the sheet shows runs under the command's action,
// yet the Selected list's own action stays as the user chose it: the
// panel's button keeps its title, and the stored choice (read again at the
// next launch) is not touched.
TEST(SelectedCommands, AMenuCommandInTheSheetLeavesTheListsActionAlone) {
  SelectedCommandsBench bench;
  const QString key = QString::fromLatin1(ActionTypeContextMenuController::kActionKey);
  bench.defaults->setValue(key, 2);
  bench.list.add({bench.a, bench.c});
  bench.commands->onMainActionButtonPressed();
  ASSERT_EQ(bench.sheets.size(), 1u);
  ASSERT_EQ(bench.sheets[0]->model->action(), CollectionAction::copy);

  bench.log.clear();
  bench.commands->doMoveFiles();
  EXPECT_EQ(bench.log, (std::vector<std::string>{"sheet start"}));
  EXPECT_EQ(bench.sheets[0]->model->action(), CollectionAction::move);
  EXPECT_EQ(bench.commands->actionTypeMenuController().action(), CollectionAction::copy);
  EXPECT_EQ(bench.defaults->value(key).toInt(), 2);
  bench.commands->updateState();
  EXPECT_EQ(bench.button.title(), QStringLiteral("Review & Copy"));
}

// The sheet's file commands and Quick Look go through; without a sheet the
// menu asks nothing of the list.
TEST(SelectedCommands, SheetMenuCommandsAndQuickLook) {
  SelectedCommandsBench bench;
  EXPECT_FALSE(bench.commands->canPerformMainMenuAction(MainMenuAction::quickLook, nullptr));
  bench.list.add({bench.a});
  bench.commands->onMainActionButtonPressed();
  EXPECT_TRUE(bench.commands->isReviewWindowVisible());
  EXPECT_TRUE(bench.commands->canPerformMainMenuAction(MainMenuAction::quickLook, nullptr));
  bench.log.clear();
  bench.commands->performMainMenuAction(MainMenuAction::getInfo);
  bench.commands->removeListPresenterWantsShowQuickLookFor(std::nullopt);
  bench.commands->removeListPresenterWantsShowQuickLookFor(QByteArray("/scan/a"));
  EXPECT_EQ(bench.log, (std::vector<std::string>{"sheet menu 2", "quick look /scan/a"}));
}
