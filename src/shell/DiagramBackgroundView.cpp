/*
 * Draws an icon over the whole widget; the setters store their value and schedule the repaint that
 * reads it.
 */
#include "shell/DiagramBackgroundView.h"

#include <QPainter>
#include <algorithm>

void DiagramBackgroundView::setImage(const QIcon& image) {
  image_ = image;
  update();
}

void DiagramBackgroundView::setImageOpacity(double opacity) {
  // 1.5 is stored as 1.0.
  imageOpacity_ = std::clamp(opacity, 0.0, 1.0);
  update();
}

void DiagramBackgroundView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.setOpacity(imageOpacity_);
  image_.paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}
