/*
 * Paints by calling the supplied handler with the widget's full bounds and smooth image scaling.
 */
#include "windows/SignedIconsToolBarIconView.h"

#include <QPainter>

SignedIconsToolBarIconView::SignedIconsToolBarIconView(QWidget* parent) : QWidget(parent) {
  // Mouse events pass through to the widget beneath, so the icon takes no clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SignedIconsToolBarIconView::setDrawingHandler(DrawingHandler handler) {
  handler_ = std::move(handler);
  update();
}

void SignedIconsToolBarIconView::paintEvent(QPaintEvent*) {
  if (!handler_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  handler_(painter, QRectF(rect()));
}
