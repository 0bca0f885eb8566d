#include "diagram/RadialView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "diagram/RadialController.h"

RadialView::RadialView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Presses drill, rotate and drag here; none may reach the draggable
  // background below and move the window instead.
  setAttribute(Qt::WA_NoMousePropagation);
}

RadialView::~RadialView() = default;

void RadialView::setController(std::shared_ptr<RadialController> controller) {
  controller_ = std::move(controller);
  setNeedsDisplay();
}

Qt::DropActions RadialView::draggingSourceOperationMaskForLocal(bool local) const {
  if (local) return Qt::MoveAction;
  return dragRemovable_ ? (Qt::CopyAction | Qt::MoveAction) : Qt::DropActions(Qt::CopyAction);
}

void RadialView::setNeedsDisplay() {
  ringsDirty_ = true;
  update();
}

void RadialView::setNeedsDisplaySelection(const QRectF& rect) {
  if (rect.isEmpty()) {
    update();
  } else {
    update(rect.toAlignedRect());
  }
}

void RadialView::displayIfNeeded() { repaint(); }

void RadialView::paintRingsIfNeeded() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (!ringsDirty_ && ringsCache_.size() == pixels) return;
  if (ringsCache_.size() != pixels) ringsCache_ = QPixmap(pixels);
  ringsCache_.setDevicePixelRatio(ratio);
  ringsCache_.fill(Qt::transparent);
  QPainter painter(&ringsCache_);
  controller_->DrawRadialSructure(painter, rect());
  ringsDirty_ = false;
  ++ringPaintCount_;
}

void RadialView::paintEvent(QPaintEvent*) {
  if (!controller_) return;
  paintRingsIfNeeded();
  QPainter painter(this);
  painter.drawPixmap(0, 0, ringsCache_);
  controller_->DrawSelectionLayer(painter);
}

void RadialView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new size paints the rings afresh anyway (see paintRingsIfNeeded).
  if (controller_) controller_->viewFrameChanged(this);
}

void RadialView::mouseMoveEvent(QMouseEvent* event) {
  // Moves with a button held are drags, not pointing.
  if (controller_ && event->buttons() == Qt::NoButton) controller_->operateMouseMoveFromRadialView(event->position());
  if (controller_ && event->buttons() == Qt::LeftButton) controller_->LMouseDragged(event->position());
  QWidget::mouseMoveEvent(event);
}

void RadialView::mousePressEvent(QMouseEvent* event) {
  if (controller_) controller_->hidePanel();
  if (controller_ && event->button() == Qt::LeftButton) controller_->LMouseDown(event->position());
  event->accept();
}

void RadialView::mouseReleaseEvent(QMouseEvent* event) {
  if (controller_ && event->button() == Qt::LeftButton &&
      controller_->LMouseClick(event->position(), event->modifiers())) {
    controller_->operateMouseMoveFromRadialView(event->position());
  }
  QWidget::mouseReleaseEvent(event);
}

void RadialView::leaveEvent(QEvent* event) {
  if (controller_) controller_->mouseExited();
  QWidget::leaveEvent(event);
}
