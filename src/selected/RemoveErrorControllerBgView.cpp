#include "selected/RemoveErrorControllerBgView.h"

#include "appstyle/VSLDrawer.h"

#include <QEvent>
#include <QPainter>

RemoveErrorControllerBgView::RemoveErrorControllerBgView(QWidget* parent) : QWidget(parent) {
  // Only paints; clicks belong to the popover.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (parent) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
}

bool RemoveErrorControllerBgView::eventFilter(QObject* watched, QEvent* event) {
  // A window that is sized while hidden gets one resize when it shows, with
  // no earlier size to scale from; following its bounds covers that too.
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    setGeometry(parentWidget()->rect());
  }
  return QWidget::eventFilter(watched, event);
}

void RemoveErrorControllerBgView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  VSLDrawer::drawPopupBackground(painter, PopupWindowBackgroundStyle::style_1, rect());
}
