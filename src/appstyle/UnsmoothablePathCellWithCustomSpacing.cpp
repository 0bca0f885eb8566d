/*
 * Runs the base cell's drawing as a callback with font smoothing switched off, so the inherited
 * layout and drawing are reused unchanged.
 */
#include "appstyle/UnsmoothablePathCellWithCustomSpacing.h"

#include "uikit/ZVCocoaPackageDrawing.h"

void UnsmoothablePathCellWithCustomSpacing::drawInterior(QPainter& painter, const QRectF& frame,
                                                         const QWidget* view) const {
  ZVCocoaPackage::drawWithDisabledFontSmoothing(painter,
                                                [&] { PathCellWithCustomSpacing::drawInterior(painter, frame, view); });
}
