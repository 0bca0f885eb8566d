/*
 * Ends pointer, wheel, key, tablet and context menu events at this view by accepting them; other
 * events take QWidget's normal path.
 */
#include "uikit/NotEventTransparentView.h"

#include <QEvent>

bool NotEventTransparentView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::ContextMenu:
      // QWidget::event() is bypassed, so handlers such as mousePressEvent() do not run for these.
      event->accept();
      return true;
    default:
      return QWidget::event(event);
  }
}
