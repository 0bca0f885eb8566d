/*
 * Carries one permanent removal from recording to report. The start fills the two item lists
 * before it launches the script, because the script is built from the recorded items and the final
 * report reads both lists. The task's end leads through taskEnded to the check, whether or not the
 * script ran.
 */
#include "operations/FinderRemoverPermanent.h"

#include "operations/FinderRemoverListener.h"
#include "tasks/AdminAuthorizationError.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/RemovePermanentlyBashScript.h"

FinderRemoverPermanent::FinderRemoverPermanent(std::weak_ptr<FinderRemoverListener> listener,
                                               std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                                               FinderRemoverEnvironment environment)
    : FinderRemover(std::move(listener), std::move(appleScriptsManagerDelegate), std::move(environment)) {}

bool FinderRemoverPermanent::start() {
  if (!FinderRemover::start()) return false;
  removeDataInfos_ = recordSourceItems(removeErrors_);
  runScriptTask(
      std::make_shared<RemovePermanentlyBashScript>(chosenItemsOf(removeDataInfos_)),
      [](FinderRemover& self, const BashTaskExecutionResult& result) {
        static_cast<FinderRemoverPermanent&>(self).taskEnded(result);
      },
      !removeDataInfos_.empty());
  return true;
}

void FinderRemoverPermanent::taskEnded(const BashTaskExecutionResult& result) {
  if (!result.taskPerformed) {
    // No return follows: the listener is still owed the removed items and the end after a refusal.
    tellListener([this](FinderRemoverListener& listener) { listener.onUserWasnotAllowedExecuteRemover(*this); });
  }
  checkRemovedItems(result.taskPerformed, AdminAuthorizationError::of(result), result.output);
}

void FinderRemoverPermanent::checkRemovedItems(bool taskRan, const std::optional<Error>& notRunBecause,
                                               const QByteArray& taskOutput) {
  // An absent answer means the task never ran, whereas empty output from a task that ran is still
  // parsed into an answer.
  reportCheckedItems(removeDataInfos_, removeErrors_,
                     taskRan ? std::optional(RootHelperAnswers::parse(taskOutput)) : std::nullopt, notRunBecause);
}
