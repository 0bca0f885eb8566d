#include "operations/FinderRemoverToTrash.h"

#include <QCoreApplication>
#include <QTimer>

#include "operations/FinderRemoverListener.h"
#include "tasks/AdminAuthorizationError.h"
#include "tasks/BashScript.h"
#include "tasks/BashTaskExecutionResult.h"

FinderRemoverToTrash::FinderRemoverToTrash(std::weak_ptr<FinderRemoverListener> listener,
                                           std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                                           FinderRemoverEnvironment environment)
    : FinderRemover(std::move(listener), std::move(appleScriptsManagerDelegate), std::move(environment)) {}

bool FinderRemoverToTrash::start() {
  if (!FinderRemover::start()) return false;
  removeDataInfos_ = recordSourceItems(removeErrors_);
  shouldActivateSecurityAgent_ = true;
  scheduleSecurityAgentCheck();
  runScriptTask(
      environment().trashScript(chosenItemsOf(removeDataInfos_)),
      [](FinderRemover& self, const BashTaskExecutionResult& result) {
        static_cast<FinderRemoverToTrash&>(self).taskEnded(result);
      },
      !removeDataInfos_.empty());
  return true;
}

void FinderRemoverToTrash::scheduleSecurityAgentCheck() {
  std::weak_ptr<FinderRemover> weakSelf = weak_from_this();
  QTimer::singleShot(environment().passwordPromptCheckInterval, QCoreApplication::instance(), [weakSelf] {
    if (auto self = weakSelf.lock()) static_cast<FinderRemoverToTrash&>(*self).securityAgentCheck();
  });
}

// While the root loop already runs no password window appears, and the
// check goes on until the task ends.
void FinderRemoverToTrash::securityAgentCheck() {
  if (!shouldActivateSecurityAgent_) return;
  if (environment().passwordPromptBroughtForward()) {
    shouldActivateSecurityAgent_ = false;
    return;
  }
  scheduleSecurityAgentCheck();
}

void FinderRemoverToTrash::taskEnded(const BashTaskExecutionResult& result) {
  shouldActivateSecurityAgent_ = false;
  if (!result.taskPerformed) {
    tellListener([this](FinderRemoverListener& listener) { listener.onUserWasnotAllowedExecuteRemover(*this); });
  }
  // A task run in the root loop reports no error but why it never ran (a
  // cancelled or refused password); a refused control of the file manager
  // can only come from a task started another way.
  if (result.errors && !result.errors->isEmpty() && result.errors->first().code == kControlNotGrantedCode) {
    const Error error = result.errors->first();
    tellListener([this, &error](FinderRemoverListener& listener) { listener.onUserNotGrantedControlToFinder(*this, error); });
    checkRemovedItems(false);
    return;
  }
  checkRemovedItems(result.taskPerformed, AdminAuthorizationError::of(result), result.output);
}

void FinderRemoverToTrash::checkRemovedItems(bool lookAtFileSystem, const std::optional<Error>& notRunBecause,
                                             const QByteArray& taskOutput) {
  reportCheckedItems(removeDataInfos_, removeErrors_,
                     lookAtFileSystem ? std::optional(RootHelperAnswers::parse(taskOutput)) : std::nullopt,
                     notRunBecause);
}
