/*
 * Turns mouse, resize and key-window events into stored flags and passes the news to the delegate.
 * A flag is stored before the delegate is told, so the delegate can read the new value from the
 * view it is handed. Hovering by pointer relies on a tracking area that is rebuilt on a resize or
 * a change of options, while the key-window flag relies on notifications whose subscription
 * follows the view from window to window.
 */
#include "uikit/ZVEventAnnouncerView.h"

#include "uikit/IsMouseOver.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/ViewWindow.h"
#include "uikit/WindowMoveObserver.h"

#include <QMouseEvent>

ZVEventAnnouncerView::ZVEventAnnouncerView(QWidget* parent)
    : ColoredView(parent), windowMoves_(new WindowMoveObserver(*this, [this] { viewDidMoveToWindow(); })) {
  KeyWindowNotifications::install();
}

ZVEventAnnouncerView::~ZVEventAnnouncerView() = default;

// Takes a pointer to one of the delegate's methods and calls it with this view. Locking the weak
// pointer keeps the delegate alive during the call; if it is already gone, the message is dropped.
template <typename Message>
void ZVEventAnnouncerView::tell(Message message) {
  if (const auto delegate = delegate_.lock()) ((*delegate).*message)(*this);
}

void ZVEventAnnouncerView::setHovered(bool hovered) {
  isHovered_ = hovered;
  tell(&ZVEventAnnouncerViewDelegate::isHoveredChanged);
  // With no cursor chosen, the view's cursor is left alone both on entering and on leaving.
  if (!hoveredCusor_) return;
  if (hovered) {
    setCursor(*hoveredCusor_);
  } else {
    // Sets an arrow instead of unsetting the cursor, which would let the parent's cursor show
    // through.
    setCursor(Qt::ArrowCursor);
  }
}

// Before awakeFromNib() this only stores the choice, which the first tracking area then picks up.
void ZVEventAnnouncerView::setTrackMouseMovedEvents(bool track) {
  trackMouseMovedEvents_ = track;
  updateTrackingArea();
}

void ZVEventAnnouncerView::awakeFromNib() {
  isTrackingEnable_ = true;
  updateTrackingArea();
}

void ZVEventAnnouncerView::updateTrackingArea() {
  // The old area comes off before a new one is added, so the view does not collect areas with each
  // resize.
  if (trackingArea_) TrackingArea::removeFrom(*this);
  trackingArea_.reset();
  if (!isTrackingEnable_) return;
  int options = TrackingArea::mouseEnteredAndExited | TrackingArea::activeAlways;
  if (trackMouseMovedEvents_) options |= TrackingArea::mouseMoved;
  trackingArea_.emplace(options);
  trackingArea_->addTo(*this);
}

// Renews an area that exists but never creates the first one, so resizing a view that was not
// woken does not start tracking.
void ZVEventAnnouncerView::updateTrackingAreas() {
  if (trackingArea_) updateTrackingArea();
}

bool ZVEventAnnouncerView::isPointerOverVisibleBounds() const {
  return IsMouseOver::isMouseOverVisibleBounds(*this);
}

// The press is kept (not passed to the parent): a Qt widget hears the release
// only of a press it accepted.
void ZVEventAnnouncerView::mousePressEvent(QMouseEvent* event) {
  isPressed_ = true;
  tell(&ZVEventAnnouncerViewDelegate::isPressedChanged);
  event->accept();
}

void ZVEventAnnouncerView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  isPressed_ = false;
  tell(&ZVEventAnnouncerViewDelegate::isPressedChanged);
  // Comes after the release has been announced, so the delegate sees the press end before it is
  // asked to select. A release outside the visible bounds ends the press and selects nothing.
  if (isPointerOverVisibleBounds()) tell(&ZVEventAnnouncerViewDelegate::shouldSelect);
}

void ZVEventAnnouncerView::mouseMoveEvent(QMouseEvent* event) {
  ColoredView::mouseMoveEvent(event);
  const bool buttonHeld = event->buttons() != Qt::NoButton;
  // Moves with a button held leave the hover flag as it is. Other delivered moves test the
  // pointer's position again, so hovering can also end without a leave event.
  if (!buttonHeld && trackingArea_ && trackingArea_->deliversMove(*this)) setHovered(isPointerOverVisibleBounds());
}

void ZVEventAnnouncerView::enterEvent(QEnterEvent* event) {
  ColoredView::enterEvent(event);
  if (trackingArea_ && trackingArea_->deliversEnter(*this)) setHovered(true);
}

void ZVEventAnnouncerView::leaveEvent(QEvent* event) {
  ColoredView::leaveEvent(event);
  if (trackingArea_ && trackingArea_->deliversExit(*this)) setHovered(false);
}

void ZVEventAnnouncerView::resizeEvent(QResizeEvent* event) {
  ColoredView::resizeEvent(event);
  updateTrackingAreas();
}

void ZVEventAnnouncerView::viewDidMoveToWindow() {
  if (const QWidget* window = windowMoves_->window()) {
    const QVariant object = KeyWindowNotifications::object(window);
    // Passing the window's object limits the subscription to that window, so other windows gaining
    // or losing key status do not call back here.
    observers_.observe(
        KeyWindowNotifications::kDidResignKey,
        [this](const Notification& notification) { userWindowDidResignKeyWithNotification(notification); }, object);
    observers_.observe(
        KeyWindowNotifications::kDidBecomeKey,
        [this](const Notification& notification) { userWindowDidBecomeKeyWithNotification(notification); }, object);
  } else {
    observers_.stopObserving(KeyWindowNotifications::kDidResignKey);
    observers_.stopObserving(KeyWindowNotifications::kDidBecomeKey);
  }
  // Runs after every move, also out of a window, so the flag does not keep the old window's state.
  announceKeyWindowState();
}

void ZVEventAnnouncerView::announceKeyWindowState() {
  // Reads the state afresh instead of inferring it from the notification, so a move and both
  // notifications can share this method.
  isInKeyWindow_ = ViewWindow::isInKeyWindow(*this);
  tell(&ZVEventAnnouncerViewDelegate::isInKeyWindowChanged);
}

void ZVEventAnnouncerView::userWindowDidBecomeKeyWithNotification(const Notification&) {
  announceKeyWindowState();
}

void ZVEventAnnouncerView::userWindowDidResignKeyWithNotification(const Notification& notification) {
  const QWidget* window = KeyWindowNotifications::window(notification);
  // Ends hovering without waiting for the pointer to leave, but only if the notice concerns the
  // window the view is in now.
  if (window && window == ViewWindow::window(*this)) setHovered(false);
  announceKeyWindowState();
}
