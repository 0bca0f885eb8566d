/*
 * Runs two flows that share one listener. Refreshes put volumes in a queue and measure them one at
 * a time: each result comes back to the main thread, is applied to its entry and starts the next
 * measurement. Freeing requests create a recovery operation, which reports back through the
 * diskSpaceRecovery callbacks, and these repost to the main thread before touching the listener.
 * Both flows pass weak references to the cleaner into their callbacks, so it must be owned by a
 * shared_ptr for any result to arrive.
 */
#include "scan/PurgeableSpaceCleaner.h"

#include "mounts/PurgeableSpaceProvider.h"
#include "runtime/MainThread.h"
#include "scan/DiskSpaceRecoveryOperation.h"
#include "scan/ItemRef.h"
#include "scan/ItemTree.h"
#include "scan/PurgeableSpaceAlerts.h"
#include "scan/PurgeableSpaceCleanerListener.h"
#include "scan/PurgeableSpaceGetOperation.h"
#include "scan/RecoveryResultObject.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

PurgeableSpaceCleaner::PurgeableSpaceCleaner(PurgeableSpaceEnvironment environment)
    : environment_(std::move(environment)) {
  if (!environment_.provider) environment_.provider = PurgeableSpaceProvider::shared();
  lastUpdateDate_ = environment_.now();
  // The handlers capture a bare this, so they must not outlive the cleaner. observers_ is the last
  // member declared and so the first destroyed, ahead of the timer and queue the handlers use.
  observers_.observe(QString::fromLatin1(kDidBecomeActiveNotification), [this](const Notification&) {
    didBecomeActive();
  });
  observers_.observe(QString::fromLatin1(kDidResignActiveNotification), [this](const Notification&) {
    didResignActive();
  });
}

PurgeableSpaceCleaner::~PurgeableSpaceCleaner() = default;

QString PurgeableSpaceCleaner::notCompletedMessage() {
  return QStringLiteral(
      "The operation for freeing up purgeable space is not completed.\nWait until the process ins finished");
}

void PurgeableSpaceCleaner::setListener(std::weak_ptr<PurgeableSpaceCleanerListener> listener) {
  listener_ = std::move(listener);
}
void PurgeableSpaceCleaner::setWindow(std::shared_ptr<PurgeableSpaceAlerts> window) { window_ = std::move(window); }
const std::shared_ptr<PurgeableSpaceAlerts>& PurgeableSpaceCleaner::window() const { return window_; }

// ---------------------------------------------------------------- Refresh

void PurgeableSpaceCleaner::didBecomeActive() {
  timer_.reset();
  timer_ = environment_.repeat(environment_.refreshInterval, [this] { updatePurgeableSpaceForCachedVolumes(); });
  updatePurgeableSpaceForCachedVolumes();
}

void PurgeableSpaceCleaner::didResignActive() { timer_.reset(); }

void PurgeableSpaceCleaner::updatePurgeableSpaceForCachedVolumes() {
  if (!stack_.empty()) return;
  const auto now = environment_.now();
  // The gap counts from construction too, so an activation soon after that measures nothing. With
  // a gap of 60 s, a call exactly 60 s after the last refresh is still skipped.
  if (now - lastUpdateDate_ <= environment_.refreshGap) return;
  lastUpdateDate_ = now;
  for (const auto& [path, volume] : cachedVolumes_) stack_.push_back(volume);
  // A measurement still under way takes the queue on when it ends: two at
  // once would replace the one running and wait for its thread here.
  if (!curGetOperation_) measureNextVolume();
}

// Gives nothing for a null item, for a tree whose top is not a volume, or for a top without an
// owning tree. The isVol() check is what permits the static_cast, and the raw volume pointer may
// be used only while the weak tree can be locked.
std::optional<PurgeableSpaceCleaner::CachedVolume> PurgeableSpaceCleaner::volumeOf(FileSystemItem* item) {
  if (!item) return std::nullopt;
  FileSystemItem* top = item->getTopParent();
  if (!top || !top->isVol()) return std::nullopt;
  ItemTree* tree = top->owningTree();
  if (!tree) return std::nullopt;
  return CachedVolume{tree->weak_from_this(), static_cast<VolumeSystemItem*>(top)};
}

void PurgeableSpaceCleaner::startObserveFor(FileSystemItem* item) {
  if (const std::optional<CachedVolume> volume = volumeOf(item)) {
    // Keyed by path, so scanning a volume again replaces the entry that points into its old tree.
    cachedVolumes_[volume->volume->getFullPath()] = *volume;
  }
}

void PurgeableSpaceCleaner::updateValueFor(FileSystemItem* item) {
  const std::optional<CachedVolume> volume = volumeOf(item);
  if (!volume) return;
  // Read before the push, after which the queue is never empty. When not idle, the volume waits
  // its turn and the end of the running measurement reaches it. The refresh gap does not apply
  // here.
  const bool idle = stack_.empty() && !curGetOperation_;
  stack_.push_back(*volume);
  if (idle) measureNextVolume();
}

