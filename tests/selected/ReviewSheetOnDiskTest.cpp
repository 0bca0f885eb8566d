#include <gtest/gtest.h>

#include <linux/fs.h>

#include <QFile>
#include <QMenu>

#include "FakeFileManager.h"
#include "InodeFlags.h"
#include "ReviewSheetOnDiskBench.h"
#include "ScratchMount.h"
#include "TrashFixture.h"
#include "appstyle/CancelButton.h"
#include "appstyle/SuccessRemoveResultsAnimationView.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "selected/OperationsGroup.h"
#include "selected/OperationsListItemDelegate.h"
#include "selected/RemoveAnimationContainer.h"
#include "selected/RemoveErrorController.h"
#include "selected/RemoveErrorPopoverContentView.h"
#include "uikit/AttributedTextField.h"

namespace {

using TrashFixture::entryExists;

QByteArray bytes(const std::string& path) { return QByteArray::fromStdString(path); }

// The text of the failure popover on screen, if one is.
std::optional<QString> shownPopoverText() {
  QWidget* popup = QApplication::activePopupWidget();
  auto* controller = popup ? popup->findChild<RemoveErrorController*>() : nullptr;
  if (!controller || !controller->descriptionTextField) return std::nullopt;
  return controller->descriptionTextField->stringValue();
}

// Clicks the status button of the row and answers the popover's text, then
// closes the popover.
std::optional<QString> popoverTextOfRow(ReviewSheetOnDiskBench& bench, const QModelIndex& row) {
  bench.clickInRows(OperationItemCellView::statusButtonRect(bench.rowRect(row)).center());
  processEventsUntil([] { return shownPopoverText().has_value(); });
  const std::optional<QString> text = shownPopoverText();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  processEventsUntil([] { return QApplication::activePopupWidget() == nullptr; });
  return text;
}

// The error of a row's item, as the popover is to show it.
QString rowErrorText(ReviewSheetOnDiskBench& bench, const QModelIndex& row) {
  auto& delegate = static_cast<OperationsListItemDelegate&>(*bench.vc().outlineView->itemDelegate());
  if (!delegate.configureCellFor(row)) return {};
  const auto& items = bench.vc().modelViewRepresentation()->displayItems();
  const OperationsListViewRepresentation::Row* parent =
      row.parent().isValid() ? &items.at(static_cast<size_t>(row.parent().row())) : nullptr;
  const auto item = parent ? parent->group->items().at(static_cast<size_t>(row.row()))
                           : items.at(static_cast<size_t>(row.row())).item;
  const OperationResult state = item->state();
  return state.error() ? RemoveErrorController::trimmedDescription(state.error()->localizedDescription) : QString();
}

}  // namespace

// Review & Remove on three files, Remove: the sheet runs and ends clean, the
// files are in the Trash, the scene plays once, Show details brings the list
// back under its summary, and Close lets sheet and model go.
TEST(ReviewSheetOnDisk, ThreeFilesGoToTheTrashAndCloseReleasesTheSheet) {
  ReviewSheetOnDiskBench bench({"one.txt", "two.txt", "three.txt"});
  ASSERT_TRUE(bench.openSheet());
  RemoveListViewController& vc = bench.vc();
  EXPECT_EQ(vc.topDescriptionField->stringValue(), "Review and confirm removal of selected items");
  EXPECT_EQ(bench.rows().rowCount(), 3);
  const std::weak_ptr<OperationsManager> model = bench.commands->operationsManager();

  ASSERT_TRUE(bench.runAndWait());
  EXPECT_EQ(bench.runs, 1);
  const std::vector<std::string> trail = {"Removing selected items... | Remove", "Removal successfully completed | Close"};
  EXPECT_EQ(bench.trail->seen, trail);
  for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(entryExists(bytes(bench.path(std::string("tree/") + name))));
    EXPECT_TRUE(entryExists(bytes(bench.path(std::string("data/Trash/files/") + name))));
    EXPECT_TRUE(entryExists(bytes(bench.path(std::string("data/Trash/info/") + name + ".trashinfo"))));
  }
  EXPECT_TRUE(bench.list.entries.empty());

  ASSERT_NE(vc.animationContainer(), nullptr);
  EXPECT_EQ(vc.view()->findChildren<SuccessRemoveResultsAnimationView*>().size(), 1) << "the scene plays once";
  EXPECT_EQ(vc.successInfoTextField->stringValue(), "3 items removed to Trash.");
  vc.animationContainer()->showDetailsButton->click();
  EXPECT_TRUE(processEventsUntil([&] { return vc.removeContentArea->isVisible(); }));
  EXPECT_TRUE(vc.successInfoTextContainer->isVisible());
  EXPECT_EQ(vc.successInfoTextField->stringValue(), "3 items removed to Trash.");

  vc.removeButton->click();
  EXPECT_TRUE(processEventsUntil([&] { return bench.commands->operationsManager() == nullptr; }));
  EXPECT_TRUE(processEventsUntil([&] { return bench.lastPresenter.expired() && model.expired(); }));
  EXPECT_EQ(bench.commands->removeListPresenter(), nullptr);
  EXPECT_EQ(bench.container.sheetController(), nullptr);
}

