/*
 * Paints the plate with a gradient worked out from the current size at each paint, so a resize
 * leaves nothing stored to update.
 */
#include "shell/SelectedSegmentView.h"

#include "appstyle/FigmaColor.h"

#include <QPainter>
#include <QPainterPath>

SelectedSegmentView::SelectedSegmentView(QWidget* parent) : QWidget(parent) {
  // Mouse events are delivered as if the plate were not there, so it cannot take a press meant for
  // a button.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLinearGradient SelectedSegmentView::gradient(const QRectF& bounds) {
  QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
  gradient.setColorAt(0, nsColor(FigmaColor::other_bg1_gradientcomponent0));
  gradient.setColorAt(1, nsColor(FigmaColor::other_bg1_gradientcomponent1));
  return gradient;
}

void SelectedSegmentView::paintEvent(QPaintEvent*) {
  if (height() <= 0) return;
  const QRectF bounds = rect();
  QPainterPath plate;
  plate.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(plate, gradient(bounds));
}
