#include "appstyle/NSScrollViewNotScrollable.h"

#include <QWheelEvent>

void NSScrollViewNotScrollable::wheelEvent(QWheelEvent* event) {
  // Accepted, so that it does not travel on to an enclosing scroll area.
  event->accept();
}