// Another program moves a file away after the scan: when its turn comes it
// is no longer at its place. It leaves the list as removed, yet the sheet
// neither counts it among the items removed to the Trash nor its size among
// the space freed, and its row says it was gone already.
TEST(ReviewSheetOnDisk, AFileMovedAwayAfterTheScanIsNotSaidToGoToTheTrash) {
  ReviewSheetOnDiskBench bench({"kept.txt", "moved.txt"}, 50000);
  ASSERT_TRUE(bench.openSheet());
  ASSERT_EQ(::rename(bench.path("tree/moved.txt").c_str(), bench.path("elsewhere.txt").c_str()), 0);
  ASSERT_TRUE(bench.runAndWait());
  RemoveListViewController& vc = bench.vc();

  const auto* counts = vc.modelViewRepresentation()->state().counts();
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->successCount, 1);
  EXPECT_EQ(counts->removedSize, 50000) << "the moved file's size was not freed";
  EXPECT_EQ(counts->failedCount, 0);
  EXPECT_EQ(counts->goneCount, 1);
  EXPECT_EQ(vc.topDescriptionField->stringValue(),
            "Removal process completed, some items were no longer at their place.");
  EXPECT_EQ(vc.animationContainer(), nullptr) << "no success scene over what was not done";
  EXPECT_EQ(vc.successInfoTextField->stringValue(), "1 item removed to Trash.");
  EXPECT_FALSE(vc.successInfoTextContainer->isHidden());
  const auto& sections = vc.modelViewRepresentation()->displayItems();
  ASSERT_EQ(sections.size(), 2u);
  ASSERT_TRUE(sections[0].isGroup() && sections[1].isGroup());
  EXPECT_EQ(sections[0].group->name(), "Not removed items");
  EXPECT_EQ(sections[0].group->items().size(), 1u);
  EXPECT_EQ(sections[1].group->name(), "Removed items");
  EXPECT_EQ(sections[1].group->items().size(), 1u);
  EXPECT_TRUE(bench.list.entries.empty()) << "both leave the list";
  EXPECT_TRUE(entryExists(bytes(bench.path("data/Trash/files/kept.txt"))));
  EXPECT_FALSE(entryExists(bytes(bench.path("data/Trash/files/moved.txt"))));
  EXPECT_TRUE(entryExists(bytes(bench.path("elsewhere.txt"))));

  QStringList tips;
  QAbstractItemModel& rows = bench.rows();
  std::vector<QModelIndex> pending{QModelIndex()};
  while (!pending.empty()) {
    const QModelIndex parent = pending.back();
    pending.pop_back();
    for (int row = 0; row < rows.rowCount(parent); ++row) {
      const QModelIndex index = rows.index(row, 0, parent);
      pending.push_back(index);
      if (index.data().toString() == "moved.txt") tips << index.data(Qt::ToolTipRole).toString();
    }
  }
  EXPECT_EQ(tips, QStringList{OperationsErrorsLocalizable::noLongerAtItsPlace(QStringLiteral("moved.txt"))});
}

