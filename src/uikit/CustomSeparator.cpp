/*
 * Paints through the owner's drawing body or, while none is set, through ColoredView; setting an
 * empty body brings the ColoredView drawing back.
 */
#include "uikit/CustomSeparator.h"

#include <QPaintEvent>
#include <QPainter>

void CustomSeparator::setCustomDrawBody(DrawBody body) {
  customDrawBody_ = std::move(body);
  update();
}

void CustomSeparator::paintEvent(QPaintEvent* event) {
  if (!customDrawBody_) {
    ColoredView::paintEvent(event);
    return;
  }
  QPainter painter(this);
  customDrawBody_(painter, event->rect());
}
