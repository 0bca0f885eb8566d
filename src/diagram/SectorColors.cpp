/*
 * Computes sector colours from a flag, a position on the circle and a ring. Ordinary colours take
 * their hue from the sector's middle and their saturation and brightness from two static tables,
 * while the marked kinds take a palette colour. Both Fill methods must run before colours are
 * asked for: the tables start as zeros, and zero brightness is black.
 */
#include "diagram/SectorColors.h"

#include <algorithm>
#include <cmath>

#include "diagram/Utilmod.h"

namespace {

float saturationLevels[SectorColors::kLevels];
float brightnessLevels[SectorColors::kLevels];

// NaN and infinity become 0; std::clamp alone would let NaN through to QColor.
double unit(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

// Rings beyond the table share its last entry, and negative ones use that of the root.
int levelIndex(int level) { return std::clamp(level, 0, SectorColors::kLevels - 1); }

}  // namespace

void SectorColors::FillSaturationLevels(float min, float max) {
  // Slot 0 follows the root colour, so a change of palette needs both tables filled again.
  saturationLevels[0] = static_cast<float>(Utilmod::sharedUtil().cRootColor1().hsvSaturationF());
  for (int level = 1; level < kLevels; ++level) {
    // Ring 1 gets 13/13 of the range, which is max, and each further ring loses 1/13 of it.
    // Brightness runs the other way, starting at min on ring 1.
    saturationLevels[level] = min + (max - min) / 13.0f * static_cast<float>(14 - level);
  }
}

void SectorColors::FillBrightnessLevels(float min, float max) {
  brightnessLevels[0] = static_cast<float>(Utilmod::sharedUtil().cRootColor1().valueF());
  for (int level = 1; level < kLevels; ++level) {
    brightnessLevels[level] = min + (max - min) / 13.0f * static_cast<float>(level - 1);
  }
}

float SectorColors::saturationLevel(int level) { return saturationLevels[levelIndex(level)]; }
float SectorColors::brightnessLevel(int level) { return brightnessLevels[levelIndex(level)]; }

float SectorColors::hueForMidAngle(double m) {
  const float mid = static_cast<float>(m);
  if (!std::isfinite(mid)) return 0.0f;
  // Shifts the colour circle by 0.7 of a turn: 0.25 becomes 0.95 and 0.5 becomes 0.2. The hue
  // passes from 1 to 0 at 0.3, the same red, so no seam shows.
  float hue = mid < 0.3f ? mid + 0.7f : mid - 0.3f;
  // Needed for angles outside 0..1: 1.5 gives 1.2 and wraps to 0.2.
  if (hue < 0.0f || hue > 1.0f) hue -= std::floor(hue);
  return hue;
}

QColor SectorColors::hsb(double hue, double saturation, double brightness, double alpha) {
  return QColor::fromHsvF(static_cast<float>(unit(hue)), static_cast<float>(unit(saturation)),
                          static_cast<float>(unit(brightness)), static_cast<float>(unit(alpha)));
}

QColor SectorColors::computedColor(double midAngle, int level, double saturationFactor, float alpha) {
  return hsb(hueForMidAngle(midAngle), saturationLevel(level) * saturationFactor, brightnessLevel(level), alpha);
}

QColor SectorColors::fillColor(SectorColorFlag flag, double start, double span, int level, float alpha) {
  const Utilmod& palette = Utilmod::sharedUtil();
  QColor fill;
  switch (flag) {
    case SectorColorFlag::hidden:
    case SectorColorFlag::fileVault:
      fill = palette.cHiddenColor();
      break;
    case SectorColorFlag::collected:
      fill = palette.cCollectedColor();
      break;
    case SectorColorFlag::unscanned:
    case SectorColorFlag::occupiedSpace:
      fill = palette.cOccupiedColor();
      break;
    case SectorColorFlag::trash:
      fill = palette.cTrashColor();
      break;
    case SectorColorFlag::purgeable:
      fill = palette.cPurgeableColor();
      break;
    case SectorColorFlag::smallItems:
      // Small items differ from ordinary sectors by a tenth less saturation and nothing else.
      return computedColor(start + span / 2.0, level, 0.9, alpha);
    case SectorColorFlag::ordinary:
    // Free space gets the ordinary computed colour here, not one from the palette.
    case SectorColorFlag::freeSpace:
      return computedColor(start + span / 2.0, level, 1.0, alpha);
  }
  // Replaces the alpha of the palette colour instead of multiplying it, so a fading diagram fades
  // these sectors like the computed ones.
  fill.setAlphaF(static_cast<float>(unit(alpha)));
  return fill;
}

QColor SectorColors::occupiedSliceColor(double hueFraction, float alpha) {
  // Saturation and brightness come from fixed rings, so slices look alike on whichever ring they
  // lie and differ by hue alone.
  return hsb(hueForMidAngle(hueFraction), saturationLevel(3), brightnessLevel(13), alpha);
}

QPen SectorColors::outlinePen(const QColor& color, double width) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QColor SectorColors::lineColor(float alpha) {
  QColor line = Utilmod::sharedUtil().cLineColor();
  // The caller's alpha replaces that of the palette's line colour, as in fillColor.
  line.setAlphaF(static_cast<float>(unit(alpha)));
  return line;
}
