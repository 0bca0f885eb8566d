#pragma once

// The one factor every animation of the disk-usage panel scales its
// duration by: 1 in the application, 0 in tests (each animation then ends
// at its first step).
namespace DiskUsageAnimationTiming {

double durationFactor();
void setDurationFactor(double factor);
// `seconds` of design time as scaled milliseconds.
int scaledMilliseconds(double seconds);

}  // namespace DiskUsageAnimationTiming
