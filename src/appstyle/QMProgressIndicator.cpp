/*
 * Turns an image by letting an endless animation write angle_ and ask for a repaint at each step.
 * setAnimate is the one switch: it shows or hides the widget and starts or stops the animation,
 * and the event handler uses it to restart the turning after a change of parent.
 */
#include "appstyle/QMProgressIndicator.h"

#include <QEvent>
#include <QPainter>

#include "uikit/ResourceImages.h"

QMProgressIndicator::QMProgressIndicator(QWidget* parent) : QWidget(parent) {
  rotation_.setStartValue(0.0);
  rotation_.setEndValue(-360.0);
  rotation_.setDuration(kTurnDurationMs);
  rotation_.setLoopCount(-1);
  connect(&rotation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    angle_ = value.toDouble();
    update();
  });
  configureImageLayer();
}

void QMProgressIndicator::awakeFromNib() { configureImageLayer(); }

void QMProgressIndicator::configureImageLayer() { setAttribute(Qt::WA_TranslucentBackground); }

void QMProgressIndicator::setAnimate(bool on) {
  const bool changed = on != animate_;
  animate_ = on;
  // Visibility is set even when the state is unchanged: a new indicator already has animate_
  // false, and a first setAnimate(false) still has to hide it.
  setVisible(on);
  if (!changed) return;
  if (on) {
    rotation_.start();
  } else {
    rotation_.stop();
    angle_ = 0;
  }
}

bool QMProgressIndicator::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // A turning spinner moved to another window starts turning again there.
  if (event->type() == QEvent::ParentChange && animate_) {
    // Switching on alone would return early as no change, so the spinner is switched off first.
    setAnimate(false);
    setAnimate(true);
  }
  return handled;
}

void QMProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Rotation is about the origin, so the origin goes to the centre and back: in a 40 by 40 widget
  // the image turns about (20, 20) rather than the top left corner.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(-angle_);  // negative turn of the design = clockwise on screen
  painter.translate(-width() / 2.0, -height() / 2.0);
  ResourceImages::drawImageNamed(painter, imageName(), QRectF(rect()));
}
