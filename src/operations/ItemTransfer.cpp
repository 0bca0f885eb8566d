#include "operations/ItemTransfer.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <optional>

#include "foundation/Geometrics.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformer.h"
#include "operations/OperationPerformerListener.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "operations/RefusalError.h"
#include "runtime/PathBytes.h"
#include "scan/UtilmodPaths.h"
#include "tasks/ZVError.h"

namespace {
constexpr double kTransferPartWeight = 0.4;
constexpr double kNameValidationPartWeight = 0.2;
constexpr qint64 kSourceMissingCode = 1001;
// How many names an item tries when the one it was given is taken by then.
constexpr int kTakenNameTries = 100;

// The error an item fails with: the errno's, or words of our own for a
// source that changed while it was copied (it stayed where it was), for
// one whose folders could not be recorded, for one whose copy did not
// match it, for one refused by a folder it had to write in, and for one
// holding a mounted file system (left alone).
Error failureError(const ItemTransfer::Kind& kind, const FileOperationOutcome& outcome, const QByteArray& source) {
  const QByteArray& concerned = outcome.path.isEmpty() ? source : outcome.path;
  Error error = RefusalError::of(outcome.errnum, concerned, source);
  if (outcome.sourceChanged)
    error.localizedDescription =
        OperationsErrorsLocalizable::movedItemChangedWhileCopied(QFile::decodeName(PathBytes::lastComponent(concerned)));
  if (outcome.foldersUnrecorded)
    error.localizedDescription =
        kind.foldersUnrecordedText(QFile::decodeName(PathBytes::lastComponent(concerned)), outcome.whyUnrecorded);
  if (outcome.copyNotWhole)
    error.localizedDescription = OperationsErrorsLocalizable::copyNotWhole(QFile::decodeName(PathBytes::lastComponent(source)));
  if (outcome.roomNeeded)
    error.localizedDescription = OperationsErrorsLocalizable::movedItemNeedsRoom(
        QFile::decodeName(PathBytes::lastComponent(source)), Geometrics::convertToStringFromFileSize(outcome.roomNeeded));
  if (outcome.folderNotWritten)
    error.localizedDescription = kind.folderNotWrittenText(QFile::decodeName(PathBytes::lastComponent(source)),
                                                           QFile::decodeName(concerned),
                                                           QString::fromLocal8Bit(std::strerror(outcome.errnum)));
  if (outcome.holdsMount)
    error.localizedDescription = kind.holdsMountText(QFile::decodeName(PathBytes::lastComponent(source)), QFile::decodeName(concerned));
  return error;
}

// Adds the remark `message` to the item's warning, which takes `title`
// when it is the first.
void addRemark(std::optional<WarningMessage>& warning, const QString& title, const QString& message) {
  warning = warning ? WarningMessage{warning->title, warning->message + QLatin1Char('\n') + message}
                    : WarningMessage{title, message};
}

}  // namespace

ItemTransfer::ItemTransfer(Kind kind, QByteArray destinationFolder, PerformerTimings timings,
                           std::shared_ptr<OperationFileSystem> fileSystem)
    : kind_(kind),
      destinationFolder_(std::move(destinationFolder)),
      fileSystem_(std::move(fileSystem)),
      transferTask_(std::make_shared<OperationCountProgressTask>(kTransferPartWeight)),
      nameValidationTask_(std::make_shared<OperationCountProgressTask>(kNameValidationPartWeight)),
      progress_(std::move(timings), {transferTask_, nameValidationTask_}),
      workQueue_(kind.queueLabel) {}

void ItemTransfer::perform(std::vector<std::shared_ptr<OperationItem>> items,
                           std::shared_ptr<OperationPerformerListener> listener,
                           std::shared_ptr<OperationPerformer> performer) {
  // The performer moves on to the progress, which lets it go on the main
  // thread: this block must not be its last owner on the queue's thread.
  workQueue_.async([this, items = std::move(items), listener = std::move(listener),
                    performer = std::move(performer)]() mutable { run(items, listener, std::move(performer)); });
}

void ItemTransfer::run(const std::vector<std::shared_ptr<OperationItem>>& items,
                       const std::shared_ptr<OperationPerformerListener>& listener,
                       std::shared_ptr<OperationPerformer> performer) {
  const auto count = static_cast<int64_t>(items.size());
  auto lists = std::make_shared<PathLists>();
  transferTask_->setTotalCount(count);
  nameValidationTask_->setTotalCount(count);
  auto complete = [items, listener, lists] {
    if (listener) listener->didComplete(items, lists->removedPaths, lists->processedPaths);
  };
  OperationPerformer* reported = performer.get();
  auto report = [reported](double value) {
    if (const auto current = reported->listener().lock()) current->didUpdateProgress(*reported, value);
  };
  progress_.start(std::move(complete), std::move(report), std::move(performer));
  if (items.empty()) return;
  fileSystem_->prepareDestination(destinationFolder_);
  const std::vector<QByteArray> destinations = planDestinations(items);
  const QSet<QByteArray> chosenPaths(destinations.begin(), destinations.end());
  for (size_t i = 0; i < items.size() && !stopRequested_; ++i) {
    transferItem(*items[i], destinations[i], chosenPaths, *lists);
    transferTask_->increment(1);
    // Told at once: an item that takes long (a slow drive) would otherwise
    // show only at the next tick, or with the next items.
    progress_.notifyProgress();
  }
}

