/*
 * Supplies the steps of a removal done as root. recordSourceItems turns the source items into
 * records, chosenItemsOf makes root's list from them, runScriptTask runs the script, and
 * reportCheckedItems judges the same records against root's answers. The list of items not removed
 * is filled by the first step and added to by the last. Once start has succeeded, add and a second
 * start return false.
 */
#include "operations/FinderRemover.h"

#include <set>

#include "operations/ChosenItemError.h"
#include "operations/FinderRemoveDataInfo.h"
#include "operations/FinderRemoverItem.h"
#include "operations/FinderRemoverListener.h"
#include "runtime/MainThread.h"
#include "tasks/BashTaskFactory.h"

FinderRemover::FinderRemover(std::weak_ptr<FinderRemoverListener> listener,
                             std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                             FinderRemoverEnvironment environment)
    : listener_(std::move(listener)),
      delegate_(std::move(appleScriptsManagerDelegate)),
      environment_(std::move(environment)) {}

bool FinderRemover::add(std::shared_ptr<FinderRemoverItem> item) {
  if (isUsed_) return false;
  sourceItems_.push_back(std::move(item));
  return true;
}

bool FinderRemover::add(const std::vector<std::shared_ptr<FinderRemoverItem>>& items) {
  if (isUsed_) return false;
  sourceItems_.insert(sourceItems_.end(), items.begin(), items.end());
  return true;
}

bool FinderRemover::start() {
  if (isUsed_) return false;
  isUsed_ = true;
  return true;
}

FinderRemover::DataInfos FinderRemover::recordSourceItems(RemovedItems& notRemoved) const {
  DataInfos infos;
  for (const auto& item : sourceItems_) {
    Error whyNot = item ? item->changedSinceScanError() : ChosenItemError::changedSinceScan(QByteArray(), true);
    if (auto info = FinderRemoveDataInfo::buildUsing(item, &whyNot)) {
      infos.push_back(std::move(info));
    } else {
      // Root never sees such an item, so its first attempt's error no
      // longer tells why it is still there.
      if (item) item->showNotRemoved(whyNot);
      // A null source item lands here too, so code that reads `notRemoved` has to allow for null
      // entries.
      notRemoved.push_back(item);
    }
  }
  return infos;
}

// Two items at one path are one entry to act on.
ChosenItems FinderRemover::chosenItemsOf(const DataInfos& infos) {
  ChosenItems items;
  std::set<QByteArray> seen;
  for (const auto& info : infos) {
    // The first record of a path wins. With two items at /a/b, root gets one entry with the first
    // item's identity and scan data, yet both records stay in `infos` and are later judged by the
    // same answer.
    if (!seen.insert(info->path()).second) continue;
    const ChosenEntry::Scan scan = info->item()->scanned();
    ChosenItem chosen{info->path(), info->reference(), scan.folder, scan.began};
    chosen.scannedEntries = scan.entries;
    chosen.handOverSince = info->item()->handOverSince();
    chosen.formerOwner = info->item()->handOverFormerOwner();
    items.append(std::move(chosen));
  }
  return items;
}

void FinderRemover::runScriptTask(
    std::shared_ptr<BashScript> script,
    std::function<void(FinderRemover& self, const BashTaskExecutionResult&)> taskEnded, bool hasWorkForRoot) {
  BashTaskFactory factory(std::move(script));
  factory.delegate = delegate_;
  factory.timeout = std::nullopt;
  factory.forceAppleScriptStart = false;
  factory.completion = [self = shared_from_this(), taskEnded = std::move(taskEnded)](
                           const BashTaskExecutionResult& result) {
    // `taskEnded` and `result` are captured by value because the closure runs after this call has
    // returned, when the referenced result may no longer exist. The captured `self` keeps the
    // remover alive until the closure has run.
    MainThread::dispatchAsync([self, taskEnded, result] { taskEnded(*self, result); });
  };
  // No item left to hand to root: nothing to ask the password for.
  if (!hasWorkForRoot) return factory.completion(BashTaskExecutionResult(true, false, std::nullopt));
  environment_.run(factory);
}

namespace {

// Why the item `info` records is not done by `answer` of root's helper;
// none when it is done, at the place the answer gives.
std::optional<Error> whyNotDone(const FinderRemoveDataInfo& info, const std::optional<RootHelperAnswers::Answer>& answer) {
  using Kind = RootHelperAnswers::Answer::Kind;
  // The task ran, but its answers hold nothing for this path, so the item cannot count as done.
  if (!answer) return ChosenItemError::noAnswerFromRoot(info.path());
  switch (answer->kind) {
    case Kind::refused:
    case Kind::partlyRemoved:
      return ChosenItemError::refusedByRoot(info.path(), answer->detail);
    case Kind::trashed:
      // Here `detail` is the path in the Trash. The object found there must have the chosen
      // identity; otherwise the break leads to the error after the switch.
      if (FileIdentity::of(answer->detail) == info.reference()) return std::nullopt;
      break;
    case Kind::removed:
      // An empty currentPath means the object has gone. If the parent folder was swapped
      // meanwhile, currentPath still returns the path, so the item is reported as not where root
      // said, even though root answered that it was removed.
      if (!info.currentPath()) return std::nullopt;
      break;
  }
  return ChosenItemError::notWhereRootSaid(info.path());
}

}  // namespace

void FinderRemover::reportCheckedItems(const DataInfos& infos, RemovedItems& notRemoved,
                                       const std::optional<RootHelperAnswers>& answers,
                                       const std::optional<Error>& notRunBecause) {
  RemovedItems removed;
  for (const auto& info : infos) {
    // Unless its task never ran, root had the item in its hands.
    if (!notRunBecause) info->item()->handedToRoot();
    // This reason stands only when there are no answers; otherwise the verdict on the answer
    // replaces it.
    std::optional<Error> whyNot = notRunBecause;
    if (answers) {
      const std::optional<RootHelperAnswers::Answer> answer = answers->of(info->path());
      whyNot = whyNotDone(*info, answer);
      if (!whyNot) {
        // The item learns its new place before the listener is told, so a listener that looks at
        // the item sees where it went.
        if (answer->kind == RootHelperAnswers::Answer::Kind::trashed) info->item()->movedTo(answer->detail);
        // Entries in these lists do not undo the removal: the item is told of them and still
        // counts as removed.
        if (!answer->notHandedOver.isEmpty() || !answer->unremovable.isEmpty() || !answer->kept.isEmpty())
          info->item()->notAllHandedOver(answer->notHandedOver, answer->unremovable, answer->kept);
        removed.push_back(info->item());
        continue;
      }
    }
    if (whyNot) info->item()->showNotRemoved(*whyNot);
    notRemoved.push_back(info->item());
  }
  // Sent even when nothing was removed, and before the finished report, so the listener has the
  // list by the time it hears of the end.
  tellListener([&](FinderRemoverListener& listener) { listener.onRemover(*this, removed); });
  tellListener([&](FinderRemoverListener& listener) { listener.onRemoverFinished(*this); });
}

void FinderRemover::tellListener(const std::function<void(FinderRemoverListener&)>& report) {
  // The locked pointer keeps the listener alive for the length of the call. Each report locks
  // anew, so a listener that goes away after the first misses the second.
  if (auto listener = listener_.lock()) report(*listener);
}
