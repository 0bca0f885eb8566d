#pragma once

#include <QRectF>

class LayoutConstraint;
class QWidget;

// Keeps the active constraints and puts their followers where the
// constraints say (see LayoutConstraint).
class LayoutConstraintSolver {
 public:
  static void add(LayoutConstraint* constraint);
  static void remove(LayoutConstraint* constraint);
  // Works out `follower`'s geometry again from its active constraints.
  static void layout(QWidget* follower);

 private:
  // `view`'s frame in the coordinates of `follower`'s parent.
  static QRectF frameFor(const QWidget& view, const QWidget& follower);
};
