#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <utility>

#include "FakeOperationFileSystem.h"
#include "PerformerFixture.h"
#include "foundation/Geometrics.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "runtime/PathBytes.h"
#include "tasks/FileSystemError.h"
#include "tasks/ZVError.h"

namespace {

const PerformerKind kTransfers[] = {PerformerKind::copy, PerformerKind::move};

QString renamedTitle(PerformerKind kind) {
  return kind == PerformerKind::copy ? OperationsErrorsLocalizable::copiedFileWasRenamedWarningTitle()
                                     : OperationsErrorsLocalizable::movedFileWasRenamedWarningTitle();
}

QString renamedDescription(PerformerKind kind, const QString& original, const QString& result) {
  return kind == PerformerKind::copy ? OperationsErrorsLocalizable::copiedFileRenamedWarningDescription(original, result)
                                     : OperationsErrorsLocalizable::movedFileRenamedWarningDescription(original, result);
}

}  // namespace

TEST(TransferPerformers, ItemsGetFreeNamesAndAWarningWhenRenamed) {
  struct Case {
    const char* what;
    std::vector<QByteArray> present;  // besides the sources
    std::vector<QByteArray> sources;
    std::vector<QByteArray> destinations;  // in item order
  };
  const Case cases[] = {
      {"into the folder that holds it", {}, {"/dest/report.pdf"}, {"/dest/report 2.pdf"}},
      {"same names from two folders", {}, {"/a/x.txt", "/b/x.txt"}, {"/dest/x.txt", "/dest/x 2.txt"}},
      {"no extension", {"/dest/notes"}, {"/a/notes"}, {"/dest/notes 2"}},
      {"2 and 3 taken", {"/dest/notes", "/dest/notes 2", "/dest/notes 3"}, {"/a/notes"}, {"/dest/notes 4"}},
      {"a name of raw bytes", {"/dest/\xff\xfe.txt"}, {"/a/\xff\xfe.txt"}, {"/dest/\xff\xfe 2.txt"}},
      {"a leading dot is no extension", {"/dest/.bashrc"}, {"/a/.bashrc"}, {"/dest/.bashrc 2"}},
  };
  for (const PerformerKind kind : kTransfers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(performerName(kind) + ": " + c.what);
      auto fileSystem = std::make_shared<FakeOperationFileSystem>();
      for (const QByteArray& path : c.present) fileSystem->add(path, "present");
      for (const QByteArray& path : c.sources) fileSystem->add(path, "source " + path);
      auto items = operationItems(c.sources);
      auto performer = makePerformer(kind, "/dest", quickTimings(), fileSystem);
      auto listener = std::make_shared<RecordingPerformerListener>();
      ASSERT_TRUE(performUntilComplete(*performer, items, listener));

      for (size_t i = 0; i < items.size(); ++i) {
        const QByteArray& source = c.sources[i];
        const QByteArray& destination = c.destinations[i];
        SCOPED_TRACE(destination.toStdString());
        ASSERT_TRUE(items[i]->state().isSuccess());
        EXPECT_EQ(items[i]->currentURL(), destination);
        EXPECT_EQ(fileSystem->content(destination), "source " + source);
        EXPECT_EQ(fileSystem->exists(source), kind == PerformerKind::copy || source == destination);
        for (const QByteArray& path : c.present) EXPECT_EQ(fileSystem->content(path), "present");
        const QByteArray originalName = source.mid(source.lastIndexOf('/') + 1);
        const QByteArray resultName = destination.mid(destination.lastIndexOf('/') + 1);
        const OperationResult state = items[i]->state();  // warning() points into it
        const WarningMessage* warning = state.warning();
        if (originalName == resultName) {
          EXPECT_EQ(warning, nullptr);
        } else {
          ASSERT_NE(warning, nullptr);
          EXPECT_EQ(warning->title, renamedTitle(kind));
          EXPECT_EQ(warning->message, renamedDescription(kind, QFile::decodeName(originalName),
                                                         QFile::decodeName(resultName)));
        }
      }
    }
  }
}

