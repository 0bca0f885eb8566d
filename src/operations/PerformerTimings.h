#pragma once

#include <chrono>

#include "operations/OperationTimerProgressTask.h"

// The pace of a run's progress: the tick that reports it, how long the
// timer part takes to fill, and the pause between full progress and the
// completion. Tests and benchmarks shorten them.
struct PerformerTimings {
  std::chrono::milliseconds tickInterval{1000};
  double timerPartSeconds = 2.0;
  std::chrono::milliseconds completionDelay{500};
  OperationTimerProgressTask::Clock clock;  // the steady clock when empty
};
