/*
 * Decides from the option bits and the owner's state whether a pointer event counts.
 */
#include "uikit/TrackingArea.h"

#include "uikit/ViewWindow.h"

#include <QWidget>

// The activeInKeyWindow bit is not tested: without activeAlways, the key window rule applies.
bool TrackingArea::isActive(const QWidget& owner) const {
  return (options_ & activeAlways) || ViewWindow::isInKeyWindow(owner);
}

bool TrackingArea::deliversEnter(const QWidget& owner) const {
  return (options_ & mouseEnteredAndExited) && isActive(owner);
}

bool TrackingArea::deliversExit(const QWidget& owner) const {
  // Tests visibility instead of isActive, so a hover can end after the window lost key.
  return (options_ & mouseEnteredAndExited) && owner.isVisible();
}

bool TrackingArea::deliversMove(const QWidget& owner) const {
  return (options_ & mouseMoved) && isActive(owner);
}

void TrackingArea::addTo(QWidget& owner) const {
  owner.setMouseTracking(options_ & mouseMoved);
}

void TrackingArea::removeFrom(QWidget& owner) {
  owner.setMouseTracking(false);
}