// A source gone before its turn fails with the application's own error and
// is reported removed; a refused item is in no list; a success earlier is
// left alone. A move reports one list as both, a copy its removed paths
// for the missing sources only.
TEST(TransferPerformers, MissingRefusedAndEarlierItemsAndThePathLists) {
  for (const PerformerKind kind : kTransfers) {
    SCOPED_TRACE(performerName(kind));
    auto fileSystem = std::make_shared<FakeOperationFileSystem>();
    fileSystem->add("/src/ok.txt");
    fileSystem->add("/src/refused.txt");
    fileSystem->refuse("/src/refused.txt", EROFS);
    fileSystem->add("/src/earlier.txt");
    auto items = operationItems({"/src/ok.txt", "/src/missing.txt", "/src/refused.txt", "/src/earlier.txt"});
    items[3]->setResult(OperationResult::success(), std::nullopt);
    auto performer = makePerformer(kind, "/dest", quickTimings(), fileSystem);
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(*performer, items, listener));

    EXPECT_TRUE(items[0]->state().isSuccess());
    const QString missingText = kind == PerformerKind::copy ? OperationsErrorsLocalizable::cannotCopyFileNotExist()
                                                            : OperationsErrorsLocalizable::cannotMoveFileNotExist();
    ASSERT_NE(items[1]->state().error(), nullptr);
    EXPECT_EQ(*items[1]->state().error(), ZVError::nsError(1001, missingText, std::nullopt));
    EXPECT_EQ(items[1]->state().error()->domain, "com.zelvane");
    ASSERT_NE(items[2]->state().error(), nullptr);
    EXPECT_EQ(*items[2]->state().error(), FileSystemError::fromErrno(EROFS, "/src/refused.txt"));
    EXPECT_EQ(items[3]->currentURL(), std::nullopt);
    EXPECT_FALSE(fileSystem->operated().contains("/src/earlier.txt"));

    const QList<QByteArray> processed{"/src/ok.txt", "/src/missing.txt"};
    const QList<QByteArray> removed =
        kind == PerformerKind::copy ? QList<QByteArray>{"/src/missing.txt"} : processed;
    EXPECT_EQ(listener->processedPaths(), processed);
    EXPECT_EQ(listener->removedPaths(), removed);
  }
}

// Names decided free, then taken by someone else before their item's turn:
// the item gets the next free numbered name, as the first pass would have
// given it then, skipping the names decided for the run's other items, and
// its warning says the name it got. What took the name is never overwritten.
TEST(TransferPerformers, ANameTakenBetweenThePassesGivesTheNextFreeName) {
  struct Case {
    const char* what;
    std::vector<QByteArray> present;  // besides the sources
    std::vector<QByteArray> sources;
    std::vector<QByteArray> takenMeanwhile;  // before the first item's turn
    std::vector<QByteArray> destinations;  // in item order
  };
  const Case cases[] = {
      {"its own name", {}, {"/a/first.txt", "/a/second.txt"}, {"/dest/second.txt"}, {"/dest/first.txt", "/dest/second 2.txt"}},
      {"its numbered name", {"/dest/second.txt"}, {"/a/second.txt"}, {"/dest/second 2.txt"}, {"/dest/second 3.txt"}},
      {"a name without an extension", {}, {"/a/notes"}, {"/dest/notes"}, {"/dest/notes 2"}},
      {"the next name decided for a later item", {}, {"/a/x.txt", "/b/x.txt"}, {"/dest/x.txt"}, {"/dest/x 3.txt", "/dest/x 2.txt"}},
      {"several names", {}, {"/a/x.txt"}, {"/dest/x.txt", "/dest/x 2.txt", "/dest/x 3.txt"}, {"/dest/x 4.txt"}},
  };
  for (const PerformerKind kind : kTransfers)
    for (const Case& c : cases) {
      SCOPED_TRACE(performerName(kind) + ", " + c.what);
      auto fileSystem = std::make_shared<FakeOperationFileSystem>();
      for (const QByteArray& path : c.present) fileSystem->add(path, "present");
      for (const QByteArray& path : c.sources) fileSystem->add(path, path);
      bool taken = false;
      fileSystem->beforeOperation = [&](const QByteArray&) {
        if (std::exchange(taken, true)) return;
        for (const QByteArray& path : c.takenMeanwhile) fileSystem->add(path, "someone else's");
      };
      auto items = operationItems(c.sources);
      auto performer = makePerformer(kind, "/dest", quickTimings(), fileSystem);
      auto listener = std::make_shared<RecordingPerformerListener>();
      ASSERT_TRUE(performUntilComplete(*performer, items, listener));

      for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(c.sources[i].toStdString());
        ASSERT_TRUE(items[i]->state().isSuccess());
        EXPECT_EQ(items[i]->currentURL(), c.destinations[i]);
        EXPECT_EQ(fileSystem->content(c.destinations[i]), c.sources[i]);
        EXPECT_EQ(fileSystem->exists(c.sources[i]), kind == PerformerKind::copy);
        const QByteArray original = PathBytes::lastComponent(c.sources[i]);
        const QByteArray given = PathBytes::lastComponent(c.destinations[i]);
        const OperationResult state = items[i]->state();
        if (original == given) {
          EXPECT_EQ(state.warning(), nullptr);
          continue;
        }
        ASSERT_NE(state.warning(), nullptr);
        EXPECT_EQ(state.warning()->message,
                  renamedDescription(kind, QFile::decodeName(original), QFile::decodeName(given)));
      }
      for (const QByteArray& path : c.takenMeanwhile) EXPECT_EQ(fileSystem->content(path), "someone else's");
      EXPECT_EQ(listener->processedPaths(), QList<QByteArray>(c.sources.begin(), c.sources.end()));
    }
}

