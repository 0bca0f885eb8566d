/*
 * Shows a controller's view in a frameless window cut to a rounded body with an arrow. The window
 * is taller than its content by the arrow's height, and pointsUp_ decides at which end that spare
 * strip lies; the content's position and the mask both follow from it. The content and its size
 * have to be set before showRelativeTo(), which places the window by its current size.
 */
#include "promo/SegmentInfoPopover.h"

#include "promo/DiagramSegmentInfoPopoverVC.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "promo/PopoverContentViewWithColoredBackground.h"
#include "uikit/PopoverBounds.h"

#include <QRegion>
#include <QVariantAnimation>
#include <algorithm>

SegmentInfoPopover::SegmentInfoPopover(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), fadeIn_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("segmentInfoPopover"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  fadeIn_->setStartValue(0.0);
  fadeIn_->setEndValue(1.0);
  connect(fadeIn_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
}

void SegmentInfoPopover::setContentViewController(DiagramSegmentInfoPopoverVC* controller) {
  contentViewController_ = controller;
  if (!controller || !controller->view()) return;
  controller->view()->setParent(this);
  placeContent();
}

void SegmentInfoPopover::placeContent() {
  if (!contentViewController_ || !contentViewController_->view()) return;
  QWidget* content = contentViewController_->view();
  content->move(0, contentTop());
  content->resize(contentSize_);
}

void SegmentInfoPopover::setContentSize(QSize size) {
  contentSize_ = size;
  placeContent();
  // Content of 200 by 50 makes a window of 200 by 58, whichever way the arrow points.
  resize(size.width(), size.height() + kArrowHeight);
  updateShape();
}

QPainterPath SegmentInfoPopover::windowShape() const {
  const QRectF body(0, contentTop(), contentSize_.width(), contentSize_.height());
  const double cornerRadius = contentViewController_ ? contentViewController_->layerCornerRadius() : 0;
  // At most half the shorter side: a radius of 30 on a body of 200 by 40 becomes 20.
  const double radius = std::clamp(cornerRadius, 0.0, std::min(body.width(), body.height()) / 2);
  QPainterPath shape;
  shape.addRoundedRect(body, radius, radius);
  // The arrow keeps clear of the rounded corners.
  const double lowest = radius + kArrowWidth / 2.0;
  // With a body 200 wide and a radius of 6, the middle stays between 14 and 186, so an anchor at 5
  // gives 14. The inner max keeps the clamp's bounds in order when the body is too narrow for both
  // margins.
  const double middle = arrowMiddle_ ? std::clamp<double>(*arrowMiddle_, lowest, std::max(lowest, body.width() - lowest))
                                     : body.center().x();
  QPainterPath arrow;
  // The base reaches 1 into the body, so that the two paths overlap and unite into one outline.
  const double base = pointsUp_ ? body.top() + 1 : body.bottom() - 1;
  const double tip = pointsUp_ ? body.top() - kArrowHeight : body.bottom() + kArrowHeight;
  arrow.moveTo(middle - kArrowWidth / 2.0, base);
  arrow.lineTo(middle + kArrowWidth / 2.0, base);
  arrow.lineTo(middle, tip);
  arrow.closeSubpath();
  return shape.united(arrow);
}

void SegmentInfoPopover::updateShape() {
  // The shape is cut as a mask, with or without a compositing manager: the
  // fill behind the content covers the whole window.
  if (contentSize_.isEmpty()) {
    clearMask();
    return;
  }
  setMask(QRegion(windowShape().toFillPolygon().toPolygon()));
}

void SegmentInfoPopover::showRelativeTo(const QRect& rect, QWidget& view) {
  const QRect anchor(view.mapToGlobal(rect.topLeft()), rect.size());
  const QPoint origin = PopoverBounds::origin(anchor, size(), PopoverBounds::of(view), 0);
  // The side and the arrow's middle must be known before the content is placed and the mask cut,
  // as both depend on them. An anchor at x 300, 40 wide, with the popover at 250 puts the middle
  // at 70.
  pointsUp_ = PopoverBounds::isBelow(anchor, origin);
  arrowMiddle_ = anchor.x() + anchor.width() / 2 - origin.x();
  placeContent();
  updateShape();
  move(origin);
  // A fade still running from an earlier opening would overwrite the opacity set below.
  fadeIn_->stop();
  const int fadeMs = animates_ ? DiskUsageAnimationTiming::scaledMilliseconds(kFadeInSeconds) : 0;
  setWindowOpacity(fadeMs > 0 ? 0.0 : 1.0);
  show();
  raise();
  if (fadeMs > 0) {
    fadeIn_->setDuration(fadeMs);
    fadeIn_->start();
  }
}

void SegmentInfoPopover::closePopover() {
  fadeIn_->stop();
  hide();
}
