/*
 * Paints a list row in plain fills and asks for a repaint whenever the selection is set.
 */
#include "windows/SkipListPathRowView.h"

#include <QPainter>

SkipListPathRowView::SkipListPathRowView(QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(identifier));
}

void SkipListPathRowView::setSelected(bool selected) {
  selected_ = selected;
  update();
}

void SkipListPathRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int lineY = height() - 1;
  painter.fillRect(QRect(0, lineY, width(), 1), QColor(246, 246, 246));
  painter.fillRect(QRect(0, 0, width(), lineY), Qt::white);
  // Drawn last so that it also covers the bottom line.
  if (selected_) painter.fillRect(rect(), QColor(231, 243, 255));
}
