/*
 * Holds one process-wide factor and applies it to durations given in seconds.
 */
#include "promo/DiskUsageAnimationTiming.h"

#include <cmath>

namespace {

double& factor() {
  static double value = 1.0;
  return value;
}

}  // namespace

namespace DiskUsageAnimationTiming {

double durationFactor() { return factor(); }

// Negative factors are stored as 0.
void setDurationFactor(double value) { factor() = value < 0 ? 0 : value; }

// For example, 0.25 seconds at factor 0.5 gives 125.
int scaledMilliseconds(double seconds) { return int(std::lround(seconds * 1000.0 * factor())); }

}  // namespace DiskUsageAnimationTiming
