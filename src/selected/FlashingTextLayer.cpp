/*
 * Draws one styled line with the opacity and frame the layer presents at a given time, and draws
 * nothing for empty text or an opacity of zero or less.
 */
#include "selected/FlashingTextLayer.h"

#include "appstyle/StyledLineLabel.h"
#include "uikit/QXFont.h"
#include "uikit/ZVCocoaPackageDrawing.h"

#include <QPainter>

FlashingTextLayer::FlashingTextLayer() : AnimationLayer(QStringLiteral("FlashingTextLayer")) {}

void FlashingTextLayer::drawInContext(QPainter& painter, double time) const {
  const double opacity = presentedValue(QStringLiteral("opacity"), time);
  if (string_.text.isEmpty() || opacity <= 0) return;
  const AttributedString unsmoothed = QXFont::withoutFontSmoothing(string_);
  ZVCocoaPackage::drawWithDisabledFontSmoothing(painter, [&] {
    // Multiplied, so a painter already at 0.5 draws a half-faded layer at 0.25.
    painter.setOpacity(painter.opacity() * opacity);
    StyledLineLabel::drawLine(painter, unsmoothed, painter.font(), presentedFrame(time));
  });
}
