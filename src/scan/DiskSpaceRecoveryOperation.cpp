/*
 * Runs one freeing run as a chain of callbacks: the confirmation leads to the request, the answer
 * hops to the serial queue, and timed checks there compare the purgeable estimate with the
 * starting value until it drops or the checks run out. Steps waiting on the user or the provider
 * hold the run weakly, so dropping it cancels them, while steps already posted keep it alive. The
 * queue owns checking_ and checks_; endWith sets ended_ on the main thread and closes the run.
 */
#include "scan/DiskSpaceRecoveryOperation.h"

#include <algorithm>

#include "mounts/PurgeableSpaceProvider.h"
#include "runtime/MainThread.h"
#include "runtime/SerialWorkQueue.h"
#include "scan/DiskSpaceRecoveryOperationListener.h"
#include "scan/PurgeableSpaceAlerts.h"

namespace {

// One serial queue for every run, never torn down: a run may be released by
// a block that runs on the queue, and a queue owned by the run would then
// have to join its own thread.
SerialWorkQueue& recoveryQueue() {
  static auto* queue = new SerialWorkQueue("com.zelvane.PurgeableSpaceCleaner.Queue");
  return *queue;
}

}  // namespace

DiskSpaceRecoveryOperation::DiskSpaceRecoveryOperation(QByteArray volumePath, uint64_t initialPurgeableSpace,
                                                       std::shared_ptr<PurgeableSpaceAlerts> window,
                                                       PurgeableSpaceEnvironment environment)
    : volumePath_(std::move(volumePath)),
      initialPurgeableSpace_(initialPurgeableSpace),
      window_(std::move(window)),
      environment_(std::move(environment)),
      dispathQueue_(recoveryQueue()) {
  // Later steps call through the provider without testing it, so a missing one is replaced here.
  if (!environment_.provider) environment_.provider = PurgeableSpaceProvider::shared();
}

DiskSpaceRecoveryOperation::~DiskSpaceRecoveryOperation() = default;

QString DiskSpaceRecoveryOperation::undefinedFreeSizeMessage() { return QStringLiteral("Undefined volume free size"); }

void DiskSpaceRecoveryOperation::perform(std::weak_ptr<DiskSpaceRecoveryOperationListener> listener) {
  listener_ = std::move(listener);
  if (!window_) return;
  const std::weak_ptr<DiskSpaceRecoveryOperation> weak = weak_from_this();
  // If the run is dropped while the question is open, a late yes does nothing. A refusal needs no
  // listener call, because no start was reported yet.
  window_->showConfirmAlertIfNeed(volumePath_, static_cast<int64_t>(initialPurgeableSpace_), [weak](bool goAhead) {
    if (!goAhead) return;
    if (const auto run = weak.lock()) run->startDiskSpaceRecovery();
  });
}

void DiskSpaceRecoveryOperation::startDiskSpaceRecovery() {
  // Read before the start is reported, so a failure here needs no matching end: the alert is all
  // that happens.
  const std::optional<int64_t> available = environment_.availableCapacity(volumePath_);
  if (!available) {
    if (window_) window_->showError(undefinedFreeSizeMessage());
    return;
  }
  // Free space plus all purgeable space, with a negative capacity counted as 0: 20 GB purgeable
  // and 50 GB available ask for 70 GB.
  const uint64_t wanted = initialPurgeableSpace_ + static_cast<uint64_t>(std::max<int64_t>(*available, 0));
  isProcessing_ = true;
  if (const auto listener = listener_.lock()) listener->diskSpaceRecoveryDidStart();
  const std::weak_ptr<DiskSpaceRecoveryOperation> weak = weak_from_this();
  environment_.provider->startRecovery(
      volumePath_.toStdString(), wanted, [weak](bool, uint64_t, const std::optional<std::string>& error) {
        // Moves the answer to the queue, since checking_ has no lock of its own. The success flag
        // and byte count are ignored; an error or the later estimates decide the outcome.
        recoveryQueue().async([weak, error] {
          if (const auto run = weak.lock()) run->receiveAnswer(error);
        });
      });
}

void DiskSpaceRecoveryOperation::receiveAnswer(const std::optional<std::string>& error) {
  if (error) {
    const QString message = QString::fromStdString(*error);
    // An error ends the run even while checks are under way; the next check finds ended_ set and
    // stops.
    MainThread::dispatchAsync([run = shared_from_this(), message] {
      run->endWith([&](PurgeableSpaceAlerts& window) { window.showError(message); });
    });
    return;
  }
  // Every answer after the first is already being watched by the one chain
  // of checks.
  if (checking_) return;
  checking_ = true;
  scheduleCheck();
}

void DiskSpaceRecoveryOperation::scheduleCheck() {
  // A scheduled check holds the run until it has run.
  MainThread::dispatchAsync([run = shared_from_this()] {
    // The wait is started from the main thread and the check goes back to the queue. A fruitless
    // check books the next one itself, so the checks follow one another.
    run->environment_.after(run->environment_.checkInterval, [run] {
      run->dispathQueue_.async([run] { run->didFinishDiskSpaceRecovery(); });
    });
  });
}

void DiskSpaceRecoveryOperation::didFinishDiskSpaceRecovery() {
  if (ended_) return;
  ++checks_;
  const uint64_t current = environment_.provider->purgeableBytes(volumePath_.toStdString());
  // The values are unsigned, so a grown estimate must give 0 instead of wrapping: from 10 GB, 7 GB
  // now means 3 freed and 12 GB means 0.
  const uint64_t freed = current < initialPurgeableSpace_ ? initialPurgeableSpace_ - current : 0;
  if (freed == 0) {
    // This check is already counted: with maxChecks at 3, the third fruitless one gives up.
    if (checks_ < environment_.maxChecks) {
      scheduleCheck();
    } else {
      MainThread::dispatchAsync([run = shared_from_this()] {
        run->endWith([](PurgeableSpaceAlerts& window) { window.showNothingFreedError(); });
      });
    }
    return;
  }
  MainThread::dispatchAsync([run = shared_from_this(), current, freed] {
    const auto listener = run->listener_.lock();
    if (!listener) return;  // the run stops here, still processing
    const std::weak_ptr<DiskSpaceRecoveryOperation> weak = run;
    // The end and the result alert wait for the listener's completion, so the remaining space is
    // shown first. Keeping the completion does not keep the run alive.
    listener->diskSpaceRecoveryDidFreeSpace(static_cast<int64_t>(current), [weak, freed] {
      const auto finished = weak.lock();
      if (!finished) return;
      finished->endWith([freed](PurgeableSpaceAlerts& window) { window.showRecoveryResult(static_cast<int64_t>(freed)); });
    });
  });
}

void DiskSpaceRecoveryOperation::endWith(const std::function<void(PurgeableSpaceAlerts&)>& alert) {
  // The first caller wins; a late error or a repeated completion returns here and shows no second
  // alert.
  if (ended_.exchange(true)) return;
  isProcessing_ = false;
  if (const auto listener = listener_.lock()) listener->diskSpaceRecoveryDidEnd();
  if (window_) alert(*window_);
}
