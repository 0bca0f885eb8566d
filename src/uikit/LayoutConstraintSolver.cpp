/*
 * Works out a follower's geometry from the active constraints that move it. The constraints sit in
 * one list shared by the whole program; a pass collects the wanted values for each axis, resolves
 * them against the current geometry and size hint, and sets the rounded result. Setting it may
 * send events that bring other constraints into further, nested passes, which are bounded by a
 * depth count and by stopping when nothing changes.
 */
#include "uikit/LayoutConstraintSolver.h"

#include "uikit/LayoutConstraint.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

std::vector<LayoutConstraint*>& activeConstraints() {
  // The list keeps activation order, so when two constraints set the same value of one follower,
  // the later activated one wins.
  static std::vector<LayoutConstraint*> constraints;
  return constraints;
}

// The follower's wanted values, by axis.
struct Wanted {
  // An empty value means that no constraint asks for it.
  std::optional<double> size;
  std::optional<double> start;
  std::optional<double> end;
  std::optional<double> center;

  // The size and start the axis ends up with, from the current ones.
  std::pair<double, double> resolve(double currentStart, double currentSize, std::optional<double> hintSize) const {
    double length = currentSize;
    // An explicit size comes first, then the span between both edges, then the hint, and last the
    // current size. A start of 10 and an end of 110 give 100, but with a size of 80 the end is
    // ignored.
    if (size) {
      length = *size;
    } else if (start && end) {
      length = *end - *start;
    } else if (hintSize) {
      length = *hintSize;
    }
    double origin = currentStart;
    if (start) {
      origin = *start;
    } else if (end) {
      // The end alone fixes the origin through the length: an end of 200 with a length of 80
      // starts at 120. A centre counts only when neither edge is given.
      origin = *end - length;
    } else if (center) {
      origin = *center - length / 2;
    }
    // Crossed edges, such as a start of 30 and an end of 10, would give -20; the size becomes 0
    // and the start stays at 30.
    return {origin, std::max(0.0, length)};
  }
};

}  // namespace

void LayoutConstraintSolver::add(LayoutConstraint* constraint) {
  auto& constraints = activeConstraints();
  if (std::find(constraints.begin(), constraints.end(), constraint) == constraints.end()) {
    constraints.push_back(constraint);
  }
}

void LayoutConstraintSolver::remove(LayoutConstraint* constraint) {
  // Erasing a constraint that is not in the list does nothing, so the destructor may call this for
  // inactive ones.
  std::erase(activeConstraints(), constraint);
}

QRectF LayoutConstraintSolver::frameFor(const QWidget& view, const QWidget& follower) {
  const QWidget* parent = follower.parentWidget();
  // Frames are wanted in the coordinates of the follower's parent, where the parent itself starts
  // at (0, 0) wherever it stands on screen.
  if (&view == parent) return QRectF(QPointF(0, 0), view.size());
  if (!parent || view.parentWidget() == parent) return view.geometry();
  // A view elsewhere in the widget tree is brought into the same coordinates by way of global
  // ones.
  return QRectF(parent->mapFromGlobal(view.mapToGlobal(QPoint(0, 0))), view.size());
}

void LayoutConstraintSolver::layout(QWidget* follower) {
  // A follower that moves another follower that moves the first would loop.
  static int depth = 0;
  // The depth counts the setGeometry calls now in progress, since their events can re-enter this
  // function before they return.
  if (!follower || depth > 16) return;
  const bool rightToLeft = follower->parentWidget() && follower->parentWidget()->isRightToLeft();
  Wanted horizontal;
  Wanted vertical;
  bool any = false;
  for (LayoutConstraint* constraint : std::vector<LayoutConstraint*>(activeConstraints())) {
    if (constraint->follower() != follower) continue;
    const QWidget* followed = constraint->followed();
    const QRectF frame = followed ? frameFor(*followed, *follower) : QRectF();
    const double value = constraint->followerValue(frame, rightToLeft);
    any = true;
    switch (constraint->followerAttribute()) {
      case LayoutAttribute::left:
        horizontal.start = value;
        break;
      case LayoutAttribute::right:
        horizontal.end = value;
        break;
      // In a right-to-left layout the leading edge is the right one, so it sets the end instead of
      // the start.
      case LayoutAttribute::leading:
        (rightToLeft ? horizontal.end : horizontal.start) = value;
        break;
      case LayoutAttribute::trailing:
        (rightToLeft ? horizontal.start : horizontal.end) = value;
        break;
      case LayoutAttribute::width:
        horizontal.size = value;
        break;
      case LayoutAttribute::centerX:
        horizontal.center = value;
        break;
      case LayoutAttribute::top:
        vertical.start = value;
        break;
      case LayoutAttribute::bottom:
        vertical.end = value;
        break;
      case LayoutAttribute::height:
        vertical.size = value;
        break;
      case LayoutAttribute::centerY:
        vertical.center = value;
        break;
      case LayoutAttribute::notAnAttribute:
        any = false;
        break;
    }
  }
  if (!any) return;
  std::optional<double> hintWidth;
  std::optional<double> hintHeight;
  // The hint counts only for a view that has given up its autoresizing mask; otherwise an
  // unconstrained size stays as it is.
  if (!LayoutConstraint::translatesAutoresizingMaskIntoConstraints(*follower) && follower->sizeHint().isValid()) {
    hintWidth = follower->sizeHint().width();
    hintHeight = follower->sizeHint().height();
  }
  const QRect current = follower->geometry();
  const auto [x, width] = horizontal.resolve(current.x(), current.width(), hintWidth);
  const auto [y, height] = vertical.resolve(current.y(), current.height(), hintHeight);
  // Values are rounded to the nearest pixel, since a plain cast would cut 10.9 down to 10.
  const QRect wanted(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                     static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
  // Views that follow each other come to rest here once a pass changes nothing.
  if (wanted == current) return;
  ++depth;
  follower->setGeometry(wanted);
  --depth;
}
