#include <gtest/gtest.h>

#include <QFile>

#include "FakeOperationFileSystem.h"
#include "PerformerFixture.h"
#include "foundation/Geometrics.h"
#include "operations/OperationsErrorsLocalizable.h"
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

// The second item's name is decided free, then taken before its turn: the
// item fails and what took the name stays as it was.
TEST(TransferPerformers, ANameTakenBetweenThePassesIsNeverOverwritten) {
  for (const PerformerKind kind : kTransfers) {
    SCOPED_TRACE(performerName(kind));
    auto fileSystem = std::make_shared<FakeOperationFileSystem>();
    fileSystem->add("/a/first.txt");
    fileSystem->add("/a/second.txt");
    fileSystem->beforeOperation = [&fileSystem = *fileSystem](const QByteArray& source) {
      if (source == "/a/first.txt") fileSystem.add("/dest/second.txt", "someone else's");
    };
    auto items = operationItems({"/a/first.txt", "/a/second.txt"});
    auto performer = makePerformer(kind, "/dest", quickTimings(), fileSystem);
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(*performer, items, listener));

    EXPECT_TRUE(items[0]->state().isSuccess());
    ASSERT_TRUE(items[1]->state().isFailed());
    EXPECT_EQ(items[1]->state().error()->code, EEXIST);
    EXPECT_EQ(fileSystem->content("/dest/second.txt"), "someone else's");
    EXPECT_TRUE(fileSystem->exists("/a/second.txt"));
    EXPECT_FALSE(listener->processedPaths().contains("/a/second.txt"));
  }
}

TEST(OperationsErrorsLocalizable, DescriptionsNameTheItemBeforeAndAfter) {
  EXPECT_EQ(OperationsErrorsLocalizable::copiedFileRenamedWarningDescription("a.txt", "a 2.txt"),
            "The item \"a.txt\" have already exists in the chosen folder.\n"
            "The processed file was copied with the new name \"a 2.txt\".");
  EXPECT_EQ(OperationsErrorsLocalizable::movedFileRenamedWarningDescription("%@", "b"),
            "The item \"%@\" have already exists in the chosen folder.\n"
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
