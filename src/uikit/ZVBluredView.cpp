#include "uikit/ZVBluredView.h"

#include "uikit/BackdropGrabber.h"
#include "uikit/GaussianBlur.h"

#include <QPainter>

ZVBluredView::ZVBluredView(QWidget* parent)
    : QWidget(parent), color_(QColor::fromRgbF(117 / 255.0f, 138 / 255.0f, 190 / 255.0f, 0.17f)) {
  setUpBlurLayer();
}

// Qt repaints the view whenever what lies behind it changes, so the backdrop
// is grabbed afresh at every painting; only the blur needs setting up.
void ZVBluredView::setUpBlurLayer() {
  applyBlurFilter();
}

void ZVBluredView::applyBlurFilter() {
  blurFilterRadius_ = blurRadius_;
  update();
}

void ZVBluredView::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ZVBluredView::setBlurRadius(double radius) {
  blurRadius_ = radius;
  applyBlurFilter();
}

void ZVBluredView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QImage backdrop = BackdropGrabber::grab(*this);
  if (blurFilterRadius_) backdrop = GaussianBlur::blurred(backdrop, *blurFilterRadius_);
  painter.drawImage(QRectF(rect()), backdrop);
  painter.fillRect(rect(), color_);
}
