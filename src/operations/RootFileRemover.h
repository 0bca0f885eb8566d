#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "operations/FinderRemoverListener.h"
#include "operations/RemoveMode.h"

class AppleScriptsManager2Delegate;
class FinderRemover;
class FinderRemoverItem;
class UnifiedRemoveErrorInfo;
class UnifiedRemovedInfoCheckListener;

// Coordinates the second attempt with administrator rights: one remover per
// non-empty list, run one after the other on the main thread; the items they
// removed are reported once, then the completion is called.
class RootFileRemover : public FinderRemoverListener {
 public:
  // Makes the remover of one list, reporting to `listener`.
  using RemoverMaker = std::function<std::shared_ptr<FinderRemover>(
      RemoveMode mode, std::weak_ptr<FinderRemoverListener> listener,
      std::weak_ptr<AppleScriptsManager2Delegate> delegate)>;

  // With the Trash and permanent removers.
  RootFileRemover();
  explicit RootFileRemover(RemoverMaker makeRemover);
  ~RootFileRemover() override;
  RootFileRemover(const RootFileRemover&) = delete;
  RootFileRemover& operator=(const RootFileRemover&) = delete;

  // The scripts-folder delegate every remover is given; nothing fills it.
  static std::weak_ptr<AppleScriptsManager2Delegate> sharedAppleScriptsManagerDelegate();
  static void setSharedAppleScriptsManagerDelegate(std::weak_ptr<AppleScriptsManager2Delegate> delegate);

  // Hears of a refused control of the file manager; nothing sets it.
  std::weak_ptr<UnifiedRemovedInfoCheckListener> listener() const { return refusalListener_; }
  void setListener(std::weak_ptr<UnifiedRemovedInfoCheckListener> listener) { refusalListener_ = std::move(listener); }

  // Starts a run; returns at once. From another thread the run starts on
  // the main thread. Both lists empty: only the completion is called.
  virtual void remove(std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems,
                      std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems,
                      std::shared_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion);

  // The records of the items removed so far in the current (or last) run.
  const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& removedErrors() const { return removedErrors_; }
  // Whether a run is under way.
  bool isRunning() const { return !tasks_.empty(); }

  // Ends the remover's task, then starts the next or ends the run.
  void finishRemover(FinderRemover& remover);
  void onUserWasnotAllowedExecuteRemover(FinderRemover& remover) override;
  void onUserNotGrantedControlToFinder(FinderRemover& remover, const Error& error) override;
  void onRemover(FinderRemover& remover, const std::vector<std::shared_ptr<FinderRemoverItem>>& removed) override;
  void onRemoverFinished(FinderRemover& remover) override;

 private:
  struct Task {
    std::shared_ptr<FinderRemover> remover;
    std::shared_ptr<UnifiedRemovedInfoCheckListener> listener;
    std::function<void()> completion;
  };

  void startRun(std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems,
                std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems,
                std::shared_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion);
  void addTask(RemoveMode mode, const std::vector<std::shared_ptr<FinderRemoverItem>>& items,
               const std::shared_ptr<UnifiedRemovedInfoCheckListener>& listener,
               const std::function<void()>& completion);
  void startFirstTask();

  const RemoverMaker makeRemover_;
  // Lives as long as this object: the removers' weak reference to it as
  // their listener shares this lifetime.
  const std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  // Keyed by the remover itself; the order of the map is no order of runs.
  std::map<const FinderRemover*, Task> tasks_;
  std::weak_ptr<UnifiedRemovedInfoCheckListener> refusalListener_;
  std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>> removedErrors_;
};
