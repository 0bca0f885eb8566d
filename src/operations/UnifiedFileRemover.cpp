#include "operations/UnifiedFileRemover.h"

#include "operations/OperationItem.h"
#include "operations/RootFileRemoveItem.h"
#include "operations/RootFileRemover.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "runtime/MainThread.h"

UnifiedFileRemover& UnifiedFileRemover::shared() {
  // Made on whichever thread asks first; what must live on the main thread
  // is made there, on the first hand-over.
  static UnifiedFileRemover instance;
  return instance;
}

UnifiedFileRemover::UnifiedFileRemover(std::shared_ptr<RootFileRemover> rootRemover)
    : rootRemover_(std::move(rootRemover)) {}

RootFileRemover& UnifiedFileRemover::rootRemover() {
  if (!rootRemover_) rootRemover_ = std::make_shared<RootFileRemover>();
  return *rootRemover_;
}

void UnifiedFileRemover::remove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos,
                                std::weak_ptr<UnifiedRemovedInfoCheckListener> listener,
                                std::function<void()> completion) {
  std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems;
  std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems;
  for (const auto& info : infos) {
    auto item = std::make_shared<RootFileRemoveItem>(info->item(), info);
    // An item root may have set aside goes to root whatever its path shows,
    // and so does one already in the Trash, to be handed over.
    if (!item->mayBeWithRoot() && !item->handOverSince()) {
      // Root cannot help a read-only or network volume: such an item keeps
      // its first error.
      if (!item->isCanBeRemovedPermanently(false)) continue;
      // Nor a disk where the user has no Trash: root makes none in a top
      // folder, so no password is asked for such an item.
      if (item->lacksUsableTrash()) {
        item->showNoUsableTrash();
        continue;
      }
    }
    (info->item()->removeMode() == RemoveMode::toTrash ? toTrashItems : permanentItems).push_back(std::move(item));
  }
  MainThread::dispatchAsync([this, toTrashItems = std::move(toTrashItems), permanentItems = std::move(permanentItems),
                             listener = std::move(listener), completion = std::move(completion)]() mutable {
    // A run whose listener has gone is over: nobody is asked for a password
    // on its behalf.
    std::shared_ptr<UnifiedRemovedInfoCheckListener> receiver = listener.lock();
    if (!receiver) {
      if (completion) completion();
      return;
    }
    rootRemover().remove(std::move(toTrashItems), std::move(permanentItems), std::move(receiver),
                         std::move(completion));
  });
}
