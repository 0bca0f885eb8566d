#pragma once

#include "uikit/LayoutAttribute.h"

class QColor;
class QPainter;
class QWidget;

// Pointer tests, border drawing and the autoresizing shortcuts every view has.
namespace IsMouseOver {

// Whether the pointer lies in `view`'s bounds; false when the view is in no
// window.
bool isMouseOverViewBounds(const QWidget& view);
// The same, and, when the view lies in a scroll area, the pointer lies in the
// scroll area's bounds too: a part scrolled out of sight does not count.
bool isMouseOverVisibleBounds(const QWidget& view);
// The same as isMouseOverVisibleBounds.
bool isMouseOverView(const QWidget& view);

// Strokes a border of `width` in `color` inside `view`'s bounds, with rounded
// corners of `radius` when it is above 0. Call while painting the view.
void drawBorderWithWidth(QPainter& painter, const QWidget& view, double width, const QColor& color,
                         double radius = 0);

// Puts `view` into `container` at the container's bounds and pins its left,
// top, width and height to the container's.
void addToContainer(QWidget& view, QWidget& container);
// The same, pinning only the height, width, left and top among `attributes`.
void addToContainer(QWidget& view, QWidget& container, const LayoutAttributes& attributes);

// Sets or clears one bit of `view`'s autoresizing mask (AutoresizingMask.h).
void setAutoresizingBit(QWidget& view, int bit, bool value);
// Each makes one margin or size rigid (true) or flexible (false).
void fixLeftEdge(QWidget& view, bool fixed);
void fixRightEdge(QWidget& view, bool fixed);
void fixTopEdge(QWidget& view, bool fixed);
void fixBottomEdge(QWidget& view, bool fixed);
void fixWidth(QWidget& view, bool fixed);
void fixHeight(QWidget& view, bool fixed);
// Rigid margins, flexible size: the view stretches with its container.
void applyAllMasks(QWidget& view);
// Flexible margins, rigid size: the view keeps its size and floats.
void removeAllMasks(QWidget& view);

}  // namespace IsMouseOver
