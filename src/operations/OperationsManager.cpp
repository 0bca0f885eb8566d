#include "operations/OperationsManager.h"

#include "operations/ActionTypeMenu.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformer.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "runtime/MainThread.h"
#include "scan/FreedBytes.h"

#include <algorithm>
#include <utility>

namespace {

// What a finished run comes to.
struct OperationsRunTally {
  int64_t successCount = 0;
  int64_t removedSize = 0;
  int64_t failedCount = 0;
  int64_t goneCount = 0;
  int64_t warnedCount = 0;
  int64_t toHandOverCount = 0;
  CreatedItemsMap createdItems;
};

// Counts the reported items in order. Every success counts, also one from an
// earlier run of the same model, save that an item already gone counts apart
// and for its remark; only the items this run performed go into
// the created-items map, since the earlier ones are in the tree already.
OperationsRunTally tallyOperationsRun(const OperationsManager::Items& items,
                                      const std::unordered_set<const OperationItem*>& succeededBefore,
                                      const FreedBytes* freed) {
  OperationsRunTally tally;
  std::unordered_set<const FileSystemItem*> done;
  for (const auto& item : items) {
    const OperationResult result = item->state();
    if (result.isFailed()) {
      ++tally.failedCount;
      continue;
    }
    if (!result.isSuccess()) continue;
    // Already gone, it counts as done, but nothing went to the Trash and
    // no space was freed: the summary counts only what the run moved.
    if (result.isAlreadyGone()) {
      ++tally.goneCount;
      continue;
    }
    ++tally.successCount;
    if (result.warning()) ++tally.warnedCount;
    if (item->handOverLeft()) ++tally.toHandOverCount;
    tally.removedSize += static_cast<int64_t>(item->size());
    done.insert(item->systemItem().get());
    if (succeededBefore.contains(item.get())) continue;
    auto copyItem = item->copyItem();
    const auto folder = item->destFolderUrl();
    if (copyItem && folder) tally.createdItems[*folder].append(std::move(*copyItem));
  }
  if (freed) tally.removedSize -= freed->keptBytes([&done](const FileSystemItem* node) { return done.contains(node); });
  return tally;
}

// Tells each item what a removal of them all frees of it.
void tellFreedSizes(const OperationsManager::Items& items, const FreedBytes& freed) {
  for (const auto& item : items) {
    const int64_t kept = freed.keptBytesIn(item->systemItem().get());
    item->setFreedSize(item->size() - static_cast<uint64_t>(std::clamp<int64_t>(kept, 0, int64_t(item->size()))));
  }
}

// The nodes the items stand for, as their tree holds them now.
std::vector<FileSystemItem*> nodesOf(const OperationsManager::Items& items) {
  std::vector<FileSystemItem*> nodes;
  nodes.reserve(items.size());
  for (const auto& item : items) nodes.push_back(item->systemItem().get());
  return nodes;
}

}  // namespace

std::shared_ptr<OperationsManager> OperationsManager::create(const std::vector<ItemRef>& items,
                                                             CollectionAction action,
                                                             std::weak_ptr<CollectionAccessProtocol> collection,
                                                             Services services) {
  Items wrapped;
  wrapped.reserve(items.size());
  for (const ItemRef& item : items) wrapped.push_back(std::make_shared<OperationItem>(item, collection));
  return std::make_shared<OperationsManager>(Key{}, std::move(wrapped), action, std::move(collection),
                                             std::move(services));
}

OperationsManager::OperationsManager(Key, Items items, CollectionAction action,
                                     std::weak_ptr<CollectionAccessProtocol> collection, Services services)
    : items_(std::move(items)),
      action_(action),
      collection_(std::move(collection)),
      services_(std::move(services)),
      freedBytes_(std::make_shared<FreedBytes>(nodesOf(items_))) {
  tellFreedSizes(items_, *freedBytes_);
  if (!services_.makePerformer) services_.makePerformer = OperationPerformerBuilder::maker();
  if (!services_.makeViewRepresentation) services_.makeViewRepresentation = &OperationsViewRepresentation::make;
}

void OperationsManager::setItems(Items items) {
  items_ = std::move(items);
  freedBytes_ = std::make_shared<FreedBytes>(nodesOf(items_));
  tellFreedSizes(items_, *freedBytes_);
}

void OperationsManager::performOpeationsWithUI(bool withUI) {
  performingWithUI_ = withUI;
  if (!withUI) {
    start();
    return;
  }
  if (const auto collection = collection_.lock()) collection->operationModelShowUI(*this);
}

void OperationsManager::start() {
  // A second start before the sheet has shown the first (a menu command,
  // then the sheet's button) would run every item twice at once.
  if (isBusy()) return;
  // Nothing ticked (the list lost every item meanwhile, or only done ones
  // are left): a run would report the success of nothing.
  if (!hasItemsToRun()) return;
  // Busy from here, so that a second start waits; yet the sheet is told of
  // the run only once it has somewhere to go: while the folder chooser is
  // open nothing is being moved or copied.
  const OperationsManagerState before = state_;
  state_ = OperationsManagerState::inProgress(0.0);
  if (const auto collection = collection_.lock()) collection->operationModelDidStartAction(action_);
  std::optional<QByteArray> destination;
  if (const auto collection = collection_.lock()) destination = collection->askDestinationFolderForAction(action_);
  if (!destination) {
    endWithoutDestination(before);
    return;
  }
  publishState();
  operationPerformer_ = services_.makePerformer(action_, *destination);
  items_ = chooseRunItems();
  succeededBeforeRun_.clear();
  for (const auto& item : items_) {
    if (item->state().isSuccess()) succeededBeforeRun_.insert(item.get());
  }
  operationPerformer_->perform(items_, shared_from_this());
}

