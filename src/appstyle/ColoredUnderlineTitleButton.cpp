/*
 * Draws a link-like title in a colour the subclass supplies; awakeFromNib and setTitle both fetch
 * that colour through classColor and apply it with setSelfColor.
 */
#include "appstyle/ColoredUnderlineTitleButton.h"

#include <QPainter>

// classColor is pure virtual and cannot be called from here, so the title stays black and without
// underline until awakeFromNib or setTitle runs.
ColoredUnderlineTitleButton::ColoredUnderlineTitleButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
}

void ColoredUnderlineTitleButton::awakeFromNib() { setSelfColor(classColor()); }

void ColoredUnderlineTitleButton::setTitle(const QString& title) {
  setText(title);
  setSelfColor(classColor());
}

void ColoredUnderlineTitleButton::setSelfColor(const QColor& color) {
  titleColor_ = color;
  underlined_ = true;
  updateGeometry();
  update();
}

QSize ColoredUnderlineTitleButton::sizeHint() const {
  return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(4, 2);
}

void ColoredUnderlineTitleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont titleFont = font();
  titleFont.setUnderline(underlined_);
  painter.setFont(titleFont);
  painter.setPen(titleColor_);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
