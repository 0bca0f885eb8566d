#include "operations/RemovePerformer.h"

#include <QFile>
#include <cerrno>

#include "mounts/MountTable.h"
#include "operations/ChosenItemError.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformerListener.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "operations/PlatformOperationFileSystem.h"
#include "operations/RefusalError.h"
#include "operations/TrashHandOver.h"
#include "operations/UnifiedFileRemover.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "runtime/PathBytes.h"

namespace {
constexpr int kConcurrentRemovals = 4;
constexpr double kCountPartWeight = 0.6;
}  // namespace

std::shared_ptr<RemovePerformer> RemovePerformer::create(QByteArray destinationFolder, PerformerTimings timings,
                                                         std::shared_ptr<OperationFileSystem> fileSystem) {
  if (!fileSystem) fileSystem = std::make_shared<PlatformOperationFileSystem>();
  return std::shared_ptr<RemovePerformer>(
      new RemovePerformer(std::move(destinationFolder), std::move(timings), std::move(fileSystem)));
}

RemovePerformer::RemovePerformer(QByteArray destinationFolder, PerformerTimings timings,
                                 std::shared_ptr<OperationFileSystem> fileSystem)
    : destinationFolder_(std::move(destinationFolder)),
      fileSystem_(std::move(fileSystem)),
      generalProgressTask_(std::make_shared<OperationCountProgressTask>(kCountPartWeight)),
      progress_(std::move(timings), {generalProgressTask_}),
      operationsQueue_(kConcurrentRemovals) {}

RemovePerformer::~RemovePerformer() = default;

std::weak_ptr<OperationPerformerListener> RemovePerformer::listener() const {
  std::lock_guard lock(listenerMutex_);
  return listener_;
}

void RemovePerformer::setListener(std::weak_ptr<OperationPerformerListener> listener) {
  std::lock_guard lock(listenerMutex_);
  listener_ = std::move(listener);
}

QList<QByteArray> RemovePerformer::removedPaths() const {
  std::lock_guard lock(sync_);
  return removedPaths_;
}

std::vector<std::shared_ptr<OperationItem>> RemovePerformer::failed() const {
  std::lock_guard lock(sync_);
  return failed_;
}

// Every item and the final step are one step each. The workers hold the
// performer only through the progress, which lets it go on the main thread
// after the completion, so it never ends on one of its own workers.
void RemovePerformer::perform(std::vector<std::shared_ptr<OperationItem>> items,
                              std::shared_ptr<OperationPerformerListener> listener) {
  setListener(listener);
  generalProgressTask_->setTotalCount(static_cast<int64_t>(items.size()) + 1);
  auto complete = [this, items] {
    const auto current = this->listener().lock();
    if (!current) return;
    const QList<QByteArray> removed = removedPaths();
    current->didComplete(items, removed, removed);
  };
  auto report = [this](double value) {
    if (const auto current = this->listener().lock()) current->didUpdateProgress(*this, value);
  };
  progress_.start(std::move(complete), std::move(report), shared_from_this());
  itemOperationsLeft_ = static_cast<int64_t>(items.size());
  if (items.empty()) {
    operationsQueue_.start([this] { finishRemoval(); });
    return;
  }
  for (const auto& item : items) {
    operationsQueue_.start([this, item] {
      removeItem(item);
      itemOperationEnded();
    });
  }
}

void RemovePerformer::itemOperationEnded() {
  if (--itemOperationsLeft_ == 0) finishRemoval();
}

void RemovePerformer::removeItem(const std::shared_ptr<OperationItem>& item) {
  if (item->state().isSuccess() && !stopRequested_) {
    askHandOverAgain(item);
  } else if (!stopRequested_) {
    const QByteArray& path = item->path();
    const bool there = fileSystem_->exists(path);
    if (!there && item->wasHandedToRoot()) {
      // Root's helper may have set it aside and stopped: only root can tell
      // what became of it, so it goes to root again, as the user's own
      // attempt left it.
      const OperationResult before = item->state();
      const Error* error = before.error();
      item->setResult(OperationResult::failed(error ? UnifiedRemoveErrorInfo::firstAttemptOf(*error)
                                                    : ChosenItemError::noAnswerFromRoot(path)),
                      std::nullopt);
      std::lock_guard lock(sync_);
      failed_.push_back(item);
    } else if (!there) {
      // Counted as removed, as nothing is left at its place, yet said to be
      // gone already: nothing went to the Trash.
      item->setResult(OperationResult::alreadyGone({OperationsErrorsLocalizable::noLongerAtItsPlaceTitle(),
                                                    OperationsErrorsLocalizable::noLongerAtItsPlace(item->name())}),
                      std::nullopt);
      std::lock_guard lock(sync_);
      removedPaths_.append(path);
    } else if (item->changedSinceScan()) {
      // Not the object the user saw: neither the Trash nor root takes it.
      item->setResult(OperationResult::failed(item->changedSinceScanError()), std::nullopt);
    } else if (const FileOperationOutcome outcome = fileSystem_->trashItem(path); outcome.succeeded()) {
      recordTrashed(item, outcome);
    } else {
      const QByteArray& concerned = outcome.path.isEmpty() ? path : outcome.path;
      Error error = RefusalError::of(outcome.errnum, concerned, path);
      // Told as a move or a copy tells it.
      if (outcome.holdsMount)
        error.localizedDescription = OperationsErrorsLocalizable::movedItemHoldsMount(
            QFile::decodeName(PathBytes::lastComponent(path)), QFile::decodeName(concerned));
      // A disk mounted read-only, where no Trash takes anything.
      if (outcome.errnum == EROFS)
        error.localizedDescription = OperationsErrorsLocalizable::itemOnReadOnlyDisk(
            QFile::decodeName(PathBytes::lastComponent(path)), QFile::decodeName(MountTable::topFolderOf(path)));
      item->setResult(OperationResult::failed(std::move(error)), std::nullopt);
      std::lock_guard lock(sync_);
      failed_.push_back(item);
    }
  }
  generalProgressTask_->increment(1);
}

