#pragma once

class QWidget;

// For bench/startup: when TREVANT_STARTUP_TIMESTAMPS is set, writes
// "trevant-startup shown NANOSECONDS" on the standard error once the window
// has painted its first frame, NANOSECONDS being CLOCK_MONOTONIC's reading
// then. Does nothing otherwise.
class FirstFrameTimestamp {
 public:
  static constexpr const char* kVariable = "TREVANT_STARTUP_TIMESTAMPS";

  static void watch(QWidget& window);
};
