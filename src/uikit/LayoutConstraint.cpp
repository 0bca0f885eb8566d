/*
 * Holds one linear relation between two widgets and decides when the follower must be laid out
 * again. Activating a constraint registers it with the solver and installs it as an event filter
 * on the widgets involved; from then on moves, resizes and layout requests lead to a solver pass.
 * The solver asks back which widget follows, which attribute is set and what value it should have.
 * Deactivating undoes both registrations.
 */
#include "uikit/LayoutConstraint.h"

#include "uikit/LayoutConstraintSolver.h"

#include <QEvent>
#include <cmath>

namespace {

const char* const kTranslatesProperty = "translatesAutoresizingMaskIntoConstraints";

double attributeValue(const QRectF& frame, LayoutAttribute attribute, bool rightToLeft) {
  switch (attribute) {
    case LayoutAttribute::left:
      return frame.left();
    case LayoutAttribute::right:
      return frame.left() + frame.width();
    case LayoutAttribute::top:
      return frame.top();
    case LayoutAttribute::bottom:
      return frame.top() + frame.height();
    case LayoutAttribute::leading:
      // Leading and trailing swap edges in a right-to-left layout; the other attributes ignore
      // direction.
      return rightToLeft ? frame.left() + frame.width() : frame.left();
    case LayoutAttribute::trailing:
      return rightToLeft ? frame.left() : frame.left() + frame.width();
    case LayoutAttribute::width:
      return frame.width();
    case LayoutAttribute::height:
      return frame.height();
    case LayoutAttribute::centerX:
      return frame.left() + frame.width() / 2;
    case LayoutAttribute::centerY:
      return frame.top() + frame.height() / 2;
    case LayoutAttribute::notAnAttribute:
      break;
  }
  return 0;
}

}  // namespace

// The first item becomes the QObject parent, so it deletes the constraint along with itself.
LayoutConstraint::LayoutConstraint(QWidget* firstItem, LayoutAttribute firstAttribute, QWidget* secondItem,
                                   LayoutAttribute secondAttribute, double multiplier, double constant)
    : QObject(firstItem),
      firstItem_(firstItem),
      firstAttribute_(firstAttribute),
      secondItem_(secondItem),
      secondAttribute_(secondAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

LayoutConstraint::~LayoutConstraint() {
  // The solver's list holds raw pointers, so a constraint must leave it before it dies.
  LayoutConstraintSolver::remove(this);
}

QWidget* LayoutConstraint::follower() const {
  // For container.right == child.right + 8 the child moves, although it is the second item,
  // because a container should not be moved by its own child.
  if (firstItem_ && secondItem_ && secondItem_->parentWidget() == firstItem_) return secondItem_;
  return firstItem_;
}

QWidget* LayoutConstraint::followed() const {
  return follower() == firstItem_ ? secondItem_.data() : firstItem_.data();
}

LayoutAttribute LayoutConstraint::followerAttribute() const {
  return follower() == firstItem_ ? firstAttribute_ : secondAttribute_;
}

double LayoutConstraint::followerValue(const QRectF& followedFrame, bool rightToLeft) const {
  if (follower() == firstItem_) {
    // Without a second item the relation is just the constant, and the frame passed in is not
    // used.
    if (!secondItem_) return constant_;
    return attributeValue(followedFrame, secondAttribute_, rightToLeft) * multiplier_ + constant_;
  }
  // The follower is the second item here, so the relation is solved backwards. For container.right
  // == child.right * 1 + 8 and a container 100 wide, the child's right edge is (100 - 8) / 1 = 92.
  // A multiplier of 0 cannot be inverted and gives 0.
  const double first = attributeValue(followedFrame, firstAttribute_, rightToLeft);
  return multiplier_ != 0 ? (first - constant_) / multiplier_ : 0;
}

void LayoutConstraint::setConstant(double constant) {
  constant_ = constant;
  // An inactive constraint only stores the constant; it takes effect on activation.
  if (active_) LayoutConstraintSolver::layout(follower());
}

void LayoutConstraint::setActive(bool active) {
  // A repeated call changes nothing and causes no layout pass.
  if (active == active_) return;
  active_ = active;
  watchItems(active);
  if (active) {
    LayoutConstraintSolver::add(this);
  } else {
    LayoutConstraintSolver::remove(this);
  }
  // This runs after deactivation too, so that the remaining constraints place the follower. If
  // none remain, it keeps its last geometry.
  LayoutConstraintSolver::layout(follower());
}

void LayoutConstraint::activate(const QList<LayoutConstraint*>& constraints) {
  for (LayoutConstraint* constraint : constraints) constraint->setActive(true);
}

void LayoutConstraint::deactivate(const QList<LayoutConstraint*>& constraints) {
  for (LayoutConstraint* constraint : constraints) constraint->setActive(false);
}

void LayoutConstraint::setMinimalMutationConst(double constant) {
  // The difference is measured from the last constant stored, so small steps add up: from 8, the
  // values 8.5 and 9 are dropped and 9.5 is applied.
  if (std::abs(constant - constant_) > 1.0) setConstant(constant);
}

void LayoutConstraint::setMinimalMutationIsActive(bool active) {
  if (active != active_) setActive(active);
}

bool LayoutConstraint::translatesAutoresizingMaskIntoConstraints(const QWidget& view) {
  const QVariant value = view.property(kTranslatesProperty);
  // A view on which the property was never set yields an invalid QVariant, which counts as true.
  return !value.isValid() || value.toBool();
}

void LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(QWidget& view, bool translates) {
  // Only the property is stored; no layout pass follows, so set it before activating constraints.
  view.setProperty(kTranslatesProperty, translates);
}

// A size hint change is announced to the widget that owns a layout, else to
// its parent; both are watched.
void LayoutConstraint::watchItems(bool watch) {
  QWidget* followerParent = follower() ? follower()->parentWidget() : nullptr;
  // One widget may appear twice, as when the followed view is the follower's parent. Qt keeps a
  // single installation of the same filter, so one removal is enough.
  for (QWidget* item : {firstItem_.data(), secondItem_.data(), followerParent}) {
    if (!item) continue;
    if (watch) {
      item->installEventFilter(this);
    } else {
      item->removeEventFilter(this);
    }
  }
}

bool LayoutConstraint::eventFilter(QObject* watched, QEvent* event) {
  if (!active_) return false;
  const QEvent::Type type = event->type();
  // Qt delivers Move and Resize once the widget has its new geometry, so the solver can read the
  // followed frame right away.
  const bool followedChanged = watched == followed() && (type == QEvent::Resize || type == QEvent::Move);
  const bool hintChanged = type == QEvent::LayoutRequest && follower() &&
                           (watched == follower() || watched == follower()->parentWidget());
  if (followedChanged || hintChanged) LayoutConstraintSolver::layout(follower());
  // The events are only observed, so the widgets still get them.
  return false;
}