void OperationsManager::finishCurrentItem(std::function<void()> settled) {
  // Busy without a performer: the destination is still being asked for,
  // and no item has begun.
  if (!isBusy() || !operationPerformer_) {
    settled();
    return;
  }
  whenSettled_.push_back(std::move(settled));
  operationPerformer_->stopAfterCurrentItem();
}

// No destination means the user cancelled the folder choice (or the
// Selected list is gone): nothing ran, so the model ends the run quietly
// and waits again in the state it had, as though the command had not been
// given: the review, or the last run's outcome when that run was retried.
void OperationsManager::endWithoutDestination(const OperationsManagerState& before) {
  state_ = before;
  publishState();
  MainThread::dispatchAsync([self = shared_from_this()] {
    if (const auto collection = self->collection_.lock())
      collection->operationModelDidFinishWithUI(self->performingWithUI_);
  });
}

// Without the sheet every item runs. With it, only the items still in the
// Selected list, and those that succeeded before (the performers skip them);
// the others leave the model.
OperationsManager::Items OperationsManager::chooseRunItems() const {
  Items chosen;
  for (const auto& item : items_) {
    if (item->state().isSuccess() || !performingWithUI_ || item->isSelected()) chosen.push_back(item);
  }
  return chosen;
}

bool OperationsManager::hasItemsToRun() const {
  const Items chosen = chooseRunItems();
  return std::any_of(chosen.begin(), chosen.end(), [](const auto& item) { return item->hasWorkLeft(); });
}

void OperationsManager::didUpdateProgress(OperationPerformer&, double progress) {
  reportedProgress_ = progress;
  if (progressPending_.exchange(true)) return;
  MainThread::dispatchAsync([self = shared_from_this()] {
    self->progressPending_ = false;
    // A report that comes after the run has ended tells nothing new.
    if (!self->state_.progress()) return;
    self->state_ = OperationsManagerState::inProgress(self->reportedProgress_);
    self->publishState();
  });
}

void OperationsManager::didComplete(const Items& items, const QList<QByteArray>& removedPaths,
                                    const QList<QByteArray>& processedPaths) {
  // What a removal frees leaves out a file that keeps a link elsewhere; a
  // move or copy tells what it moved or copied.
  const FreedBytes* freed = action_ == CollectionAction::remove ? freedBytes_.get() : nullptr;
  OperationsRunTally tally = tallyOperationsRun(items, succeededBeforeRun_, freed);
  const auto completed =
      OperationsManagerState::completed(tally.successCount, tally.removedSize, tally.failedCount, tally.goneCount,
                                        tally.warnedCount, tally.toHandOverCount);
  const auto self = shared_from_this();
  MainThread::dispatchAsync([self, completed] {
    self->state_ = completed;
    if (self->viewRepresentation_) self->viewRepresentation_->setState(completed);
  });
  // Every item already gone carries its remark, as a warned success does.
  const bool needsSheet = tally.failedCount > 0 || tally.goneCount > 0 || tally.warnedCount > 0;
  MainThread::dispatchAsync([self, completed, createdItems = std::move(tally.createdItems), removedPaths,
                             processedPaths, needsSheet] {
    self->finishRun(completed, createdItems, removedPaths, processedPaths, needsSheet);
  });
}

void OperationsManager::finishRun(const OperationsManagerState& state, const CreatedItemsMap& createdItems,
                                  const QList<QByteArray>& removedPaths, const QList<QByteArray>& processedPaths,
                                  bool needsSheet) {
  if (viewRepresentation_) {
    std::optional<QByteArray> destination;
    if (operationPerformer_) destination = operationPerformer_->destinationFolder();
    viewRepresentation_->update(state, items_, destination);
  }
  if (const auto collection = collection_.lock())
    collection->updateOnOperationComplete(createdItems, removedPaths, processedPaths);
  if (!performingWithUI_ && needsSheet) {
    performingWithUI_ = true;
    if (const auto collection = collection_.lock()) collection->operationModelShowUI(*this);
  }
  if (const auto collection = collection_.lock()) collection->operationModelDidFinishWithUI(performingWithUI_);
  for (auto& settled : std::exchange(whenSettled_, {})) settled();
}

void OperationsManager::publishState() {
  MainThread::dispatchAsync([self = shared_from_this()] {
    if (self->viewRepresentation_) self->viewRepresentation_->setState(self->state_);
  });
}

std::shared_ptr<OperationsViewRepresentation> OperationsManager::viewRepresentation() {
  if (!viewRepresentation_) {
    viewRepresentation_ = services_.makeViewRepresentation(items_);
    viewRepresentation_->setState(state_);
    viewRepresentation_->setAction(action_);
  }
  return viewRepresentation_;
}

void OperationsManager::setAction(CollectionAction action) {
  action_ = action;
  if (viewRepresentation_) viewRepresentation_->setAction(action_);
}

void OperationsManager::actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) {
  setAction(controller.action());
}

void OperationsManager::onSelectionChanged() {
  if (!viewRepresentation_) return;
  if (const auto listener = viewRepresentation_->listener()) listener->viewRepresentationDidChangeItems();
}
