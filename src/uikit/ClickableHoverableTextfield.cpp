/*
 * Turns Qt's pointer events into a hover state, with the tracking area deciding which of them
 * count. Entering and leaving set the state, restyle the text and move the field; applyStyle
 * rebuilds the shown text from the plain string each time, so styles do not pile up. Tracking
 * begins at awakeFromNib() or at the first resize event, whichever comes first.
 */
#include "uikit/ClickableHoverableTextfield.h"

#include "uikit/IsMouseOver.h"
#include "uikit/ViewWindow.h"

#include <QMouseEvent>
#include <QPointer>

ClickableHoverableTextfield::ClickableHoverableTextfield(QWidget* parent) : AttributedTextField(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ClickableHoverableTextfield::setUseCursor(std::optional<QCursor> cursor) {
  useCursor_ = std::move(cursor);
  if (useCursor_) {
    setCursor(*useCursor_);
  } else {
    unsetCursor();
  }
}

void ClickableHoverableTextfield::setStringValue(const QString& text) { setAttributedStringValue({text, {}}); }

void ClickableHoverableTextfield::awakeFromNib() { updateTrackingArea(); }

void ClickableHoverableTextfield::updateTrackingArea() {
  // The old area is taken off the field before emplace destroys it.
  if (trackingArea_) TrackingArea::removeFrom(*this);
  trackingArea_.emplace(TrackingArea::mouseEnteredAndExited | TrackingArea::mouseMoved |
                        TrackingArea::activeInKeyWindow);
  trackingArea_->addTo(*this);
  // Without a window the pointer cannot be compared with the field, so the hover state stays as it
  // was.
  if (!ViewWindow::window(*this)) return;
  // The pointer may already be over the field (or have left it) while the
  // area was being replaced.
  if (IsMouseOver::isMouseOverViewBounds(*this) && trackingArea_->deliversEnter(*this)) {
    mouseEntered();
  } else {
    mouseExited();
  }
}

void ClickableHoverableTextfield::applyStyle() {
  const Style& style = hovered_ ? hoveredStyle_ : mainStyle_;
  if (!style) return;
  // The shown text is plain: a "<" or "&" in it is no markup.
  setAttributedStringValue(style->convert(style->escape(stringValue())));
}

void ClickableHoverableTextfield::setVisible(bool visible) {
  AttributedTextField::setVisible(visible);
  // Hover is dropped on showing and hiding alike, after the base call, so the field appears in its
  // main style.
  hovered_ = false;
  applyStyle();
}

void ClickableHoverableTextfield::mouseEntered() {
  if (!trackingEnabled_) return;
  hovered_ = true;
  // Counted from the resting position, not the current one, so repeated enters do not climb: a
  // resting 20 gives 19 each time.
  applyStyle();
  // The design's y axis points up: lifted is one pixel less in Qt's.
  if (originYNumber_) moveToOriginY(*originYNumber_ - 1);
}

// Works with tracking switched off too, so a field that was already hovered can still return to
// rest.
void ClickableHoverableTextfield::mouseExited() {
  hovered_ = false;
  applyStyle();
  if (originYNumber_) moveToOriginY(*originYNumber_);
}

void ClickableHoverableTextfield::moveToOriginY(double originY) { move(x(), qRound(originY)); }

void ClickableHoverableTextfield::enterEvent(QEnterEvent* event) {
  AttributedTextField::enterEvent(event);
  if (trackingArea_ && trackingArea_->deliversEnter(*this)) mouseEntered();
}

void ClickableHoverableTextfield::leaveEvent(QEvent* event) {
  AttributedTextField::leaveEvent(event);
  if (trackingArea_ && trackingArea_->deliversExit(*this)) mouseExited();
}

void ClickableHoverableTextfield::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (trackingArea_ && trackingArea_->deliversMove(*this)) applyStyle();
}

void ClickableHoverableTextfield::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || disabled_) return;
  // A receiver of clicked() may delete this field; the guarded pointer then turns null and the
  // restyle is skipped.
  const QPointer<ClickableHoverableTextfield> self(this);
  emit clicked();
  if (self) applyStyle();
}

void ClickableHoverableTextfield::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// Qt sends the second press of a quick pair as a double click, so passing it on makes two fast
// presses send clicked() twice.
void ClickableHoverableTextfield::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ClickableHoverableTextfield::resizeEvent(QResizeEvent* event) {
  AttributedTextField::resizeEvent(event);
  updateTrackingArea();
}
