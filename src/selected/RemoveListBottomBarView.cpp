#include "selected/RemoveListBottomBarView.h"

#include <QPainter>

#include "appstyle/FigmaColor.h"

void RemoveListBottomBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Copy, not blend: the bar's colour is the same over any background.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), nsColor(FigmaColor::dark_3_24percents));
}
