#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "tasks/AppleScriptsManager2Delegate.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/ScriptExecutionParameters.h"

// What a start behaviour receives for one task: the parameters, the task's
// time-out and delegate, where to report the result and what to call when
// the run is over.
struct BashTaskStartInvocation {
  explicit BashTaskStartInvocation(ScriptExecutionParameters parameters) : parameters(std::move(parameters)) {}

  ScriptExecutionParameters parameters;
  // Seconds.
  std::optional<double> timeout;
  std::weak_ptr<AppleScriptsManager2Delegate> delegate;
  std::function<void(const BashTaskExecutionResult&)> resultHandler;
  std::function<void()> executionCompletion;
};
