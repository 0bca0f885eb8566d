#include "shell/DiagramBackgroundView.h"

#include <QPainter>

void DiagramBackgroundView::setImage(const QIcon& image) {
  image_ = image;
  update();
}

void DiagramBackgroundView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  image_.paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}
