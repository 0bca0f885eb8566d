/*
 * Strokes an ellipse along the widget's bounds with a left-to-right gradient, leaving the middle
 * unfilled.
 */
#include "accessview/GAMagnifiedRing.h"

#include "accessview/GAStyles.h"

#include <QLinearGradient>
#include <QPainter>

GAMagnifiedRing::GAMagnifiedRing(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GAMagnifiedRing::paintEvent(QPaintEvent*) {
  QLinearGradient gradient(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
  gradient.setColorAt(0, GAStyles::ringStartColor());
  gradient.setColorAt(1, GAStyles::ringEndColor());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QBrush(gradient), kLineWidth));
  painter.setBrush(Qt::NoBrush);
  // The stroke is centred on the edge, so 4 of its 8 units fall inside the bounds.
  painter.drawEllipse(QRectF(rect()));
}
