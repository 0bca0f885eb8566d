#include "tasks/UnavailableBashTaskStart.h"

#include "platform/MainThread.h"

void UnavailableBashTaskStart::start(const BashTaskStartInvocation& invocation) {
  MainThread::dispatchAsync([resultHandler = invocation.resultHandler, executionCompletion = invocation.executionCompletion] {
    if (resultHandler) resultHandler(BashTaskExecutionResult());
    if (executionCompletion) executionCompletion();
  });
}
