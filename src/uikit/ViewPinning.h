#pragma once

#include "uikit/LayoutAttribute.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class LayoutConstraint;
class QWidget;

// Adding views to containers and tying them with equality constraints
// (LayoutConstraint).
namespace ViewPinning {

// Makes `subview` a child of `container`, shown unless it was hidden on purpose.
void addSubview(QWidget& container, QWidget& subview);

// Makes and activates one constraint per attribute: `view`'s attribute equals
// the same attribute of `other`. Neither view's mask translation changes.
QList<LayoutConstraint*> activatePinConstraints(QWidget& view, const LayoutAttributes& attributes, QWidget& other);

// Adds `subview` to `container`, stops translating its mask, and ties its
// leading edge, top, width and height to the container's.
void addSubviewFillingContainer(QWidget& container, QWidget& subview);

// Puts `subview` into `container` at the container's bounds, stops
// translating its mask, and ties the height, width, left and top among
// `attributes` (in that order) to the container's; other attributes are
// ignored.
QList<LayoutConstraint*> addSubviewPinningEdges(QWidget& container, QWidget& subview,
                                                const LayoutAttributes& attributes);

// Puts `view` into `container` below its other subviews, stops translating
// both masks, and ties the view's width, height, leading edge and top to
// the container's: how a window installs the background view it was given.
void installBehindSubviews(QWidget& container, QWidget& view);

// Makes `view` the one installed in `slot`: the same view again changes
// nothing; an old one is taken out and destroyed later; a new one goes into
// `container` (if any) as installBehindSubviews puts it.
template <typename View>
void replaceInstalledView(QPointer<View>& slot, View* view, QWidget* container) {
  if (slot == view) return;
  if (QWidget* old = slot.data()) {
    old->setParent(nullptr);
    old->deleteLater();
  }
  slot = view;
  if (view && container) installBehindSubviews(*container, *view);
}

}  // namespace ViewPinning
