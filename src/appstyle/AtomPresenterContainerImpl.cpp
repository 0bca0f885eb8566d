/*
 * Swaps views inside a host widget, either at once or by animating their geometry. The animated
 * paths meet in slide(), whose completion does the bookkeeping: it unparents the outgoing view
 * and, for a presentation, records the new current one. Views are held weakly and unparented
 * rather than deleted.
 */
#include "appstyle/AtomPresenterContainerImpl.h"

#include "appstyle/AtomPresenter.h"
#include "uikit/AutoresizingMask.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

AtomPresenterContainerImpl::AtomPresenterContainerImpl(QWidget* container) : container_(container) {}

AtomPresenterContainerImpl::~AtomPresenterContainerImpl() = default;

void AtomPresenterContainerImpl::present(AtomPresenter& presenter) {
  QWidget* view = presenter.view();
  if (!view || !container_) return;
  // The parent is checked too, because dismiss() takes a view out but leaves it current; such a
  // view can be shown again here.
  if (view == currentVisibleView_ && view->parentWidget() == container_) return;
  takeOut(currentVisibleView_);
  currentVisibleView_ = view;
  AutoresizingMask::setMask(*view, AutoresizingMask::widthSizable | AutoresizingMask::heightSizable);
  view->setParent(container_);
  view->setGeometry(container_->rect());
  view->raise();
  // Needed because setParent() hides a widget.
  view->show();
}

void AtomPresenterContainerImpl::present(AtomPresenter& presenter, AnimationType animation) {
  QWidget* view = presenter.view();
  if (!view || !container_ || view == currentVisibleView_) return;
  const QRect bounds = container_->rect();
  // Just past the host's right edge: for a 400 by 300 host, x runs from 400 to 800.
  const QRect outRight(container_->width(), 0, bounds.width(), bounds.height());
  view->setParent(container_);
  QWidget* moving = nullptr;
  QRect target;
  // A pop uncovers the new view lying beneath while the current one leaves to the right; otherwise
  // the new view itself slides in on top.
  if (animation == AnimationType::pop) {
    view->setGeometry(bounds);
    if (currentVisibleView_) {
      view->stackUnder(currentVisibleView_);
    } else {
      view->lower();
    }
    moving = currentVisibleView_;
    target = outRight;
  } else {
    view->setGeometry(outRight);
    view->raise();
    moving = view;
    target = QRect(0, 0, bounds.width(), bounds.height());
  }
  view->show();
  // The animation belongs to the host, which may outlive this object, so the completion checks
  // this before touching members.
  const std::weak_ptr<int> alive = lifetime_;
  // If B and then C are pushed over A, B's end takes out A and C's end takes out B.
  slide(moving, target, [this, alive, shown = QPointer<QWidget>(view)] {
    if (!alive.expired()) takeOut(currentVisibleView_);
    if (shown) AutoresizingMask::setMask(*shown, AutoresizingMask::widthSizable | AutoresizingMask::heightSizable);
    if (!alive.expired()) currentVisibleView_ = shown;
  });
}

void AtomPresenterContainerImpl::dismiss(AtomPresenter& presenter, std::function<void()> completion) {
  QWidget* view = presenter.view();
  if (!view) return;
  const QRect frame = view->geometry();
  // Its bottom edge rises to its own height above the parent's bottom.
  const int parentHeight = view->parentWidget() ? view->parentWidget()->height() : frame.height();
  // A view 300 high that fills its parent ends at y = 300 - 600 = -300, just above the top edge.
  const QRect target(frame.x(), parentHeight - 2 * frame.height(), frame.width(), frame.height());
  slide(view, target, [dismissed = QPointer<QWidget>(view), completion = std::move(completion)] {
    takeOut(dismissed);
    if (completion) completion();
  });
}

void AtomPresenterContainerImpl::slide(QWidget* view, const QRect& target, std::function<void()> completion) {
  if (!view) {
    // Nothing to move: the completion still comes later, not within the call.
    QMetaObject::invokeMethod(container_, std::move(completion), Qt::QueuedConnection);
    return;
  }
  auto* group = new QParallelAnimationGroup(container_ ? static_cast<QObject*>(container_) : view);
  auto* move = new QPropertyAnimation(view, "geometry", group);
  move->setDuration(kSlideDurationMs);
  move->setEasingCurve(QEasingCurve::InOutQuad);
  // No start value is set, so the move begins at the view's geometry when the animation starts.
  move->setEndValue(target);
  QObject::connect(group, &QAbstractAnimation::finished, group, std::move(completion));
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void AtomPresenterContainerImpl::takeOut(QWidget* view) {
  if (!view || !view->parentWidget()) return;
  view->hide();
  // Without a parent, the view is no longer deleted along with the host.
  view->setParent(nullptr);
}
