/*
 * Runs a drawing block between a save and a restore of the painter, with font smoothing off in
 * between.
 */
#include "uikit/ZVCocoaPackageDrawing.h"

#include "uikit/QXFont.h"

#include <QPainter>

namespace ZVCocoaPackage {

bool drawWithDisabledFontSmoothing(QPainter& painter, const std::function<void()>& block) {
  if (!painter.isActive()) return false;
  painter.save();
  QXFont::prepareCurrentContextForTextDraw(painter);
  block();
  painter.restore();
  return true;
}

}  // namespace ZVCocoaPackage
