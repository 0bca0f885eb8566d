/*
 * Paints one of two icons, chosen by a hover flag. Enter and leave events set the flag when the
 * tracking area says they count, and a delayed look at the pointer's real position corrects it
 * after a mouse release. The setters for the flag and the icons ask for a repaint, so painting
 * itself just reads the state.
 */
#include "uikit/CustomControlButton.h"

#include "uikit/ImageExtensions.h"
#include "uikit/IsMouseOver.h"
#include "uikit/ViewWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

CustomControlButton::CustomControlButton(QWidget* parent)
    : QAbstractButton(parent),
      trackingArea_(TrackingArea::mouseEnteredAndExited | TrackingArea::mouseMoved | TrackingArea::activeInKeyWindow) {
  setFocusPolicy(Qt::NoFocus);
  trackingArea_.addTo(*this);
}

void CustomControlButton::setMainImage(const QIcon& image) {
  mainImage_ = image;
  update();
}

void CustomControlButton::setHoveredImage(const QIcon& image) {
  hoveredImage_ = image;
  update();
}

void CustomControlButton::setHovered(bool hovered) {
  isHovered_ = hovered;
  update();
}

void CustomControlButton::refreshHoverState() {
  const QWidget* window = ViewWindow::window(*this);
  // Outside a window there is nothing to look at, and the flag keeps its last value.
  if (!window) return;
  setHovered(!window->isMinimized() && IsMouseOver::isMouseOverVisibleBounds(*this));
}

QSize CustomControlButton::sizeHint() const {
  // An image size of 0 by 0 becomes 1 by 1, so the hint is not empty.
  return ImageExtensions::size(mainImage_).toSize().expandedTo(QSize(1, 1));
}

void CustomControlButton::paintEvent(QPaintEvent*) {
  const QIcon& image = displayedImage();
  if (image.isNull()) return;
  QPainter painter(this);
  image.paint(&painter, rect());
}

// Dragging from the button neither tracks the press off it nor moves the window.
void CustomControlButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

void CustomControlButton::mouseReleaseEvent(QMouseEvent* event) {
  QAbstractButton::mouseReleaseEvent(event);
  // The button is the timer's context object, so Qt drops the call if the button is destroyed
  // within the delay.
  QTimer::singleShot(hoverRefreshDelay_, this, [this] { refreshHoverState(); });
}

void CustomControlButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  if (trackingArea_.deliversEnter(*this)) setHovered(true);
}

void CustomControlButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (trackingArea_.deliversExit(*this)) setHovered(false);
}
