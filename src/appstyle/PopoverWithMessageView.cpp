/*
 * Accepts each key press so that none travels on to a parent widget, and closes the popover on
 * Escape if it still exists.
 */
#include "appstyle/PopoverWithMessageView.h"

#include <QKeyEvent>

void PopoverWithMessageView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->key() == Qt::Key_Escape && popover_) popover_->close();
}
