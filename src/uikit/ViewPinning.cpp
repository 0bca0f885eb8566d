/*
 * Reparents views and builds equality constraints between a view and its container, one for each
 * attribute. The functions that add a view also switch off its mask translation, and they return
 * or activate what the shared helper makes.
 */
#include "uikit/ViewPinning.h"

#include "uikit/LayoutConstraint.h"

#include <QWidget>

namespace ViewPinning {
namespace {

QList<LayoutConstraint*> equalities(QWidget& view, const QList<LayoutAttribute>& attributes, QWidget& other) {
  QList<LayoutConstraint*> constraints;
  for (LayoutAttribute attribute : attributes) {
    constraints.append(new LayoutConstraint(&view, attribute, &other, attribute));
  }
  return constraints;
}

}  // namespace

void addSubview(QWidget& container, QWidget& subview) {
  // Read before setParent, which hides the widget itself and would blur whether the caller had
  // hidden it.
  const bool explicitlyHidden =
      subview.testAttribute(Qt::WA_WState_ExplicitShowHide) && subview.testAttribute(Qt::WA_WState_Hidden);
  subview.setParent(&container);
  if (!explicitlyHidden) subview.show();
}

QList<LayoutConstraint*> activatePinConstraints(QWidget& view, const LayoutAttributes& attributes, QWidget& other) {
  const QList<LayoutConstraint*> constraints =
      equalities(view, QList<LayoutAttribute>(attributes.begin(), attributes.end()), other);
  LayoutConstraint::activate(constraints);
  return constraints;
}

void addSubviewFillingContainer(QWidget& container, QWidget& subview) {
  addSubview(container, subview);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(subview, false);
  // The container is the first item here and the subview the second, the reverse of the other
  // functions.
  LayoutConstraint::activate(equalities(
      container, {LayoutAttribute::leading, LayoutAttribute::top, LayoutAttribute::width, LayoutAttribute::height},
      subview));
}

QList<LayoutConstraint*> addSubviewPinningEdges(QWidget& container, QWidget& subview,
                                                const LayoutAttributes& attributes) {
  subview.setGeometry(container.rect());
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(subview, false);
  addSubview(container, subview);
  QList<LayoutAttribute> pinned;
  // Walking this fixed list sets the order and filters the request: leading, top and width yield
  // width, then top.
  for (LayoutAttribute attribute :
       {LayoutAttribute::height, LayoutAttribute::width, LayoutAttribute::left, LayoutAttribute::top}) {
    if (attributes.contains(attribute)) pinned.append(attribute);
  }
  const QList<LayoutConstraint*> constraints = equalities(subview, pinned, container);
  LayoutConstraint::activate(constraints);
  return constraints;
}

void installBehindSubviews(QWidget& container, QWidget& view) {
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(view, false);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(container, false);
  view.setParent(&container);
  // Lowering works among siblings, so it has to come after setParent.
  view.lower();
  // Reparenting hides the view; unlike addSubview, this shows it even if it was hidden on purpose.
  view.show();
  activatePinConstraints(
      view, {LayoutAttribute::width, LayoutAttribute::height, LayoutAttribute::leading, LayoutAttribute::top},
      container);
}

}  // namespace ViewPinning
