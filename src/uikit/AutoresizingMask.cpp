/*
 * Resizes and moves views when their parent changes size. setMask stores the mask as a property of
 * the view and gives the view one Follower, which filters the parent's resize events and passes
 * the old and new sizes to resized. That splits the work into two independent axes, each solved by
 * resizeAxis.
 */
#include "uikit/AutoresizingMask.h"

#include "uikit/LayoutConstraint.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <array>
#include <cmath>

namespace AutoresizingMask {
namespace {

const char* const kMaskProperty = "autoresizingMask";

// Three consecutive lengths along one axis (margin, size, margin) and which
// of them are flexible; returns the new start and size.
std::pair<int, int> resizeAxis(int start, int size, int oldLength, int newLength, std::array<bool, 3> flexible) {
  const std::array<double, 3> parts = {double(start), double(size), double(oldLength - start - size)};
  double flexibleTotal = 0;
  int flexibleCount = 0;
  for (int index = 0; index < 3; ++index) {
    if (!flexible[index]) continue;
    flexibleTotal += std::max(0.0, parts[index]);
    ++flexibleCount;
  }
  if (flexibleCount == 0) return {start, size};
  const double delta = newLength - oldLength;
  // With start 20, size 60 and old length 100, the margin after is 20. If size and that margin are
  // flexible and the new length is 140, the 40 extra is split 60 to 20: size grows by 30 to 90,
  // the margin by 10, and start stays 20.
  auto share = [&](int index) {
    if (!flexible[index]) return 0.0;
    return flexibleTotal > 0 ? delta * std::max(0.0, parts[index]) / flexibleTotal : delta / flexibleCount;
  };
  const double newStart = parts[0] + share(0);
  // Rigid margins can ask for more than there is: margins of 40 around a flexible size of 20,
  // shrunk from 100 to 50, would give -30, so 0 is used.
  const double newSize = std::max(0.0, parts[1] + share(1));
  return {static_cast<int>(std::lround(newStart)), static_cast<int>(std::lround(newSize))};
}

bool isManagedByLayout(const QWidget& view) {
  const QWidget* parent = view.parentWidget();
  return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(&view)) >= 0;
}

// Follows one view's parent and applies the view's mask when the parent is
// resized; moves along when the view gets another parent.
class Follower : public QObject {
 public:
  // Owned by the view as its child, so the reference to the view holds for the follower's life.
  explicit Follower(QWidget& view) : QObject(&view), view_(view) {
    setObjectName(QStringLiteral("autoresizingFollower"));
    view.installEventFilter(this);
    watchParent();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &view_ && event->type() == QEvent::ParentChange) {
      watchParent();
    } else if (watched == parent_ && event->type() == QEvent::Resize) {
      apply(static_cast<QResizeEvent*>(event));
    }
    return false;
  }

 private:
  void watchParent() {
    // The old parent is left first, or its resizes would keep arriving here.
    if (parent_) parent_->removeEventFilter(this);
    parent_ = view_.parentWidget();
    if (parent_) parent_->installEventFilter(this);
  }

  void apply(const QResizeEvent* event) {
    // The first resize of a parent may carry no valid old size to measure a change from. A window
    // is not placed in its parent's coordinates, and a layout would override what is set here.
    if (!event->oldSize().isValid() || view_.isWindow() || isManagedByLayout(view_)) return;
    if (!LayoutConstraint::translatesAutoresizingMaskIntoConstraints(view_)) return;
    const int viewMask = mask(view_);
    if (viewMask == notSizable) return;
    view_.setGeometry(resized(view_.geometry(), viewMask, event->oldSize(), event->size()));
  }

  QWidget& view_;
  QPointer<QWidget> parent_;
};

}  // namespace

int mask(const QWidget& view) {
  return view.property(kMaskProperty).toInt();
}

void setMask(QWidget& view, int mask) {
  view.setProperty(kMaskProperty, mask);
  // Follower declares no meta-object of its own, so the object name is what identifies it; it must
  // match the one set in the constructor.
  if (!view.findChild<Follower*>(QStringLiteral("autoresizingFollower"), Qt::FindDirectChildrenOnly)) {
    new Follower(view);
  }
}

QRect resized(const QRect& frame, int mask, const QSize& oldSize, const QSize& newSize) {
  const auto [x, width] = resizeAxis(frame.x(), frame.width(), oldSize.width(), newSize.width(),
                                     {bool(mask & minXMargin), bool(mask & widthSizable), bool(mask & maxXMargin)});
  // Qt's y axis points down: the top margin comes first.
  const auto [y, height] = resizeAxis(frame.y(), frame.height(), oldSize.height(), newSize.height(),
                                      {bool(mask & maxYMargin), bool(mask & heightSizable), bool(mask & minYMargin)});
  return QRect(x, y, width, height);
}

}  // namespace AutoresizingMask