// Queued behind the run, so the completion comes once the item in progress
// has ended, whether the run was still going or only waiting for its timer.
void ItemTransfer::stopAfterCurrentItem() {
  stopRequested_ = true;
  fileSystem_->abandonCopying();
  workQueue_.async([this] { progress_.finishEarly(); });
}

// A name collides with what exists in the folder and with what an earlier
// item of this run was given. Two items of the same source share the
// destination planned last for it.
std::vector<QByteArray> ItemTransfer::planDestinations(const std::vector<std::shared_ptr<OperationItem>>& items) {
  QHash<QByteArray, QByteArray> planned;
  // The chosen paths are a set, so that planning many items stays linear;
  // they count as taken like the folder's own entries.
  QSet<QByteArray> chosenPaths;
  const auto chosen = [&chosenPaths](const QByteArray& path) { return chosenPaths.contains(path); };
  for (const auto& item : items) {
    const QByteArray candidate = freeDestination(PathBytes::lastComponent(item->path()), chosen);
    planned.insert(item->path(), candidate);
    chosenPaths.insert(candidate);
    nameValidationTask_->increment(1);
  }
  std::vector<QByteArray> destinations;
  destinations.reserve(items.size());
  for (const auto& item : items) destinations.push_back(planned.value(item->path()));
  return destinations;
}

QByteArray ItemTransfer::freeDestination(const QByteArray& name, const std::function<bool(const QByteArray& path)>& isChosen) {
  const auto taken = [this, &isChosen](const QByteArray& path) { return isChosen(path) || fileSystem_->exists(path); };
  const QByteArray itself = PathBytes::joined(destinationFolder_, name);
  if (!taken(itself)) return itself;
  return PathBytes::joined(destinationFolder_, UtilmodPaths::getNameForCopiedFile(name, destinationFolder_, {}, taken));
}

FileOperationOutcome ItemTransfer::transferToFreeName(const QByteArray& source, QByteArray& destination,
                                                      const QSet<QByteArray>& chosenPaths) {
  FileOperationOutcome outcome = (fileSystem_.get()->*kind_.operation)(source, destination);
  // Refused because its name is taken: the operation made nothing there and
  // left the source as it was. The names planned for the other items of the
  // run stay theirs.
  const auto chosen = [&chosenPaths](const QByteArray& path) { return chosenPaths.contains(path); };
  for (int tried = 1; tried < kTakenNameTries && outcome.errnum == EEXIST && outcome.path == destination &&
                      !stopRequested_;
       ++tried) {
    const QByteArray next = freeDestination(PathBytes::lastComponent(source), chosen);
    // Taken, yet seen free: nothing tells which name would do.
    if (next == destination) break;
    destination = next;
    outcome = (fileSystem_.get()->*kind_.operation)(source, destination);
  }
  return outcome;
}

void ItemTransfer::transferItem(OperationItem& item, QByteArray destination, const QSet<QByteArray>& chosenPaths,
                                PathLists& lists) {
  if (item.state().isSuccess()) return;
  const QByteArray& source = item.path();
  if (!fileSystem_->exists(source)) {
    item.setResult(OperationResult::failed(ZVError::nsError(kSourceMissingCode, kind_.missingSourceText(), std::nullopt)),
                   std::nullopt);
    lists.removedPaths.append(source);
    lists.processedPaths.append(source);
    return;
  }
  if (item.changedSinceScan()) {
    item.setResult(OperationResult::failed(item.changedSinceScanError()), std::nullopt);
    return;
  }
  const FileOperationOutcome outcome = transferToFreeName(source, destination, chosenPaths);
  // Taken back because the run stops: the item stays as it was, in review,
  // like the items the run never began.
  if (outcome.errnum == ECANCELED && stopRequested_) return;
  if (!outcome.succeeded()) {
    item.setResult(OperationResult::failed(failureError(kind_, outcome, source)), std::nullopt);
    return;
  }
  const QByteArray originalName = PathBytes::lastComponent(source);
  const QByteArray resultName = PathBytes::lastComponent(destination);
  std::optional<WarningMessage> warning;
  if (originalName != resultName) {
    warning = WarningMessage{kind_.renamedTitle(),
                             kind_.renamedDescription(QFile::decodeName(originalName), QFile::decodeName(resultName))};
  }
  if (!outcome.keptInSource.isEmpty()) {
    addRemark(warning, OperationsErrorsLocalizable::movedItemKeptNewEntriesTitle(),
              OperationsErrorsLocalizable::movedItemKeptNewEntriesDescription(
                  QFile::decodeName(originalName), QFile::decodeName(outcome.keptInSource)));
  }
  if (outcome.namesCopiedApart) {
    addRemark(warning, OperationsErrorsLocalizable::linkedNamesCopiedApartTitle(),
              OperationsErrorsLocalizable::linkedNamesCopiedApartDescription(
                  QFile::decodeName(resultName), QString::number(outcome.namesCopiedApart)));
  }
  item.setResult(OperationResult::success(std::move(warning)), destination);
  if (kind_.successIsRemoval) lists.removedPaths.append(source);
  lists.processedPaths.append(source);
}
