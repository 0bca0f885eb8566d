#include "appstyle/ArrowAnimationView.h"

ArrowAnimationView::ArrowAnimationView(QWidget* parent) : QWidget(parent) {}

ArrowAnimationView::~ArrowAnimationView() = default;

void ArrowAnimationView::setAnimated(bool animated) {
  animated_ = animated;
  if (animated) {
    startArrowAnimation();
  } else {
    showStaticArrows();
  }
}

void ArrowAnimationView::showStaticArrows() {}

void ArrowAnimationView::startArrowAnimation() {}
