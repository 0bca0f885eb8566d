#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a popover may stand: within the window of the view it points at,
// and on that window's screen. A popover opens on one side of its anchor
// and flips to the other when its window has no room there; sideways it
// shifts to stay inside.
class PopoverBounds {
 public:
  // The global rectangle of `anchorView`'s window that is on its screen.
  static QRect of(const QWidget& anchorView);

  // Where a popover of `size` goes for `anchor` (both global) within
  // `bounds`: centred above the anchor, `gap` away from it, or below it when
  // there is no room above but room below; when neither side has room, the
  // side with more. Sideways it stays inside the bounds, at their left edge
  // when it is wider than they are.
  static QPoint origin(const QRect& anchor, const QSize& size, const QRect& bounds, int gap);
  // Whether `origin` put the popover below its anchor.
  static bool isBelow(const QRect& anchor, QPoint origin) { return origin.y() > anchor.top(); }
};
