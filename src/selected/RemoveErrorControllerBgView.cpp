#include "selected/RemoveErrorControllerBgView.h"

#include "appstyle/VSLDrawer.h"

#include <QPainter>

RemoveErrorControllerBgView::RemoveErrorControllerBgView(QWidget* parent) : QWidget(parent) {
  // Only paints; clicks belong to the popover.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RemoveErrorControllerBgView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  VSLDrawer::drawPopupBackground(painter, PopupWindowBackgroundStyle::style_1, rect());
}
