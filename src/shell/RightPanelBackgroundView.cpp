/*
 * Fills a rounded shape, worked out from the view's current size at each paint.
 */
#include "shell/RightPanelBackgroundView.h"

#include "appstyle/FigmaColor.h"
#include "uikit/RoundedRectPath.h"

#include <QPainter>

void RightPanelBackgroundView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

QPainterPath RightPanelBackgroundView::fillPath() const {
  // Ends half a pixel short on the right: 199.5 for a width of 200.
  const QRectF outline(0, 0, width() - 0.5, height());
  return makeRoundedRectPath(outline, cornerRadius_, cornerRadius_, cornerRadius_, cornerRadius_);
}

void RightPanelBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = nsColor(FigmaColor::other_4_bg_50percents);
  // Replaces the alpha the colour came with.
  fill.setAlphaF(0.5f);
  painter.fillPath(fillPath(), fill);
}
