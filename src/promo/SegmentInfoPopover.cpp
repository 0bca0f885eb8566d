#include "promo/SegmentInfoPopover.h"

#include "promo/DiagramSegmentInfoPopoverVC.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "promo/PopoverContentViewWithColoredBackground.h"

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
  QWidget* content = controller->view();
  content->setParent(this);
  content->move(0, 0);
  content->resize(contentSize_);
}

void SegmentInfoPopover::setContentSize(QSize size) {
  contentSize_ = size;
  if (contentViewController_ && contentViewController_->view()) contentViewController_->view()->resize(size);
  resize(size.width(), size.height() + kArrowHeight);
  updateShape();
}

QPainterPath SegmentInfoPopover::windowShape() const {
  const QRectF body(0, 0, contentSize_.width(), contentSize_.height());
  const double cornerRadius = contentViewController_ ? contentViewController_->layerCornerRadius() : 0;
  const double radius = std::clamp(cornerRadius, 0.0, std::min(body.width(), body.height()) / 2);
  QPainterPath shape;
  shape.addRoundedRect(body, radius, radius);
  QPainterPath arrow;
  const double middle = body.center().x();
  arrow.moveTo(middle - kArrowWidth / 2.0, body.bottom() - 1);
  arrow.lineTo(middle + kArrowWidth / 2.0, body.bottom() - 1);
  arrow.lineTo(middle, body.bottom() + kArrowHeight);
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
  updateShape();
  const QPoint anchor = view.mapToGlobal(QPoint(rect.x() + rect.width() / 2, rect.top()));
  move(anchor.x() - width() / 2, anchor.y() - height());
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
