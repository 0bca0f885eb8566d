/*
 * Replaces the style's painting of a scroll bar with a single rounded knob, while the style still
 * decides where the slider lies. paintEvent asks currentKnobRect, which takes the slider rectangle
 * from the style and passes it to knobRect for the thin shape. Scrolling and mouse handling stay
 * with QScrollBar.
 */
#include "appstyle/CustomScroller.h"

#include "appstyle/FigmaColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionSlider>

CustomScroller::CustomScroller(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  // The small control size: the bar never grows beyond the knob.
  const int thickness = static_cast<int>(kKnobThickness);
  if (orientation == Qt::Vertical) {
    setFixedWidth(thickness);
  } else {
    setFixedHeight(thickness);
  }
}

QRectF CustomScroller::knobRect(const QRectF& slider) {
  const double half = kKnobThickness / 2;
  if (slider.width() < slider.height()) {
    return QRectF((slider.x() + slider.width()) / 2 - half, slider.y(), kKnobThickness, slider.height());
  }
  return QRectF(slider.x(), (slider.y() + slider.height()) / 2 - half, slider.width(), kKnobThickness);
}

QRectF CustomScroller::currentKnobRect() const {
  QStyleOptionSlider option;
  // Copies the bar's range, value and orientation into the option; without them the style could
  // not place the slider.
  initStyleOption(&option);
  const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  return knobRect(QRectF(slider));
}

QSize CustomScroller::sizeHint() const {
  // Only the size across the bar is replaced; the length stays the one QScrollBar suggests.
  const QSize hint = QScrollBar::sizeHint();
  const int thickness = static_cast<int>(kKnobThickness);
  return orientation() == Qt::Vertical ? QSize(thickness, hint.height()) : QSize(hint.width(), thickness);
}

void CustomScroller::paintEvent(QPaintEvent*) {
  // No track: only the knob, and nothing when there is nothing to scroll.
  if (maximum() <= minimum()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half the thickness, 3, makes the knob's ends full half circles.
  const double radius = kKnobThickness / 2;
  QPainterPath knob;
  knob.addRoundedRect(currentKnobRect(), radius, radius);
  painter.fillPath(knob, nsColor(FigmaColor::other_scroll));
}
