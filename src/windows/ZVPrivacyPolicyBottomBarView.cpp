/*
 * Paints the bar itself instead of leaving it to ColoredView; without a background colour it draws
 * nothing.
 */
#include "windows/ZVPrivacyPolicyBottomBarView.h"

#include "uikit/RoundedRectPath.h"

#include <QPainter>

void ZVPrivacyPolicyBottomBarView::setAlphaValue(double alpha) {
  alphaValue_ = alpha;
  update();
}

void ZVPrivacyPolicyBottomBarView::paintEvent(QPaintEvent*) {
  if (!backgroundColor()) return;
  const double radius = cornerRadius();
  QPainterPath path = makeRoundedRectPath(QRectF(rect()), 0, 0, radius, radius);
  path.closeSubpath();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The opacity covers this fill only; child widgets paint separately and keep their full
  // strength.
  painter.setOpacity(alphaValue_);
  painter.fillPath(path, *backgroundColor());
}
