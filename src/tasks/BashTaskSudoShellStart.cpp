/*
 * Passes a task's invocation to the root shell loop's launcher while that launcher exists, and
 * otherwise to the unavailable start.
 */
#include "tasks/BashTaskSudoShellStart.h"

#include "tasks/BashSudoLauncher.h"
#include "tasks/UnavailableBashTaskStart.h"

void BashTaskSudoShellStart::start(const BashTaskStartInvocation& invocation) {
  if (auto launcher = launcher_.lock())
    launcher->execute(invocation);
  else
    UnavailableBashTaskStart().start(invocation);  // the application is going away
}
