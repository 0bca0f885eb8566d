/*
 * Posts both callbacks, copied out of the invocation, to the main thread: first a
 * default-constructed result, then the completion.
 */
#include "tasks/UnavailableBashTaskStart.h"

#include "runtime/MainThread.h"

void UnavailableBashTaskStart::start(const BashTaskStartInvocation& invocation) {
  MainThread::dispatchAsync([resultHandler = invocation.resultHandler, executionCompletion = invocation.executionCompletion] {
    if (resultHandler) resultHandler(BashTaskExecutionResult());
    if (executionCompletion) executionCompletion();
  });
}
