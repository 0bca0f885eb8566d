#include "appstyle/ScrollViewWithBorder.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

ScrollViewWithBorder::ScrollViewWithBorder(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // The viewport leaves the one-pixel border free.
  setViewportMargins(1, 1, 1, 1);
}

// The scroll area's own painting (not the viewport's) ends with the border.
bool ScrollViewWithBorder::event(QEvent* event) {
  const bool handled = QScrollArea::event(event);
  if (event->type() == QEvent::Paint) {
    QPainter painter(this);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(QRectF(rect()).adjusted(-1, -1, 1, 1));
    ring.addRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.setClipPath(ring);
    painter.fillRect(QRectF(rect()).adjusted(-1, -1, 1, 1), borderColor());
  }
  return handled;
}
