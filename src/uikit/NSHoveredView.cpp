/*
 * Keeps one hover flag fed from three sides: enter and leave events that the tracking area lets
 * through, the window's loss of key status, and a direct look at the pointer after hiding or
 * showing. They meet in setHoveredValue(), which calls the callback only on a change. Without a
 * tracking area, enter and leave events do not touch the flag.
 */
#include "uikit/NSHoveredView.h"

#include "uikit/IsMouseOver.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/ViewWindow.h"
#include "uikit/WindowMoveObserver.h"

NSHoveredView::NSHoveredView(QWidget* parent)
    : QWidget(parent), windowMoves_(new WindowMoveObserver(*this, [this] { viewDidMoveToWindow(); })) {
  KeyWindowNotifications::install();
}

NSHoveredView::~NSHoveredView() = default;

void NSHoveredView::setTrackingEnable(bool enable) {
  isTrackingEnable_ = enable;
  makeTrackingArea();
}

void NSHoveredView::awakeFromNib() {
  makeTrackingArea();
}

void NSHoveredView::makeTrackingArea() {
  // The old area comes off the view before a new one is made, so repeated calls do not pile areas
  // up.
  if (trackingArea_) TrackingArea::removeFrom(*this);
  trackingArea_.reset();
  if (!isTrackingEnable_) return;
  trackingArea_.emplace(TrackingArea::mouseEnteredAndExited | TrackingArea::activeInKeyWindow);
  trackingArea_->addTo(*this);
}

void NSHoveredView::updateTrackingAreas() {
  // Only renews an existing area: a resize before awakeFromNib() does not start tracking.
  if (trackingArea_) makeTrackingArea();
}

void NSHoveredView::setHoveredValue(bool hovered) {
  const bool changed = hovered != isHovered_;
  // Stored before the callback runs, so a callback that reads isHovered() sees the new value.
  isHovered_ = hovered;
  if (changed && onHoveredValueChanged_) onHoveredValueChanged_(hovered);
}

void NSHoveredView::recomputeHover() {
  setHoveredValue(IsMouseOver::isMouseOverVisibleBounds(*this) && ViewWindow::isInKeyWindow(*this));
}

void NSHoveredView::setVisible(bool visible) {
  const bool wasHidden = isHidden();
  QWidget::setVisible(visible);
  if (wasHidden && visible) viewDidUnhide();
  // This covers hiding. On showing it repeats the check made in viewDidUnhide(), and an equal
  // result reports nothing.
  if (wasHidden != isHidden() && resetHoverOnHiding_) recomputeHover();
}

void NSHoveredView::viewDidUnhide() {
  if (resetHoverOnHiding_) recomputeHover();
}

void NSHoveredView::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (trackingArea_ && trackingArea_->deliversEnter(*this)) setHoveredValue(true);
}

void NSHoveredView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (trackingArea_ && trackingArea_->deliversExit(*this)) setHoveredValue(false);
}

void NSHoveredView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateTrackingAreas();
}

void NSHoveredView::viewDidMoveToWindow() {
  if (const QWidget* window = windowMoves_->window()) {
    observers_.observe(
        KeyWindowNotifications::kDidResignKey,
        [this](const Notification& notification) { userWindowDidResignKeyWithNotification(notification); },
        KeyWindowNotifications::object(window));
  } else {
    observers_.stopObserving(KeyWindowNotifications::kDidResignKey);
  }
}

void NSHoveredView::userWindowDidResignKeyWithNotification(const Notification& notification) {
  const QWidget* window = KeyWindowNotifications::window(notification);
  if (window && window == ViewWindow::window(*this)) setHoveredValue(false);
}