// A file locked against removal, with a name full of markup, quotes, a line
// break, a command substitution, a leading dash and a byte that is no UTF-8,
// among two plain ones; the retry as root is refused without a prompt. The
// sheet ends with two sections and Retry, the locked row names the file as
// written, its status button shows the error with the name as written, and
// the main menu's file commands act on item rows only.
TEST(ReviewSheetOnDisk, AnItemNoneCanRemoveEndsInItsOwnSectionWithItsError) {
  const std::string locked = "-<b>$(id) \"q\" 'x'\nline\xff.txt";
  ReviewSheetOnDiskBench bench({"a.txt", locked, "c.txt"});
  if (!TrashFixture::flagsWork(bytes(bench.path("tree")))) GTEST_SKIP() << "the file system keeps no immutable flag";
  InodeFlags flags(bench.path("tree/" + locked), FS_IMMUTABLE_FL);
  ASSERT_TRUE(flags.set());
  RefusedRootRetry retry;
  ASSERT_TRUE(bench.openSheet());
  ASSERT_TRUE(bench.runAndWait());
  RemoveListViewController& vc = bench.vc();

  EXPECT_EQ(vc.topDescriptionField->stringValue(), "Removal process completed, some items not removed.");
  EXPECT_EQ(vc.removeButton->text(), "Retry");
  EXPECT_EQ(vc.animationContainer(), nullptr);
  EXPECT_GE(retry.start->starts, 1) << "the retry as root was tried";
  EXPECT_TRUE(entryExists(bytes(bench.path("tree/" + locked))));
  EXPECT_FALSE(entryExists(bytes(bench.path("tree/a.txt"))));
  EXPECT_TRUE(entryExists(bytes(bench.path("data/Trash/files/c.txt"))));
  EXPECT_EQ(bench.list.entries, std::vector<FileSystemItem*>{bench.files[1]});

  QAbstractItemModel& rows = bench.rows();
  ASSERT_EQ(rows.rowCount(), 2);
  const auto& sections = vc.modelViewRepresentation()->displayItems();
  EXPECT_EQ(sections[0].group->name(), "Not removed items");
  EXPECT_EQ(sections[1].group->name(), "Removed items");
  const QModelIndex failedRow = rows.index(0, 0, rows.index(0, 0));
  EXPECT_EQ(rows.rowCount(rows.index(0, 0)), 1);
  EXPECT_EQ(rows.rowCount(rows.index(1, 0)), 2);

  auto& delegate = static_cast<OperationsListItemDelegate&>(*vc.outlineView->itemDelegate());
  ASSERT_TRUE(delegate.configureCellFor(failedRow));
  const QString shownName = QFile::decodeName(QByteArray::fromStdString(locked));
  EXPECT_EQ(delegate.itemCell().nameText().text, shownName);
  EXPECT_EQ(delegate.itemCell().statusImage(), "error_state");
  const QString error = rowErrorText(bench, failedRow);
  EXPECT_TRUE(error.startsWith(QFile::decodeName(bytes(bench.path("tree/" + locked))) + ": ")) << error.toStdString();
  EXPECT_EQ(popoverTextOfRow(bench, failedRow), error);

  // The main menu acts on the current row: refused on a section, offered on
  // an item.
  const MainMenuAction commands[] = {MainMenuAction::showInFinder, MainMenuAction::quickLook, MainMenuAction::getInfo};
  vc.outlineView->setCurrentIndex(rows.index(1, 0));
  for (MainMenuAction action : commands) {
    EXPECT_FALSE(bench.commands->canPerformMainMenuAction(action, nullptr)) << static_cast<int>(action);
  }
  vc.outlineView->setCurrentIndex(failedRow);
  for (MainMenuAction action : commands) {
    EXPECT_TRUE(bench.commands->canPerformMainMenuAction(action, nullptr)) << static_cast<int>(action);
  }
}

