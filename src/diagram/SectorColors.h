#pragma once

#include <QColor>
#include <QPen>

#include "diagram/SectorColorFlag.h"

// The colours of the rings: the per-ring saturation and brightness tables,
// the hue rule and the fill of each colour flag. The tables are
// process-wide; they are filled when the diagram controller is set up.
class SectorColors {
 public:
  static constexpr int kLevels = 14;

  // Entry 0 is the root colour's own; entries 1 to 13 run from `max` down
  // towards `min` (saturation) or from `min` up towards `max` (brightness),
  // in thirteenths of the range, never reaching the far bound.
  static void FillSaturationLevels(float min, float max);
  static void FillBrightnessLevels(float min, float max);
  static float saturationLevel(int level);
  static float brightnessLevel(int level);

  // The hue of a sector centred at fraction m: 0.7 at the start direction,
  // 1.0 at 0.3 where it wraps to 0.0, and 0.7 again at the end of the turn.
  // Values off the turn wrap around; a value that is not a number gives 0.
  static float hueForMidAngle(double m);

  // The computed fill of an ordinary sector of ring `level` centred at
  // fraction `midAngle`, its saturation scaled by `saturationFactor`.
  static QColor computedColor(double midAngle, int level, double saturationFactor, float alpha);
  // The fill of a sector by its flag (flags 4 to 6 give the plain occupied
  // colour; their slices and gradient are drawn apart).
  static QColor fillColor(SectorColorFlag flag, double start, double span, int level, float alpha);
  // One slice of occupied space.
  static QColor occupiedSliceColor(double hueFraction, float alpha);
  // The outline of every sector.
  static QColor lineColor(float alpha);
  // The pen sector outlines are stroked with: round joins, so thin wedges
  // do not end in spikes.
  static QPen outlinePen(const QColor& color, double width);

  // Hue, saturation and brightness as the design gives them; each is kept
  // within 0 to 1.
  static QColor hsb(double hue, double saturation, double brightness, double alpha);
};
