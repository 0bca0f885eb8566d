/*
 * Builds the one shared Utilmod on first use, filling its palette and loading its two images from
 * the application's Qt resources.
 */
#include "diagram/Utilmod.h"

namespace {

// Hue in degrees; saturation and brightness as fractions; opaque.
QColor hsb(double hueDegrees, double saturation, double brightness) {
  // Qt takes the hue as a fraction of the full circle, so 180 degrees becomes 0.5.
  return QColor::fromHsvF(static_cast<float>(hueDegrees / 360.0), static_cast<float>(saturation),
                          static_cast<float>(brightness), 1.0f);
}

}  // namespace

Utilmod& Utilmod::sharedUtil() {
  static Utilmod instance;
  return instance;
}

Utilmod::Utilmod()
    : mimgCiGlow_(QStringLiteral(":/images/pulse.png")), pathArowImg_(QStringLiteral(":/images/path_arrow.png")) {
  // Colors have no defaults in the class, so a new one must be set here or it stays an invalid
  // QColor.
  cTrashColor_ = hsb(353, 0.22, 1.0);
  cTrashColor2_ = hsb(353, 0.42, 1.0);
  cCollectedColor_ = hsb(150, 0.30, 0.98);
  cCollectedColor2_ = hsb(150, 0.50, 0.98);
  cOccupiedColor_ = hsb(196, 0.66, 1.0);
  cHiddenColor_ = hsb(210, 0.22, 1.0);
  cHiddenColor2_ = hsb(210, 0.42, 1.0);
  cRootColor1_ = hsb(228, 0.46, 0.53);
  cRootColor2_ = hsb(224, 0.42, 0.32);
  cFreeColor1_ = hsb(224, 0.40, 0.32);
  cFreeColor2_ = hsb(226, 0.41, 0.27);
  cLineFreeColor_ = hsb(223, 0.42, 0.75);
  cRootLineColor1_ = hsb(228, 0.41, 0.95);
  cRootLineColor2_ = hsb(225, 0.38, 0.67);
  // Given as red, green and blue out of 255, unlike the other colors.
  cLineColor_ = QColor::fromRgbF(130.0f / 255.0f, 135.0f / 255.0f, 140.0f / 255.0f, 1.0f);
  cPurgeableColor_ = hsb(231, 0.33, 0.82);
}
