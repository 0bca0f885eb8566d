#include "shell/TopBarBackgroundView.h"

#include "appstyle/FigmaColor.h"
#include "uikit/RoundedRectPath.h"

#include <QPainter>

QPainterPath TopBarBackgroundView::fillPath() const {
  // Half a pixel in from the right and the bottom of the design's
  // (bottom-up) rectangle, that is from the right and the top here.
  const QRectF outline(0, 0.5, width() - 0.5, height() - 0.5);
  return makeRoundedRectPath(outline, 0, kCornerRadius, 0, 0);
}

void TopBarBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (clipsToRoundedCorner_) painter.setClipPath(makeRoundedRectPath(rect(), 0, kCornerRadius, 0, 0));
  QColor fill = nsColor(FigmaColor::dark_4_32percents);
  fill.setAlphaF(0.64f);
  painter.fillPath(fillPath(), fill);
}