// A file system that refuses a name as taken while telling that nothing
// has it fails the item with that refusal, once its own name and the next
// were refused.
TEST(TransferPerformers, ANameRefusedAsTakenYetSeenFreeFailsItsItem) {
  for (const PerformerKind kind : kTransfers) {
    SCOPED_TRACE(performerName(kind));
    auto fileSystem = std::make_shared<FakeOperationFileSystem>();
    fileSystem->add("/a/file.txt");
    fileSystem->refuse("/a/file.txt", FileOperationOutcome::failure(EEXIST, "/dest/file.txt"));
    auto items = operationItems({"/a/file.txt"});
    ASSERT_TRUE(performUntilComplete(*makePerformer(kind, "/dest", quickTimings(), fileSystem), items,
                                     std::make_shared<RecordingPerformerListener>()));
    ASSERT_TRUE(items[0]->state().isFailed());
    EXPECT_EQ(items[0]->state().error()->code, EEXIST);
    EXPECT_EQ(fileSystem->operated(), (QList<QByteArray>{"/a/file.txt", "/a/file.txt"}));
  }
}

TEST(OperationsErrorsLocalizable, DescriptionsNameTheItemBeforeAndAfter) {
  EXPECT_EQ(OperationsErrorsLocalizable::copiedFileRenamedWarningDescription("a.txt", "a 2.txt"),
            "The item \"a.txt\" already exists in the chosen folder.\n"
            "The processed file was copied with the new name \"a 2.txt\".");
  EXPECT_EQ(OperationsErrorsLocalizable::movedFileRenamedWarningDescription("%@", "b"),
            "The item \"%@\" already exists in the chosen folder.\n"
            "The processed file was moved with the new name \"b\".");
}