// Starts at most one measurement per call. With a freed volume A queued before a live B, A is
// popped and skipped, B is started and the loop returns. curGetOperation_ stays set until the
// queue runs dry, which is how the other methods know a measurement is under way.
void PurgeableSpaceCleaner::measureNextVolume() {
  while (!stack_.empty()) {
    const CachedVolume next = stack_.front();
    stack_.pop_front();
    // Locking comes before any use of next.volume, which would dangle once the tree is freed.
    std::shared_ptr<ItemTree> tree = next.tree.lock();
    if (!tree) continue;  // scanned again or gone
    SpecialSystemItem* entry = next.volume->purgeableSpaceItem();
    if (!entry) continue;
    curGetOperation_ = std::make_shared<PurgeableSpaceGetOperation>(next.volume->getFullPath(), environment_.provider);
    // The completion runs on the measurement's queue: it holds the cleaner
    // weakly and only hands the value over to the main thread.
    curGetOperation_->performWithCompletion(
        [weak = weak_from_this(), tree = std::move(tree), entry](uint64_t bytes) {
          // The tree rides along so that the entry lives until it is applied.
          MainThread::dispatchAsync([weak, tree, entry, bytes] {
            if (const auto cleaner = weak.lock()) cleaner->applyMeasurement(entry, bytes);
          });
        });
    return;
  }
  curGetOperation_.reset();
}

void PurgeableSpaceCleaner::applyMeasurement(SpecialSystemItem* entry, uint64_t bytes) {
  // The completion is empty because nothing waits for a measurement to be shown, unlike a freeing
  // run.
  auto result = std::make_shared<RecoveryResultObject>(entry, static_cast<int64_t>(bytes), [] {});
  const auto listener = listener_.lock();
  if (result->startSize() == result->endSize()) {
    // Nothing to show: no second-long animation for an unchanged entry.
  } else if (listener && listener->purgeableSpaceCleanerRequestItemForSelectedVolume() == entry) {
    listener->purgeableSpaceCleanerNotifyAboutPerformRecovery(std::move(result));
  } else {
    // The entry is not on display, so it takes its end size in one step instead of through an
    // animation.
    result->updateSizeWith(1.0);
  }
  // Has to run whichever branch was taken: otherwise the queue would stall, and later refreshes
  // would return early on finding it not empty.
  measureNextVolume();
}

bool PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(int oldState, int newState) {
  return newState == 0 && (oldState == 1 || oldState == 2 || oldState == 3);
}

// ---------------------------------------------------------------- Freeing

SpecialSystemItem* PurgeableSpaceCleaner::specialItem() const {
  // The raw pointer lives only as long as its tree, so an expired tree reads as no entry.
  return specialItemTree_.expired() ? nullptr : specialItem_;
}

void PurgeableSpaceCleaner::freeUpPurgeableSpace(SpecialSystemItem* item) {
  ItemTree* tree = item ? item->owningTree() : nullptr;
  specialItemTree_ = tree ? tree->weak_from_this() : std::weak_ptr<ItemTree>();
  specialItem_ = item;
  startRecovery(item);
}

void PurgeableSpaceCleaner::startRecovery(SpecialSystemItem* item) {
  if (!window_ || !item) return;
  if (isProcessing()) {
    window_->showError(notCompletedMessage());
    return;
  }
  const int64_t total = item->gettotalsize();
  // Negative totals must become 0 before the cast: -5 would turn into 18446744073709551611.
  const uint64_t initial = total >= 1 ? static_cast<uint64_t>(total) : 0;
  // A purgeable entry has no name of its own: its path is its volume's.
  FolderSystemItem* volume = item->getParent();
  const QByteArray path = volume && item->relativePath().isEmpty() ? volume->getFullPath() : item->getFullPath();
  currentRecoveryOperation_ = std::make_shared<DiskSpaceRecoveryOperation>(path, initial, window_, environment_);
  currentRecoveryOperation_->perform(weak_from_this());
}

bool PurgeableSpaceCleaner::validateOnCanPerformWithAction(int action) {
  const bool processing = isProcessing();
  // Without a window the action is still refused, only silently.
  if (processing && window_) window_->showCanPerformAlert(action);
  return !processing;
}

bool PurgeableSpaceCleaner::isProcessing() const {
  return currentRecoveryOperation_ && currentRecoveryOperation_->isProcessing();
}

void PurgeableSpaceCleaner::diskSpaceRecoveryDidStart() {
  MainThread::dispatchAsync([weak = weak_from_this()] {
    const auto cleaner = weak.lock();
    if (!cleaner) return;
    if (const auto listener = cleaner->listener_.lock()) listener->purgeableSpaceCleanerStateChanged(true);
  });
}

void PurgeableSpaceCleaner::diskSpaceRecoveryDidEnd() {
  MainThread::dispatchAsync([weak = weak_from_this()] {
    const auto cleaner = weak.lock();
    if (!cleaner) return;
    if (const auto listener = cleaner->listener_.lock()) listener->purgeableSpaceCleanerStateChanged(false);
  });
}

void PurgeableSpaceCleaner::diskSpaceRecoveryDidFreeSpace(int64_t remaining, std::function<void()> completion) {
  MainThread::dispatchAsync([weak = weak_from_this(), remaining, completion = std::move(completion)] {
    const auto cleaner = weak.lock();
    if (!cleaner) return;
    // Looked up when the posted work runs, not when it was posted, since the tree may be freed in
    // between. With no entry or no listener there is nothing to animate, so the completion is
    // called directly.
    SpecialSystemItem* entry = cleaner->specialItem();
    const auto listener = cleaner->listener_.lock();
    if (!entry || !listener) {
      if (completion) completion();
      return;
    }
    listener->purgeableSpaceCleanerNotifyAboutPerformRecovery(
        std::make_shared<RecoveryResultObject>(entry, remaining, completion));
  });
}
