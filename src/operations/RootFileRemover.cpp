/*
 * Runs the removal of up to two lists of items, with one remover per list. Control goes from
 * remove to startRun, which queues a task for each non-empty list, and on to startFirstTask.
 * Removers answer through onRemover, which gathers records in removedErrors_, and
 * onRemoverFinished, which leads to finishRemover. That starts the task still waiting or, with
 * none left, passes the gathered records to the listener and calls the completion. A remover's
 * records must therefore arrive before it is reported finished.
 */
#include "operations/RootFileRemover.h"

#include <mutex>

#include "operations/FinderRemover.h"
#include "operations/FinderRemoverPermanent.h"
#include "operations/FinderRemoverToTrash.h"
#include "operations/RootFileRemoveItem.h"
#include "operations/UnifiedRemovedInfoCheckListener.h"
#include "runtime/MainThread.h"

namespace {
std::mutex sharedDelegateLock;
// The caller must hold sharedDelegateLock for as long as it uses the returned reference.
std::weak_ptr<AppleScriptsManager2Delegate>& sharedDelegate() {
  static std::weak_ptr<AppleScriptsManager2Delegate> delegate;
  return delegate;
}

std::shared_ptr<FinderRemover> makeStandardRemover(RemoveMode mode, std::weak_ptr<FinderRemoverListener> listener,
                                                   std::weak_ptr<AppleScriptsManager2Delegate> delegate) {
  if (mode == RemoveMode::permanently) {
    return std::make_shared<FinderRemoverPermanent>(std::move(listener), std::move(delegate));
  }
  return std::make_shared<FinderRemoverToTrash>(std::move(listener), std::move(delegate));
}
}  // namespace

RootFileRemover::RootFileRemover() : RootFileRemover(&makeStandardRemover) {}

RootFileRemover::RootFileRemover(RemoverMaker makeRemover) : makeRemover_(std::move(makeRemover)) {}

RootFileRemover::~RootFileRemover() = default;

std::weak_ptr<AppleScriptsManager2Delegate> RootFileRemover::sharedAppleScriptsManagerDelegate() {
  std::lock_guard guard(sharedDelegateLock);
  return sharedDelegate();
}

// Reaches only removers made afterwards, as addTask reads the delegate when it makes one. It is
// held weakly, so its owner has to keep it alive.
void RootFileRemover::setSharedAppleScriptsManagerDelegate(std::weak_ptr<AppleScriptsManager2Delegate> delegate) {
  std::lock_guard guard(sharedDelegateLock);
  sharedDelegate() = std::move(delegate);
}

void RootFileRemover::remove(std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems,
                             std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems,
                             std::shared_ptr<UnifiedRemovedInfoCheckListener> listener,
                             std::function<void()> completion) {
  if (MainThread::isCurrent()) {
    return startRun(std::move(toTrashItems), std::move(permanentItems), std::move(listener), std::move(completion));
  }
  // The tasks and the records are touched on the main thread only.
  MainThread::dispatchAsync([this, alive = std::weak_ptr<int>(lifetime_), toTrashItems = std::move(toTrashItems),
                             permanentItems = std::move(permanentItems), listener = std::move(listener),
                             completion = std::move(completion)]() mutable {
    // If this object went before the main thread got here, the run is dropped and its completion
    // is not called.
    if (alive.lock()) startRun(std::move(toTrashItems), std::move(permanentItems), std::move(listener), std::move(completion));
  });
}

void RootFileRemover::startRun(std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems,
                               std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems,
                               std::shared_ptr<UnifiedRemovedInfoCheckListener> listener,
                               std::function<void()> completion) {
  removedErrors_.clear();
  if (!toTrashItems.empty()) addTask(RemoveMode::toTrash, toTrashItems, listener, completion);
  if (!permanentItems.empty()) addTask(RemoveMode::permanently, permanentItems, listener, completion);
  if (tasks_.empty()) {
    if (completion) completion();
    return;
  }
  // Started only once both tasks are queued: a first remover that ends at once must find the
  // second waiting, or finishRemover would report the run after one list and again after the
  // other.
  startFirstTask();
}

void RootFileRemover::addTask(RemoveMode mode, const std::vector<std::shared_ptr<FinderRemoverItem>>& items,
                              const std::shared_ptr<UnifiedRemovedInfoCheckListener>& listener,
                              const std::function<void()>& completion) {
  // The removers hold this object weakly: the pointer shares the lifetime
  // token, not this object.
  const std::shared_ptr<FinderRemoverListener> self(lifetime_, this);
  auto remover = makeRemover_(mode, self, sharedAppleScriptsManagerDelegate());
  remover->add(items);
  // Read before the pointer is moved into the Task, which leaves remover empty.
  const FinderRemover* key = remover.get();
  tasks_.insert_or_assign(key, Task{std::move(remover), listener, completion});
}

void RootFileRemover::startFirstTask() {
  if (tasks_.empty()) return;
  // A copy of the pointer, because the task may be erased while start() runs or just after it. A
  // start() that returns false counts as a finished remover with nothing more to report, so the
  // next list still gets its turn.
  const std::shared_ptr<FinderRemover> remover = tasks_.begin()->second.remover;
  if (!remover->start()) finishRemover(*remover);
}

void RootFileRemover::finishRemover(FinderRemover& remover) {
  const auto found = tasks_.find(&remover);
  // A remover already finished, or never queued here, is ignored, so a second report cannot end
  // the run twice.
  if (found == tasks_.end()) return;
  // Moved out before the erase: this keeps the remover alive until the function returns, and
  // isRunning() is already false when the last task's callbacks run.
  const Task finished = std::move(found->second);
  tasks_.erase(found);
  if (!tasks_.empty()) {
    startFirstTask();
    return;
  }
  // One report covers both lists: 2 records from one remover and 1 from the other arrive as 3. The
  // listener comes before the completion so that what it records is there by then.
  if (finished.listener) finished.listener->didRemove(removedErrors_);
  if (finished.completion) finished.completion();
}

void RootFileRemover::onUserWasnotAllowedExecuteRemover(FinderRemover&) {}

void RootFileRemover::onUserNotGrantedControlToFinder(FinderRemover&, const Error& error) {
  // Goes to the listener set by setListener, not to the run's own, and leaves the task in place.
  if (auto listener = refusalListener_.lock()) listener->didNotGrantControl(error);
}

void RootFileRemover::onRemover(FinderRemover& remover, const std::vector<std::shared_ptr<FinderRemoverItem>>& removed) {
  if (!tasks_.contains(&remover)) return;
  // Collected apart first, so that a foreign item halfway through the list leaves removedErrors_
  // untouched.
  std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> records;
  for (const auto& item : removed) {
    const auto* rootItem = dynamic_cast<const RootFileRemoveItem*>(item.get());
    if (!rootItem) return;  // a list of anything else adds nothing at all
    records.push_back(rootItem->errorInfo());
  }
  removedErrors_.insert(removedErrors_.end(), records.begin(), records.end());
}

void RootFileRemover::onRemoverFinished(FinderRemover& remover) { finishRemover(remover); }
