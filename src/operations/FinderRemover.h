#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Error.h"
#include "operations/FinderRemoverEnvironment.h"
#include "tasks/ChosenItem.h"
#include "tasks/RootHelperAnswers.h"

class AppleScriptsManager2Delegate;
class BashScript;
class FinderRemoveDataInfo;
class FinderRemoverItem;
class FinderRemoverListener;
struct BashTaskExecutionResult;

// Removes a list of refused items once, with administrator rights, through
// one script task, then looks which of them are really gone and reports.
// A remover takes items until it starts and starts once; a new run needs a
// new remover. Its reports are made on the main thread.
class FinderRemover : public std::enable_shared_from_this<FinderRemover> {
 public:
  FinderRemover(std::weak_ptr<FinderRemoverListener> listener,
                std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                FinderRemoverEnvironment environment = FinderRemoverEnvironment::standard());
  virtual ~FinderRemover() = default;
  FinderRemover(const FinderRemover&) = delete;
  FinderRemover& operator=(const FinderRemover&) = delete;

  bool isUsed() const { return isUsed_; }
  std::weak_ptr<FinderRemoverListener> listener() const { return listener_; }
  void setListener(std::weak_ptr<FinderRemoverListener> listener) { listener_ = std::move(listener); }
  std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate() const { return delegate_; }
  void setAppleScriptsManagerDelegate(std::weak_ptr<AppleScriptsManager2Delegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::vector<std::shared_ptr<FinderRemoverItem>>& sourceItems() const { return sourceItems_; }
  void setSourceItems(std::vector<std::shared_ptr<FinderRemoverItem>> items) { sourceItems_ = std::move(items); }

  // False, and nothing added, once started.
  bool add(std::shared_ptr<FinderRemoverItem> item);
  bool add(const std::vector<std::shared_ptr<FinderRemoverItem>>& items);
  // False when already started; otherwise marks the remover used. The
  // removers first apply this, then start their task.
  virtual bool start();
  void emptyHook() {}

 protected:
  using RemovedItems = std::vector<std::shared_ptr<FinderRemoverItem>>;
  using DataInfos = std::vector<std::shared_ptr<FinderRemoveDataInfo>>;

  const FinderRemoverEnvironment& environment() const { return environment_; }
  // One record per source item, in order; items that cannot be recorded
  // (no path, or not the chosen object at it) go to `notRemoved`, and say
  // that the object at their path is not the one chosen.
  DataInfos recordSourceItems(RemovedItems& notRemoved) const;
  // What root is handed: each recorded path once, with the identity chosen
  // for it (and, for an item already in the Trash, the moment from which on
  // nothing in it is handed over), in order.
  static ChosenItems chosenItemsOf(const DataInfos& infos);
  // Runs `script` as one task, with the delegate and no time-out, through
  // the environment; `taskEnded` is called on the main thread, in a turn of
  // its own, and keeps the remover alive until then. Without
  // `hasWorkForRoot` (no item could be recorded) nothing runs and no
  // password is asked: the task counts as run, with nothing done.
  void runScriptTask(std::shared_ptr<BashScript> script,
                     std::function<void(FinderRemover& self, const BashTaskExecutionResult&)> taskEnded,
                     bool hasWorkForRoot);
  // Sorts the records into removed and not removed (the latter join
  // `notRemoved`) and reports the removed ones, then the end. An item counts
  // removed only when root's helper said so in `answers` and the object is
  // where it said: at the path in the Trash it gave, or, removed for good,
  // no longer at the item's path; one moved to the Trash is told where it
  // went. An item left shows why in root's own words, or that root said
  // nothing of it, or that it is not where root said. Without `answers`
  // (the task never ran) nothing counts removed, and the items not removed
  // show `notRunBecause` when given, else keep their first attempt's error.
  void reportCheckedItems(const DataInfos& infos, RemovedItems& notRemoved,
                          const std::optional<RootHelperAnswers>& answers,
                          const std::optional<Error>& notRunBecause = std::nullopt);
  // Calls `report` with the listener, unless it is gone.
  void tellListener(const std::function<void(FinderRemoverListener&)>& report);

 private:
  bool isUsed_ = false;
  std::weak_ptr<FinderRemoverListener> listener_;
  std::weak_ptr<AppleScriptsManager2Delegate> delegate_;
  std::vector<std::shared_ptr<FinderRemoverItem>> sourceItems_;
  const FinderRemoverEnvironment environment_;
};
