/*
 * Paints an optional colour over the whole widget; setBackgroundColor only stores it, so the
 * caller must call update() to repaint.
 */
#include "promo/PopoverBackgroundView.h"

#include <QPainter>

PopoverBackgroundView::PopoverBackgroundView(QWidget* parent) : QWidget(parent) {
  // Mouse events pass through as if the fill were absent.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopoverBackgroundView::setBackgroundColor(std::optional<QColor> color) {
  backgroundColor_ = std::move(color);
}

void PopoverBackgroundView::paintEvent(QPaintEvent*) {
  if (!backgroundColor_) return;
  QPainter painter(this);
  painter.fillRect(rect(), *backgroundColor_);
}
