#include "uikit/NotScrollableTableView.h"

#include <QWheelEvent>

void NotScrollableTableView::wheelEvent(QWheelEvent* event) {
  // Accepted, so that it does not travel on to the enclosing scroll area.
  event->accept();
}
