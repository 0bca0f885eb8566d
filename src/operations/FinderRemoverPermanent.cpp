#include "operations/FinderRemoverPermanent.h"

#include "operations/FinderRemoveDataInfo.h"
#include "operations/FinderRemoverListener.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/RemovePermanentlyBashScript.h"

FinderRemoverPermanent::FinderRemoverPermanent(std::weak_ptr<FinderRemoverListener> listener,
                                               std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                                               FinderRemoverEnvironment environment)
    : FinderRemover(std::move(listener), std::move(appleScriptsManagerDelegate), std::move(environment)) {}

bool FinderRemoverPermanent::start() {
  if (!FinderRemover::start()) return false;
  removeDataInfos_ = recordSourceItems(removeErrors_);
  QList<QByteArray> paths;
  for (const auto& info : removeDataInfos_) paths.append(info->path());
  runScriptTask(std::make_shared<RemovePermanentlyBashScript>(std::move(paths)),
                [](FinderRemover& self, const BashTaskExecutionResult& result) {
                  static_cast<FinderRemoverPermanent&>(self).taskEnded(result);
                });
  return true;
}

void FinderRemoverPermanent::taskEnded(const BashTaskExecutionResult& result) {
  if (!result.taskPerformed) {
    tellListener([this](FinderRemoverListener& listener) { listener.onUserWasnotAllowedExecuteRemover(*this); });
  }
  checkRemovedItems();
}

void FinderRemoverPermanent::checkRemovedItems() { reportCheckedItems(removeDataInfos_, true, removeErrors_); }