// The check box of a row takes its item out of the Selected list and puts it
// back; a run then leaves an unchecked item where it is.
TEST(ReviewSheetOnDisk, UncheckingARowTakesTheItemOutOfTheSelectedList) {
  ReviewSheetOnDiskBench bench({"a.txt", "b.txt", "c.txt"});
  ASSERT_TRUE(bench.openSheet());
  QAbstractItemModel& rows = bench.rows();
  const QRect box = OperationItemCellView::checkboxRect(bench.rowRect(rows.index(1, 0)));
  bench.clickInRows(box.center());
  EXPECT_EQ(bench.list.entries, (std::vector<FileSystemItem*>{bench.files[0], bench.files[2]}));
  EXPECT_FALSE(bench.files[1]->isCollected());
  bench.clickInRows(box.center());
  EXPECT_TRUE(bench.files[1]->isCollected());
  EXPECT_EQ(bench.list.entries.size(), 3u);

  bench.clickInRows(box.center());
  ASSERT_TRUE(bench.runAndWait());
  EXPECT_TRUE(entryExists(bytes(bench.path("tree/b.txt"))));
  EXPECT_FALSE(entryExists(bytes(bench.path("tree/a.txt"))));
  EXPECT_FALSE(entryExists(bytes(bench.path("tree/c.txt"))));
}

// A copy into a file system with no room left: every item fails on its own,
// the sheet says that none was copied and offers Retry, and each row's
// popover gives that item's error.
TEST(ReviewSheetOnDisk, ACopyIntoAFullFileSystemFailsPerItemWithTheErrorInThePopover) {
  ReviewSheetOnDiskBench bench({"a.txt", "b.txt"}, 64 * 1024);
  ScratchMount full(bench.dir.path(), "256k");
  if (!full.mounted()) GTEST_SKIP() << "no rights to mount a scratch file system";
  {
    QFile filler(QString::fromStdString(full.path() + "/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  bench.panelAnswer = bytes(full.path());
  ASSERT_TRUE(bench.openSheet(CollectionAction::copy));
  ASSERT_TRUE(bench.runAndWait());
  RemoveListViewController& vc = bench.vc();
  EXPECT_EQ(bench.panelRequests, 1);
  EXPECT_EQ(vc.topDescriptionField->stringValue(), "Copy process completed, no items copied.");
  EXPECT_EQ(vc.removeButton->text(), "Retry");
  EXPECT_TRUE(entryExists(bytes(bench.path("tree/a.txt"))));
  EXPECT_TRUE(entryExists(bytes(bench.path("tree/b.txt"))));

  QAbstractItemModel& rows = bench.rows();
  ASSERT_EQ(rows.rowCount(), 2) << "nothing succeeded: no sections";
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    const QString error = rowErrorText(bench, rows.index(row, 0));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(popoverTextOfRow(bench, rows.index(row, 0)), error);
  }
}

// Move and Copy chosen from the sheet's options menu ask for a folder, run
// into it and report alike, the folder's name as written in the summary;
// the rows and the destination then open in the file manager.
TEST(ReviewSheetOnDisk, MoveAndCopyFromTheOptionsMenuAskForAFolderAndReportAlike) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  struct Case {
    CollectionAction action;
    const char* folder;
    const char* button;
    const char* completed;
    const char* summary;
    bool sourcesStay;
  };
  const Case cases[] = {
      {CollectionAction::move, "<b>Archive & co", "Move to Folder...", "Move successfully completed",
       "3 items moved to <b>Archive & co.", false},
      {CollectionAction::copy, "say \"hi\" $(id)", "Copy to Folder...", "Copy successfully completed",
       "3 items copied to say \"hi\" $(id).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ReviewSheetOnDiskBench bench({"a.txt", "b.txt", "c.txt"});
    bench.dir.makeDir(c.folder);
    const std::string destination = bench.path(c.folder);
    bench.panelAnswer = bytes(destination);
    ASSERT_TRUE(bench.openSheet());
    RemoveListViewController& vc = bench.vc();
    for (QAction* item : bench.commands->actionTypeMenuController().menu()->actions()) {
      if (item->data().toInt() == static_cast<int>(c.action)) item->trigger();
    }
    EXPECT_EQ(vc.removeButton->text(), c.button);
    EXPECT_EQ(bench.panelRequests, 0) << "the folder is asked for when the run starts";
    ASSERT_TRUE(bench.runAndWait());
    EXPECT_EQ(bench.panelRequests, 1);
    EXPECT_EQ(bench.trail->seen.back(), std::string(c.completed) + " | Close");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
      EXPECT_TRUE(entryExists(bytes(destination + "/" + name))) << name;
      EXPECT_EQ(entryExists(bytes(bench.path(std::string("tree/") + name))), c.sourcesStay) << name;
    }
    EXPECT_EQ(vc.successInfoTextField->stringValue(), c.summary);

    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.isReady());
    vc.outlineView->setCurrentIndex(bench.rows().index(0, 0));
    bench.commands->performMainMenuAction(MainMenuAction::showInFinder);
    bench.commands->performMainMenuAction(MainMenuAction::getInfo);
    vc.onShowInFinderPressed();
    ASSERT_TRUE(fileManager.waitForCalls(3));
    std::vector<std::string> calls;
    for (const QString& call : fileManager.methodsAndFirstPaths()) calls.push_back(call.toStdString());
    // The destination, a folder, opens in a window of its own.
    const std::vector<std::string> expected = {"ShowFolders " + destination, "ShowItemProperties " + destination + "/a.txt",
                                               "ShowItems " + destination + "/a.txt"};
    EXPECT_EQ(calls, expected);
    bench.commands->performMainMenuAction(MainMenuAction::quickLook);
    EXPECT_EQ(bench.log.back(), "quick look " + destination + "/a.txt");
  }
}

