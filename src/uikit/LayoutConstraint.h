#pragma once

#include "uikit/LayoutAttribute.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// One linear relation between two views' geometry:
//   firstItem.firstAttribute == secondItem.secondAttribute × multiplier + constant
// (without a second item: firstItem.firstAttribute == constant).
//
// Qt lays widgets out with layouts, which cannot express such relations, so
// active constraints are kept by a small solver of our own: one view of each
// constraint follows the other. That view is the first item, unless the
// second item is a child of the first (then the child follows its parent).
// Whenever the followed view moves or resizes, or a constraint changes, the
// follower's geometry is worked out again from all its active constraints:
// widths and heights first, then the edges (both edges of an axis set the
// size too) or the centre. A follower without a width or height constraint
// whose autoresizing mask is not translated into constraints takes its size
// hint as its size, as a view takes its intrinsic content size. Widgets that
// a Qt layout manages should not be given constraints.
class LayoutConstraint : public QObject {
  Q_OBJECT

 public:
  LayoutConstraint(QWidget* firstItem, LayoutAttribute firstAttribute, QWidget* secondItem,
                   LayoutAttribute secondAttribute, double multiplier = 1.0, double constant = 0.0);
  ~LayoutConstraint() override;

  QWidget* firstItem() const { return firstItem_; }
  LayoutAttribute firstAttribute() const { return firstAttribute_; }
  QWidget* secondItem() const { return secondItem_; }
  LayoutAttribute secondAttribute() const { return secondAttribute_; }
  double multiplier() const { return multiplier_; }

  double constant() const { return constant_; }
  void setConstant(double constant);
  // The same for a constraint a layout may lack: none, nothing to set.
  static void setConstantOf(LayoutConstraint* constraint, double constant) {
    if (constraint) constraint->setConstant(constant);
  }

  bool isActive() const { return active_; }
  void setActive(bool active);
  static void activate(const QList<LayoutConstraint*>& constraints);
  static void deactivate(const QList<LayoutConstraint*>& constraints);

  // Sets the constant only when the new value differs from it by more than
  // one pixel, so that tiny changes cause no layout pass.
  void setMinimalMutationConst(double constant);
  double minimalMutationConst() const { return constant(); }
  // Changes the active state only when it differs.
  void setMinimalMutationIsActive(bool active);
  bool minimalMutationIsActive() const { return isActive(); }

  // Whether a view's autoresizing mask decides its geometry (the default) or
  // its constraints and size hint do.
  static bool translatesAutoresizingMaskIntoConstraints(const QWidget& view);
  static void setTranslatesAutoresizingMaskIntoConstraints(QWidget& view, bool translates);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class LayoutConstraintSolver;

  // The view this constraint moves, and the one it follows (may be null).
  QWidget* follower() const;
  QWidget* followed() const;
  // The follower's attribute and its value given the followed view's frame.
  LayoutAttribute followerAttribute() const;
  double followerValue(const QRectF& followedFrame, bool rightToLeft) const;

  void watchItems(bool watch);

  QPointer<QWidget> firstItem_;
  LayoutAttribute firstAttribute_;
  QPointer<QWidget> secondItem_;
  LayoutAttribute secondAttribute_;
  double multiplier_;
  double constant_;
  bool active_ = false;
};