// What a copy or move tells in words of its own: a copy that did not match
// its item, a move refused before it began because the item's full disk has
// no room for what the move notes beside it (and how much it needs), and a
// move that kept what was made in its source meanwhile (a warning on its
// success, saying where that is).
TEST(TransferPerformers, OutcomesOfTheirOwnAreToldInWords) {
  FileOperationOutcome notWhole = FileOperationOutcome::notWhole("/dest/photos");
  FileOperationOutcome needsRoom = FileOperationOutcome::needsRoom("/src/photos", 4096);
  FileOperationOutcome kept = FileOperationOutcome::success("/dest/photos");
  kept.keptInSource = "/src/photos 1";
  struct Case {
    const char* what;
    FileOperationOutcome outcome;
    QString error;  // empty for a success
    QString warning;
  };
  const Case cases[] = {
      {"not whole", notWhole, OperationsErrorsLocalizable::copyNotWhole("photos"), {}},
      {"no room", needsRoom, OperationsErrorsLocalizable::movedItemNeedsRoom("photos", Geometrics::convertToStringFromFileSize(4096)), {}},
      {"new entries kept", kept, {}, OperationsErrorsLocalizable::movedItemKeptNewEntriesDescription("photos", "/src/photos 1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fileSystem = std::make_shared<FakeOperationFileSystem>();
    fileSystem->add("/src/photos");
    fileSystem->refuse("/src/photos", c.outcome);
    auto items = operationItems({"/src/photos"});
    ASSERT_TRUE(performUntilComplete(*makePerformer(PerformerKind::move, "/dest", quickTimings(), fileSystem), items,
                                     std::make_shared<RecordingPerformerListener>()));
    const OperationResult state = items[0]->state();
    if (c.error.isEmpty()) {
      ASSERT_TRUE(state.isSuccess());
      ASSERT_NE(state.warning(), nullptr);
      EXPECT_EQ(state.warning()->message, c.warning);
    } else {
      ASSERT_NE(state.error(), nullptr);
      EXPECT_EQ(state.error()->localizedDescription, c.error);
    }
  }
}

// A copy or a move onto a slow drive: the progress moves when each item is
// done, not at the next tick, and the timer part does not run ahead of the
// items, so the bar is full only once the last item is. Three items, the
// second held until the test lets it go; the tick never comes again.
TEST(TransferPerformers, ProgressMovesAsEachItemIsDoneAndIsFullOnlyWhenAllAre) {
  for (const PerformerKind kind : kTransfers) {
    SCOPED_TRACE(performerName(kind));
    auto fileSystem = std::make_shared<FakeOperationFileSystem>();
    const std::vector<QByteArray> sources = {"/src/f0", "/src/f1", "/src/f2"};
    for (const QByteArray& source : sources) fileSystem->add(source);
    std::promise<void> releaseFirst;
    std::promise<void> releaseSecond;
    std::shared_future<void> firstReleased = releaseFirst.get_future().share();
    std::shared_future<void> secondReleased = releaseSecond.get_future().share();
    std::atomic<int> started{0};
    fileSystem->beforeOperation = [&](const QByteArray& source) {
      if (source == "/src/f2") return;
      ++started;
      (source == "/src/f0" ? firstReleased : secondReleased).wait();
    };
    ManualSteadyClock clock;
    PerformerTimings timings;
    timings.tickInterval = std::chrono::hours(1);
    timings.completionDelay = std::chrono::milliseconds(5);
    timings.clock = clock.clock();
    auto performer = makePerformer(kind, "/dest", timings, fileSystem);
    auto listener = std::make_shared<RecordingPerformerListener>();
    performer->perform(operationItems(sources), listener);

    // The first item is under way: the timer part's two seconds pass.
    ASSERT_TRUE(processEventsUntil([&] { return started == 1; }));
    clock.advance(10.0);
    releaseFirst.set_value();
    ASSERT_TRUE(processEventsUntil([&] { return started == 2; }));
    // Names 0.2, one item of three 0.4 / 3, and the timer part no more
    // than that item's share of its 0.4.
    const double oneDone = 0.2 + 0.4 / 3 + 0.4 / 3;
    EXPECT_TRUE(processEventsUntil([&] { return std::abs(listener->lastProgress() - oneDone) < 1e-9; }))
        << "progress while the second item is copied: " << listener->lastProgress();
    releaseSecond.set_value();
    ASSERT_TRUE(processEventsUntil([&] { return listener->completions() > 0; }));
    const std::vector<double> values = listener->progress();
    const auto firstFull = std::find_if(values.begin(), values.end(), [](double v) { return v >= 1.0 - 1e-9; });
    ASSERT_NE(firstFull, values.end());
    EXPECT_TRUE(std::all_of(values.begin(), firstFull, [&](double v) { return v <= 0.2 + 0.8 * 2 / 3 + 1e-9; }))
        << "full before the last item was done";
  }
}
