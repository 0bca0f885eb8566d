/*
 * Runs one usage-bar segment, from its size to its shown width and its popover. A new size goes to
 * the delegate, which is asked to change its total and update the widths; a width set on the
 * segment then moves the shown width, at once or by animation, and each step is signalled. Pointer
 * events must pass the tracking area before they touch the hover state, the cursor or the popover.
 * Resizing renews that tracking area, while hiding or deactivation ends the hover directly.
 */
#include "promo/UniversalDiagramSegmentViewBase.h"

#include "promo/DiagramSegmentInfoPopoverVC.h"
#include "promo/DiskDiagramDelegate.h"
#include "promo/PopoverContentViewWithColoredBackground.h"
#include "promo/SegmentInfoPopover.h"
#include "uikit/FormatByteSize.h"
#include "uikit/IsMouseOver.h"

#include <QAnimationGroup>
#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <cmath>

namespace {

// Slow at both ends and symmetric, so half the time covers half the distance.
QEasingCurve segmentWidthCurve() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

}  // namespace

UniversalDiagramSegmentViewBase::UniversalDiagramSegmentViewBase(QWidget* parent) : ColoredView(parent) {
  shadowView_ = new ColoredView(this);
  shadowView_->setObjectName(QStringLiteral("shadowView"));
  shadowView_->setBackgroundColor(QColor(Qt::black));
  // Runs before the popover exists, which is why updateTrackingArea() checks for it.
  updateTrackingArea();
  setShownWidth(0);
  popoverVC_ = new DiagramSegmentInfoPopoverVC(this);
  setupPopover();
  // An explicit hide also holds when the parent is shown, so the segment stays out of sight until
  // setIsLoaded() reveals it.
  setHidden(true);
  setupShadowView();
}

UniversalDiagramSegmentViewBase::~UniversalDiagramSegmentViewBase() = default;

void UniversalDiagramSegmentViewBase::setupPopover() {
  auto* popover = new SegmentInfoPopover(this);
  // The size goes first, because taking the controller in places its view at the stored size. The
  // mask cut here still has square corners; showRelativeTo() cuts it again with the controller's
  // radius.
  popover->setContentSize(popoverVC_ && popoverVC_->view() ? popoverVC_->view()->size() : QSize());
  popover->setContentViewController(popoverVC_);
  popover->setAnimates(true);
  segmentInfoPopover_ = popover;
}

void UniversalDiagramSegmentViewBase::setupShadowView() {
  // The strip lies just above the segment, across its whole width: only the
  // shadow it casts falls inside the segment.
  shadowView_->setGeometry(0, -int(kShadowStripHeight), QWidget::width(), int(kShadowStripHeight));
  shadowView_->show();
}

void UniversalDiagramSegmentViewBase::applyShadow(const std::optional<ButtonShadow>& shadow) {
  if (!shadow) {
    shadowView_->setGraphicsEffect(nullptr);
    return;
  }
  auto* effect = new QGraphicsDropShadowEffect;
  effect->setBlurRadius(shadow->blurRadius);
  // The design's offset lifts the shadow for a positive y; Qt's y points down.
  effect->setOffset(shadow->offset.x(), -shadow->offset.y());
  effect->setColor(shadow->color);
  // The strip takes ownership of the effect and deletes the one it had.
  shadowView_->setGraphicsEffect(effect);
}

void UniversalDiagramSegmentViewBase::setWidth(double width, QAnimationGroup* group, int durationMs) {
  // Compared with the width aimed at, not the one shown: asking for the same target again leaves a
  // running animation alone.
  if (width == width_) return;
  width_ = width;
  stopWidthAnimation();
  // A move without duration lands at once: an animation of no length would
  // end without ever giving its end value.
  if (!group || durationMs <= 0) {
    setShownWidth(width);
    return;
  }
  // Made without a parent, as the group takes ownership below. A move from 20 to 100 dropped at 60
  // is followed by one that starts at 60.
  auto* animation = new QVariantAnimation;
  animation->setStartValue(shownWidth_);
  animation->setEndValue(width);
  animation->setDuration(durationMs);
  animation->setEasingCurve(segmentWidthCurve());
  connect(animation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setShownWidth(value.toDouble()); });
  group->addAnimation(animation);
  // A guarded pointer: when the group deletes the animation it becomes null, and
  // stopWidthAnimation() then has nothing to delete.
  widthAnimation_ = animation;
}

void UniversalDiagramSegmentViewBase::jumpToWidth(double width) {
  width_ = width;
  stopWidthAnimation();
  setShownWidth(width);
}

void UniversalDiagramSegmentViewBase::stopWidthAnimation() {
  // Deleting the animation takes it out of its group.
  delete widthAnimation_.data();
}

void UniversalDiagramSegmentViewBase::setShownWidth(double width) {
  // Keeps the fraction: for 12.4 the widget is 12 wide, yet shownWidth() still gives 12.4 to
  // whoever handles the signal.
  shownWidth_ = width;
  // The bar lays out the pixels of its whole row; alone, a segment rounds
  // its own width.
  setFixedWidth(std::max(0, int(std::lround(width))));
  emit shownWidthChanged();
}

