#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "operations/OperationCountProgressTask.h"
#include "operations/OperationFileSystem.h"
#include "operations/PerformerProgress.h"
#include "operations/PerformerTimings.h"
#include "runtime/SerialWorkQueue.h"

class OperationItem;
class OperationPerformer;
class OperationPerformerListener;

// The run of a copy or a move into one folder, on a serial queue of its
// own: a first pass decides a free destination name for every item, a
// second copies or moves them one by one. Nothing is ever overwritten: an
// item whose name was taken since the first pass (by another program, say)
// gets the next free name, as the first pass would have given it then.
class ItemTransfer {
 public:
  // What tells a copy from a move.
  struct Kind {
    const char* queueLabel;
    FileOperationOutcome (OperationFileSystem::*operation)(const QByteArray& source, const QByteArray& destination);
    QString (*missingSourceText)();
    QString (*renamedTitle)();
    QString (*renamedDescription)(const QString& originalName, const QString& resultName);
    QString (*holdsMountText)(const QString& name, const QString& mountPoint);
    QString (*foldersUnrecordedText)(const QString& name, const QString& why);
    QString (*folderNotWrittenText)(const QString& name, const QString& folder, const QString& reason);
    // A move reports one list, its successes among the removed paths too.
    bool successIsRemoval;
  };

  ItemTransfer(Kind kind, QByteArray destinationFolder, PerformerTimings timings,
               std::shared_ptr<OperationFileSystem> fileSystem);

  const QByteArray& destinationFolder() const { return destinationFolder_; }
  // Queues the run and returns at once. `performer` is the one reported as
  // progressing; it is kept until the completion has run.
  void perform(std::vector<std::shared_ptr<OperationItem>> items,
               std::shared_ptr<OperationPerformerListener> listener, std::shared_ptr<OperationPerformer> performer);

  // No item starts after the one in progress, which is taken back while it
  // is still copying (a move's source then stays whole) and otherwise
  // finished; the run then completes at once (see
  // OperationPerformer::stopAfterCurrentItem).
  void stopAfterCurrentItem();

  // One step per item copied or moved (weight 0.4), one per name decided (0.2).
  const OperationCountProgressTask& transferTask() const { return *transferTask_; }
  const OperationCountProgressTask& nameValidationTask() const { return *nameValidationTask_; }
  std::vector<std::shared_ptr<ProgressTask>> progressTasks() const { return progress_.progressTasks(); }

 private:
  struct PathLists {
    QList<QByteArray> removedPaths;
    QList<QByteArray> processedPaths;
  };

  void run(const std::vector<std::shared_ptr<OperationItem>>& items,
           const std::shared_ptr<OperationPerformerListener>& listener, std::shared_ptr<OperationPerformer> performer);
  // The first pass: each item's destination path, in item order.
  std::vector<QByteArray> planDestinations(const std::vector<std::shared_ptr<OperationItem>>& items);
  // The path in the destination folder for an item named `name`: its own
  // name, else the first free numbered one, where a name counts as taken
  // when an entry has it or `isChosen` (for another item of the run) says so.
  QByteArray freeDestination(const QByteArray& name, const std::function<bool(const QByteArray& path)>& isChosen);
  // Copies or moves the item to `destination` or, when that name is taken
  // by then, to the next free one beside it, any path of `chosenPaths`
  // counting as taken: the outcome, `destination` set to where it went.
  FileOperationOutcome transferToFreeName(const QByteArray& source, QByteArray& destination,
                                          const QSet<QByteArray>& chosenPaths);
  void transferItem(OperationItem& item, QByteArray destination, const QSet<QByteArray>& chosenPaths,
                    PathLists& lists);

  const Kind kind_;
  const QByteArray destinationFolder_;
  const std::shared_ptr<OperationFileSystem> fileSystem_;
  const std::shared_ptr<OperationCountProgressTask> transferTask_;
  const std::shared_ptr<OperationCountProgressTask> nameValidationTask_;
  PerformerProgress progress_;
  std::atomic<bool> stopRequested_{false};
  SerialWorkQueue workQueue_;  // last: drained before the rest goes
};