// In the Trash, yet holding what she cannot remove from there: done, with a
// warning that says what. What of it was another user's goes to the retry
// as root, which hands it over to her.
void RemovePerformer::recordTrashed(const std::shared_ptr<OperationItem>& item, const FileOperationOutcome& outcome) {
  std::optional<QByteArray> newPath;
  if (!outcome.path.isEmpty()) newPath = outcome.path;
  std::optional<WarningMessage> remark;
  if (outcome.unremovable)
    remark = OperationsErrorsLocalizable::trashedNotAllRemovable(ChosenItemError::nameOf(item->path()), {},
                                                                 outcome.unremovableWords());
  item->setResult(OperationResult::success(remark), newPath);
  std::shared_ptr<UnifiedRemoveErrorInfo> handOver;
  // Root may make hers what was another user's: the item itself, or what
  // another user left in an item of hers. Named either way, so that a
  // retry once the item itself is hers judges the same entries again.
  const std::optional<uid_t> formerOwner = outcome.ownerBefore ? outcome.ownerBefore : outcome.ownerInside;
  if (remark && outcome.movedAt && newPath && formerOwner) {
    const TrashHandOver left{*newPath, *outcome.movedAt, formerOwner, *remark};
    item->setHandOverLeft(left);
    handOver = UnifiedRemoveErrorInfo::handOver(item, left);
  }
  std::lock_guard lock(sync_);
  removedPaths_.append(item->path());
  if (handOver) toHandOver_.push_back(std::move(handOver));
}

// An item done by an earlier run of the review that root has not yet made
// the user's goes to root again, unless it has left her Trash meanwhile:
// then there is nothing of it to make hers.
void RemovePerformer::askHandOverAgain(const std::shared_ptr<OperationItem>& item) {
  const std::optional<TrashHandOver> left = item->handOverLeft();
  if (!left) return;
  if (!fileSystem_->exists(left->trashPath)) {
    item->setHandOverLeft(std::nullopt);
    return;
  }
  if (auto handOver = UnifiedRemoveErrorInfo::handOver(item, *left)) {
    std::lock_guard lock(sync_);
    toHandOver_.push_back(std::move(handOver));
  }
}

std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> RemovePerformer::toHandOver() const {
  std::lock_guard lock(sync_);
  return toHandOver_;
}

void RemovePerformer::finishRemoval() {
  std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> infos;
  for (const auto& item : failed()) {
    if (auto info = UnifiedRemoveErrorInfo::create(item)) infos.push_back(std::move(info));
  }
  for (auto& info : toHandOver()) infos.push_back(std::move(info));
  if (infos.empty() || stopRequested_) {
    generalProgressTask_->increment(1);
    finalStepCounted_ = true;
    if (stopRequested_) progress_.finishEarly();
    return;
  }
  // The completion holds the count part, not the performer: locking the
  // performer there could make a worker of the retry its last owner.
  UnifiedFileRemover::shared().remove(infos, weak_from_this(),
                                      [part = generalProgressTask_] { part->increment(1); });
}

// Whichever of this and the final step comes second finishes the run: the
// flags are set before they are read on both sides.
void RemovePerformer::stopAfterCurrentItem() {
  stopRequested_ = true;
  if (finalStepCounted_) progress_.finishEarly();
}

// An item the retry reported with its path in the Trash records it, as an
// item the user's own rights put there does, with the retry's remark; one
// it handed over was counted removed already, and keeps only the remark
// the handover left, if any: the reason an earlier retry gave goes. It is
// asked for again only while root says part of it is still another user's.
void RemovePerformer::didRemove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos) {
  for (const auto& info : infos) {
    if (!info->handOverSince()) {
      std::lock_guard lock(sync_);
      removedPaths_.append(info->item()->path());
    } else if (!info->handOverUnfinished()) {
      info->item()->setHandOverLeft(std::nullopt);
    }
    info->item()->setResult(OperationResult::success(info->remark()), info->newPath());
  }
}