void UniversalDiagramSegmentViewBase::setIsLoaded(bool loaded) {
  // Only the step from not loaded to loaded counts the segment and shows it. Repeating true does
  // nothing more, and false just clears the flag.
  const bool becameLoaded = loaded && !isLoaded_;
  isLoaded_ = loaded;
  if (!becameLoaded) return;
  if (delegate_) delegate_->increaseLoadedSegmentsCount();
  setHidden(false);
}

void UniversalDiagramSegmentViewBase::setSize(std::optional<qint64> size) {
  const std::optional<qint64> old = size_;
  // Stored before the delegate is called, so a delegate that reads size() back gets the new value.
  // A first size of 100 adds 100 to the total, a change to 70 then adds -30, and 70 again stops
  // before any layout.
  size_ = size;
  if (!size) return;
  if (!old) {
    setIsLoaded(true);
    if (delegate_) delegate_->addToOverallSize(*size);
  } else if (*size == *old) {
    return;
  } else if (delegate_) {
    delegate_->addToOverallSize(*size - *old);
  }
  if (delegate_) delegate_->updateSegmentWidths();
}

QString UniversalDiagramSegmentViewBase::popoverText() const {
  return categoryName() + QStringLiteral(": ") + formatByteSize(size_.value_or(0));
}

void UniversalDiagramSegmentViewBase::updateTrackingArea() {
  if (trackingArea_) TrackingArea::removeFrom(*this);
  // Active only while the window is the active one, as the tiles track.
  trackingArea_.emplace(TrackingArea::mouseEnteredAndExited | TrackingArea::mouseMoved |
                        TrackingArea::activeInKeyWindow);
  trackingArea_->addTo(*this);
  // After a resize the pointer may lie outside the segment, so an open popover is closed here
  // without waiting for a leave event.
  if (!IsMouseOver::isMouseOverVisibleBounds(*this) && segmentInfoPopover_) segmentInfoPopover_->closePopover();
}

void UniversalDiagramSegmentViewBase::showPopover() {
  if (!popoverVC_) return;
  // The text is made at each opening; setSize() does not itself refresh a popover that is already
  // open.
  popoverVC_->showInfo(popoverText());
  if (segmentInfoPopover_) segmentInfoPopover_->showRelativeTo(rect(), *this);
}

void UniversalDiagramSegmentViewBase::setCursorIfAllowed(Qt::CursorShape shape) {
  if (delegate_ && delegate_->isCursorChangingEnabled()) setCursor(shape);
}

void UniversalDiagramSegmentViewBase::enterEvent(QEnterEvent* event) {
  ColoredView::enterEvent(event);
  // A refused entry leaves isMouseOverView_ as it was, so no popover opens and the cursor stays.
  if (!trackingArea_ || !trackingArea_->deliversEnter(*this)) return;
  isMouseOverView_ = true;
  setCursorIfAllowed(Qt::PointingHandCursor);
  showPopover();
}

void UniversalDiagramSegmentViewBase::mouseMoveEvent(QMouseEvent* event) {
  ColoredView::mouseMoveEvent(event);
  if (!trackingArea_ || !trackingArea_->deliversMove(*this)) return;
  // Moves can arrive with no hover under way, for instance after endHover() with the pointer still
  // inside; the arrow then stays until the next accepted entry.
  setCursorIfAllowed(isMouseOverView_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void UniversalDiagramSegmentViewBase::leaveEvent(QEvent* event) {
  ColoredView::leaveEvent(event);
  if (!trackingArea_ || !trackingArea_->deliversExit(*this)) return;
  isMouseOverView_ = false;
  closePopoverAtOnce();
  setCursorIfAllowed(Qt::ArrowCursor);
}

void UniversalDiagramSegmentViewBase::closePopoverAtOnce() {
  if (!segmentInfoPopover_) return;
  segmentInfoPopover_->setAnimates(false);
  segmentInfoPopover_->closePopover();
  // closePopover() hides without a fade in either case; the flag must be true again for the next
  // opening to fade in.
  segmentInfoPopover_->setAnimates(true);
}

// Unlike leaveEvent(), this does not ask the tracking area, which could refuse once the window is
// inactive, and it leaves the cursor alone.
void UniversalDiagramSegmentViewBase::endHover() {
  isMouseOverView_ = false;
  closePopoverAtOnce();
}

void UniversalDiagramSegmentViewBase::hideEvent(QHideEvent* event) {
  ColoredView::hideEvent(event);
  endHover();
}

bool UniversalDiagramSegmentViewBase::event(QEvent* event) {
  // The event still goes on to the base class, whose own handling must not be lost.
  if (event->type() == QEvent::WindowDeactivate) endHover();
  return ColoredView::event(event);
}

void UniversalDiagramSegmentViewBase::mousePressEvent(QMouseEvent* event) {
  isMouseDown_ = true;
  // An accepted press does not pass on to the parent, and Qt sends the matching release here.
  event->accept();
}

void UniversalDiagramSegmentViewBase::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A release without a press on this segment opens nothing. The flag is cleared after the closure
  // returns, so the closure must not delete the segment.
  if (isMouseDown_) openCategoryIfSet();
  isMouseDown_ = false;
}

void UniversalDiagramSegmentViewBase::resizeEvent(QResizeEvent* event) {
  ColoredView::resizeEvent(event);
  // The strip has a fixed geometry, so it is laid again whenever the segment's width changes, as
  // it may at each animation step.
  setupShadowView();
  // A new frame renews the tracking area.
  updateTrackingArea();
}
