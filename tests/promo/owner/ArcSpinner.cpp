/*
 * Draws a turning arc from an endless animation of an angle: each new value schedules a repaint,
 * and paintEvent reads the current angle back from the animation.
 */
#include "ArcSpinner.h"

#include <QPainter>
#include <QVariantAnimation>

ArcSpinner::ArcSpinner(QColor color, QWidget* parent)
    : ZVCustomSpinner(parent), color_(color), turn_(new QVariantAnimation(this)) {
  turn_->setStartValue(0.0);
  turn_->setEndValue(360.0);
  turn_->setDuration(1000);
  turn_->setLoopCount(-1);
  connect(turn_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ArcSpinner::startAnimation() {
  ++starts_;
  show();
  turn_->start();
}

void ArcSpinner::stopAnimation() {
  ++stops_;
  turn_->stop();
  hide();
}

bool ArcSpinner::isTurning() const { return turn_->state() == QAbstractAnimation::Running; }

void ArcSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = 2.0;
  // The pen is centred on the ring's line, so the inset keeps the stroke from being clipped.
  const QRectF ring = QRectF(rect()).adjusted(width, width, -width, -width);
  // Negated below to turn clockwise: at 90 degrees the arc starts at -1440.
  const double degrees = turn_->currentValue().toDouble();
  painter.setPen(QPen(color_, width, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in sixteenths of a degree, counter-clockwise.
  painter.drawArc(ring, int(-degrees * 16), 270 * 16);
}
