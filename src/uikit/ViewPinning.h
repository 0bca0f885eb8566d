#pragma once

#include "uikit/LayoutAttribute.h"

#include <QList>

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

}  // namespace ViewPinning
