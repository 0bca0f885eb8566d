#pragma once

#include <chrono>

#include "operations/PerformerTimings.h"

// The performers' pace for tests: ticks every few milliseconds, a timer part
// of 20 ms and a pause of 10 ms.
inline PerformerTimings quickTimings() {
  PerformerTimings timings;
  timings.tickInterval = std::chrono::milliseconds(3);
  timings.timerPartSeconds = 0.02;
  timings.completionDelay = std::chrono::milliseconds(10);
  return timings;
}
