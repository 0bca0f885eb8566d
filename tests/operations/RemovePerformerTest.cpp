#include <gtest/gtest.h>

#include "FakeOperationFileSystem.h"
#include "PerformerFixture.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "tasks/FileSystemError.h"

// Each item of one run ends as its file allows: trashed, already gone,
// refused, or left alone because an earlier run removed it.
TEST(RemovePerformer, EachItemEndsAsItsFileAllows) {
  auto fileSystem = std::make_shared<FakeOperationFileSystem>("/trash/files");
  fileSystem->add("/src/present.txt");
  fileSystem->add("/trash/files/taken.txt");
  fileSystem->add("/src/taken.txt");
  fileSystem->add("/src/refused.txt");
  fileSystem->refuse("/src/refused.txt", EACCES);
  fileSystem->add("/src/done-before.txt");
  auto items = operationItems(
      {"/src/present.txt", "/src/gone.txt", "/src/taken.txt", "/src/refused.txt", "/src/done-before.txt"});
  items[4]->setResult(OperationResult::success(), std::nullopt);

  auto performer = RemovePerformer::create("/trash", quickTimings(), fileSystem);
  auto listener = std::make_shared<RecordingPerformerListener>();
  ASSERT_TRUE(performUntilComplete(*performer, items, listener));

  struct Expected {
    bool success;
    std::optional<QByteArray> currentURL;  // where the item is now
    bool removed;
    // Counted as removed, though said to have been gone already.
    bool alreadyGone = false;
  };
  const Expected expected[] = {
      {true, QByteArray("/trash/files/present.txt"), true},
      {true, std::nullopt, true, true},  // gone before its turn: no place to record
      {true, QByteArray("/trash/files/taken.txt 1"), true},  // the name the Trash gave it
      {false, QByteArray("/src/refused.txt"), false},
      {true, std::nullopt, false},  // untouched
  };
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i]->path().toStdString());
    const OperationResult state = items[i]->state();
    EXPECT_EQ(state.isSuccess(), expected[i].success);
    EXPECT_EQ(items[i]->currentURL(), expected[i].currentURL);
    EXPECT_EQ(listener->removedPaths().contains(items[i]->path()), expected[i].removed);
    EXPECT_EQ(state.isAlreadyGone(), expected[i].alreadyGone);
    if (expected[i].alreadyGone) {
      ASSERT_NE(state.warning(), nullptr);
      EXPECT_EQ(*state.warning(), (WarningMessage{QStringLiteral("No longer at its place"),
                                                  OperationsErrorsLocalizable::noLongerAtItsPlace(items[i]->name())}));
    }
  }
  EXPECT_EQ(OperationsErrorsLocalizable::noLongerAtItsPlace(QStringLiteral("gone.txt")),
            QStringLiteral("\"gone.txt\" was no longer at its place when its turn came: something moved or removed "
                           "it after the scan. Nothing went to the Trash and no space was freed."));
  EXPECT_EQ(items[0]->destFolderUrl(), QByteArray("/trash/files"));

  const OperationResult refusedState = items[3]->state();  // error() points into it
  const Error* error = refusedState.error();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(*error, FileSystemError::fromErrno(EACCES, "/src/refused.txt"));
  EXPECT_EQ(performer->failed(), std::vector<std::shared_ptr<OperationItem>>{items[3]});

  EXPECT_FALSE(fileSystem->operated().contains("/src/done-before.txt"));
  EXPECT_TRUE(fileSystem->exists("/src/done-before.txt"));
  EXPECT_EQ(performer->generalProgressTask().completed(), 6);  // five items and the final step
  EXPECT_EQ(listener->removedPaths(), listener->processedPaths());
  EXPECT_EQ(listener->completedItemCount(), items.size());
}

// A folder the Trash refuses because a file system is mounted inside it is
// told as a move or a copy tells it: what is mounted where, left alone.
TEST(RemovePerformer, AFolderWithAMountInsideSaysSo) {
  auto fileSystem = std::make_shared<FakeOperationFileSystem>("/trash/files");
  fileSystem->add("/src/outer");
  FileOperationOutcome refusal = FileOperationOutcome::failure(EBUSY, "/src/outer/inner");
  refusal.holdsMount = true;
  fileSystem->refuse("/src/outer", refusal);
  auto items = operationItems({"/src/outer"});
  auto performer = RemovePerformer::create("/trash", quickTimings(), fileSystem);
  ASSERT_TRUE(performUntilComplete(*performer, items, std::make_shared<RecordingPerformerListener>()));
  const OperationResult state = items[0]->state();
  ASSERT_NE(state.error(), nullptr);
  EXPECT_EQ(state.error()->localizedDescription,
            OperationsErrorsLocalizable::movedItemHoldsMount("outer", "/src/outer/inner"));
}

// An item the user's own rights moved into the Trash that holds what she
// cannot remove from there is done, with a warning that says how many and
// the first, never a plain success.
TEST(RemovePerformer, AnItemInTheTrashHoldingWhatTheUserCannotRemoveIsDoneWithAWarning) {
  auto fileSystem = std::make_shared<FakeOperationFileSystem>("/trash/files");
  fileSystem->add("/src/shared");
  fileSystem->holdUnremovable("/src/shared", 2, "his");
  fileSystem->add("/src/mine");
  auto items = operationItems({"/src/shared", "/src/mine"});
  auto performer = RemovePerformer::create("/trash", quickTimings(), fileSystem);
  ASSERT_TRUE(performUntilComplete(*performer, items, std::make_shared<RecordingPerformerListener>()));
  const OperationResult shared = items[0]->state();
  EXPECT_TRUE(shared.isSuccess());
  EXPECT_EQ(items[0]->currentURL(), QByteArray("/trash/files/shared"));
  ASSERT_NE(shared.warning(), nullptr);
  EXPECT_EQ(*shared.warning(),
            (WarningMessage{QStringLiteral("In the Trash, not all of it removable by you"),
                            QStringLiteral("\"shared\" is in the Trash, with 2 entries in it you cannot remove, "
                                           "the first: /trash/files/shared/his. Emptying the Trash leaves that part "
                                           "there: what other users own stays theirs, and only they or the "
                                           "administrator can remove it.")}));
  const OperationResult mine = items[1]->state();
  EXPECT_TRUE(mine.isSuccess());
  EXPECT_EQ(mine.warning(), nullptr);
}
