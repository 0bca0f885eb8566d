/*
 * Passes a script to BashTaskFactory and converts the task's result into the form the runner's
 * caller expects.
 */
#include "tasks/BashTaskFactoryScriptRunner.h"

#include "tasks/BashTaskFactory.h"
#include "tasks/BashTasksManager.h"

void BashTaskFactoryScriptRunner::run(std::shared_ptr<BashScript> script, std::optional<double> timeout,
                                      Completion completion) {
  BashTaskFactory factory(std::move(script));
  factory.timeout = timeout;
  // Absent errors become an empty list, so the caller need not handle a missing one.
  factory.completion = [completion = std::move(completion)](const BashTaskExecutionResult& result) {
    if (completion) completion({result.taskPerformed, result.timedOut, result.errors.value_or(QList<Error>())});
  };
  if (manager_)
    factory.run(*manager_);
  else
    factory.run();
}
