#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// How a view follows its parent's size changes: each bit makes one part
// flexible, and a change of the parent's width or height is shared among the
// flexible parts of that axis in proportion to their present lengths (equally
// when they are all zero); rigid parts keep their lengths. The bits keep the
// design's numbers, whose y axis points up: the "min Y" margin is the bottom
// margin and the "max Y" margin the top one.
//
// A mask is honoured for a widget that has a parent, is not managed by the
// parent's Qt layout and translates its mask into constraints (see
// LayoutConstraint); a new mask takes effect from the parent's next resize.
namespace AutoresizingMask {

enum Bit {
  notSizable = 0,
  minXMargin = 1,  // left margin
  widthSizable = 2,
  maxXMargin = 4,  // right margin
  minYMargin = 8,  // bottom margin
  heightSizable = 16,
  maxYMargin = 32,  // top margin
};

int mask(const QWidget& view);
void setMask(QWidget& view, int mask);

// `frame` (in the parent's Qt coordinates) after the parent went from
// `oldSize` to `newSize`.
QRect resized(const QRect& frame, int mask, const QSize& oldSize, const QSize& newSize);

}  // namespace AutoresizingMask
