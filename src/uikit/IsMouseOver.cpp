/*
 * Helpers for widgets: pointer tests, border drawing and control of the autoresizing mask. The
 * pointer tests build on one another, from plain bounds to bounds within a scroll area. The mask
 * helpers all go through setAutoresizingBit, where a set bit means a flexible margin or size, so
 * each fix function passes the opposite of its flag. Geometry, pinning and mask storage are left
 * to other uikit modules.
 */
#include "uikit/IsMouseOver.h"

#include "uikit/AutoresizingMask.h"
#include "uikit/BorderGeometry.h"
#include "uikit/ViewPinning.h"
#include "uikit/ViewWindow.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace IsMouseOver {

bool isMouseOverViewBounds(const QWidget& view) {
  if (!ViewWindow::window(view)) return false;
  // The cursor position is global, while rect() starts at (0, 0) in the view's own coordinates, so
  // the point is mapped first.
  return view.rect().contains(view.mapFromGlobal(QCursor::pos()));
}

bool isMouseOverVisibleBounds(const QWidget& view) {
  if (!isMouseOverViewBounds(view)) return false;
  const QAbstractScrollArea* scrollView = ViewWindow::enclosingScrollView(view);
  // Without a scroll area the first test is enough. With one, a row scrolled above the area may
  // still hold the pointer in its own bounds, and this second test rejects it.
  return !scrollView || isMouseOverViewBounds(*scrollView);
}

bool isMouseOverView(const QWidget& view) {
  return isMouseOverVisibleBounds(view);
}

void drawBorderWithWidth(QPainter& painter, const QWidget& view, double width, const QColor& color, double radius) {
  const QPainterPath path = BorderGeometry::roundedPath(BorderGeometry::strokeRect(view.size(), width), radius);
  // The saved state keeps the antialiasing hint from leaking into the caller's later painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(path, BorderGeometry::strokePen(color, width));
  painter.restore();
}

void addToContainer(QWidget& view, QWidget& container) {
  addToContainer(view, container,
                 {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width, LayoutAttribute::height});
}

void addToContainer(QWidget& view, QWidget& container, const LayoutAttributes& attributes) {
  ViewPinning::addSubviewPinningEdges(container, view, attributes);
}

void setAutoresizingBit(QWidget& view, int bit, bool value) {
  // The mask is read, changed and written back so that the other bits survive: with mask 5,
  // setting bit 2 gives 7, and clearing bit 1 from that gives 6.
  const int mask = AutoresizingMask::mask(view);
  AutoresizingMask::setMask(view, value ? (mask | bit) : (mask & ~bit));
}

void fixLeftEdge(QWidget& view, bool fixed) {
  setAutoresizingBit(view, AutoresizingMask::minXMargin, !fixed);
}

void fixRightEdge(QWidget& view, bool fixed) {
  setAutoresizingBit(view, AutoresizingMask::maxXMargin, !fixed);
}

void fixTopEdge(QWidget& view, bool fixed) {
  // The mask counts y upwards, unlike Qt, so the top margin is the maxY one and the bottom margin
  // the minY one.
  setAutoresizingBit(view, AutoresizingMask::maxYMargin, !fixed);
}

void fixBottomEdge(QWidget& view, bool fixed) {
  setAutoresizingBit(view, AutoresizingMask::minYMargin, !fixed);
}

void fixWidth(QWidget& view, bool fixed) {
  setAutoresizingBit(view, AutoresizingMask::widthSizable, !fixed);
}

void fixHeight(QWidget& view, bool fixed) {
  setAutoresizingBit(view, AutoresizingMask::heightSizable, !fixed);
}

void applyAllMasks(QWidget& view) {
  // The four margin functions share one signature, so they can be run from a list; the sizes need
  // the opposite flag and are set apart.
  for (auto fix : {fixLeftEdge, fixRightEdge, fixTopEdge, fixBottomEdge}) fix(view, true);
  fixWidth(view, false);
  fixHeight(view, false);
}

void removeAllMasks(QWidget& view) {
  for (auto fix : {fixLeftEdge, fixRightEdge, fixTopEdge, fixBottomEdge}) fix(view, false);
  fixWidth(view, true);
  fixHeight(view, true);
}

}  // namespace IsMouseOver