// A move or a copy of three files, one of which another program moved away
// after the scan: the heading and the sections say what was moved or
// copied, never that anything was removed.
TEST(ReviewSheetOnDisk, AMoveOrCopyWithAFileGoneSaysWhatWasMovedOrCopied) {
  struct Case {
    CollectionAction action;
    const char* heading;
    const char* notDone;
    const char* done;
  };
  const Case cases[] = {
      {CollectionAction::move, "Move process completed, some items not moved.", "Not moved items", "Moved items"},
      {CollectionAction::copy, "Copy process completed, some items not copied.", "Not copied items", "Copied items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    ReviewSheetOnDiskBench bench({"a.txt", "b.txt", "c.txt"});
    bench.dir.makeDir("Archive");
    bench.panelAnswer = bytes(bench.path("Archive"));
    ASSERT_TRUE(bench.openSheet(c.action));
    ASSERT_EQ(::rename(bench.path("tree/b.txt").c_str(), bench.path("elsewhere.txt").c_str()), 0);
    ASSERT_TRUE(bench.runAndWait());
    RemoveListViewController& vc = bench.vc();
    EXPECT_EQ(vc.topDescriptionField->stringValue(), c.heading);
    EXPECT_TRUE(entryExists(bytes(bench.path("Archive/a.txt"))));
    EXPECT_FALSE(entryExists(bytes(bench.path("Archive/b.txt"))));
    const auto& sections = vc.modelViewRepresentation()->displayItems();
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_TRUE(sections[0].isGroup() && sections[1].isGroup());
    EXPECT_EQ(sections[0].group->name(), c.notDone);
    EXPECT_EQ(sections[0].group->items().size(), 1u);
    EXPECT_EQ(sections[1].group->name(), c.done);
    EXPECT_EQ(sections[1].group->items().size(), 2u);
  }
}

// The main menu's Remove starts the review's run; a press of the sheet's
// button before the sheet has heard of it starts no second run over the same
// items.
TEST(ReviewSheetOnDisk, AStartWhileARunGoesOnIsIgnored) {
  ReviewSheetOnDiskBench bench({"a.txt", "b.txt", "c.txt", "d.txt"});
  ASSERT_TRUE(bench.openSheet());
  bench.commands->doRemoveFiles();
  ASSERT_TRUE(bench.runAndWait());
  EXPECT_EQ(bench.runs, 1);
  EXPECT_EQ(bench.vc().topDescriptionField->stringValue(), "Removal successfully completed");
  EXPECT_EQ(TrashFixture::namesIn(bytes(bench.path("data/Trash/files"))).size(), 4u);
}
