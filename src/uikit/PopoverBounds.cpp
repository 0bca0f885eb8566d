/*
 * Finds the global area open to a popover and the popover's top left corner within it.
 */
#include "uikit/PopoverBounds.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect PopoverBounds::of(const QWidget& anchorView) {
  const QWidget* window = anchorView.window();
  const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
  const QScreen* screen = window->screen();
  if (!screen) return frame;
  const QRect onScreen = frame.intersected(screen->availableGeometry());
  // A window wholly outside the available area keeps its full frame instead of giving empty
  // bounds.
  return onScreen.isEmpty() ? frame : onScreen;
}

QPoint PopoverBounds::origin(const QRect& anchor, const QSize& size, const QRect& bounds, int gap) {
  const int centred = anchor.x() + anchor.width() / 2 - size.width() / 2;
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires: bounds from 0 to 99 and a width of 120 give 0, not -20.
  const int x = std::clamp(centred, bounds.left(), std::max(bounds.left(), bounds.right() + 1 - size.width()));
  const int above = anchor.top() - gap - size.height();
  const int below = anchor.bottom() + 1 + gap;
  const int roomAbove = anchor.top() - gap - bounds.top();
  const int roomBelow = bounds.bottom() + 1 - below;
  if (roomAbove >= size.height()) return QPoint(x, above);
  if (roomBelow >= size.height() || roomBelow > roomAbove) return QPoint(x, below);
  return QPoint(x, above);
}
