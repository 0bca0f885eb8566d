#include "shell/BottomBarBackgroundView.h"

#include "appstyle/FigmaColor.h"
#include "uikit/RoundedRectPath.h"

#include <QPainter>

QPainterPath BottomBarBackgroundView::fillPath() const {
  // The design's rectangle starts half a pixel above the bottom edge; here
  // it ends half a pixel above it.
  const QRectF outline(0, 0, width() - 0.5, height() - 0.5);
  return makeRoundedRectPath(outline, 0, 0, kCornerRadius, 0);
}

void BottomBarBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = fillPath();
  QColor under = nsColor(FigmaColor::other_4_bg_50percents);
  under.setAlphaF(0.5f);
  painter.fillPath(path, under);
  painter.fillPath(path, nsColor(FigmaColor::dark_3_24percents));
}
