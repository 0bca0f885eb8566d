/*
 * Turns pointer events into two flags, hovered and pressed, and paints the look they select. Event
 * handlers change the flags and ask for a repaint; paintEvent() then picks the look through
 * currentStateConfigurator(). Hovering needs the tracking area that awakeFromNib() installs,
 * whereas presses do not. The click goes to the delegate on release.
 */
#include "promo/DiskUsageCategoryView.h"

#include "promo/DiskUsageCategoryViewDelegate.h"
#include "uikit/ViewWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

DiskUsageCategoryView::DiskUsageCategoryView(QWidget* parent) : QWidget(parent) {}

DiskUsageCategoryView::~DiskUsageCategoryView() = default;

void DiskUsageCategoryView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void DiskUsageCategoryView::setNormalStateConfigurator(std::optional<UIConfigurator> configurator) {
  normalStateConfigurator_ = std::move(configurator);
  update();
}

void DiskUsageCategoryView::setHoverStateConfigurator(std::optional<UIConfigurator> configurator) {
  hoverStateConfigurator_ = std::move(configurator);
  update();
}

void DiskUsageCategoryView::setClickStateConfigurator(std::optional<UIConfigurator> configurator) {
  clickStateConfigurator_ = std::move(configurator);
  update();
}

const std::optional<DiskUsageCategoryView::UIConfigurator>& DiskUsageCategoryView::currentStateConfigurator() const {
  if (!trackingEnabled_) return normalStateConfigurator_;
  if (isMouseDown_) return clickStateConfigurator_;
  if (isMouseOver_) return hoverStateConfigurator_;
  return normalStateConfigurator_;
}

void DiskUsageCategoryView::awakeFromNib() {
  // Waking twice must not leave two areas on the view, so the earlier one is removed first.
  if (trackingArea_) TrackingArea::removeFrom(*this);
  trackingArea_.emplace(TrackingArea::mouseEnteredAndExited | TrackingArea::mouseMoved |
                        TrackingArea::activeInKeyWindow);
  trackingArea_->addTo(*this);
}

void DiskUsageCategoryView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  const std::optional<UIConfigurator>& configurator = currentStateConfigurator();
  if (!configurator) return;
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (configurator->backgroundColor) painter.fillPath(path, *configurator->backgroundColor);
  if (configurator->borderColor && configurator->borderWidth > 0) {
    // The pen is centred on the path, which runs along the widget's edge, so the outer half is
    // clipped: a borderWidth of 2 shows about 1 on the straight sides.
    painter.strokePath(path, QPen(*configurator->borderColor, configurator->borderWidth));
  }
}

void DiskUsageCategoryView::setMouseOver(bool over) {
  if (over == isMouseOver_) return;
  isMouseOver_ = over;
  redrawIfTracking();
}

void DiskUsageCategoryView::redrawIfTracking() {
  // With tracking off the normal look is drawn whatever the flags say, so a repaint would change
  // nothing.
  if (trackingEnabled_) update();
}

void DiskUsageCategoryView::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (trackingArea_ && trackingArea_->deliversEnter(*this)) setMouseOver(true);
}

void DiskUsageCategoryView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (trackingArea_ && trackingArea_->deliversExit(*this)) setMouseOver(false);
}

bool DiskUsageCategoryView::event(QEvent* event) {
  // The pointer counts only in the active window: losing it ends a hover.
  if (event->type() == QEvent::WindowDeactivate) setMouseOver(false);
  return QWidget::event(event);
}

void DiskUsageCategoryView::mousePressEvent(QMouseEvent* event) {
  // Accepting keeps the press from going on to the parent widget, for other buttons and inactive
  // windows too.
  event->accept();
  if (event->button() != Qt::LeftButton || isMouseDown_ || !ViewWindow::isInKeyWindow(*this)) return;
  isMouseDown_ = true;
  redrawIfTracking();
}

void DiskUsageCategoryView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !isMouseDown_) return;
  // The click may lead the delegate to delete this view, after which no member may be touched. The
  // pressed flag stays set during the call, so a repaint within it still draws the pressed look.
  const QPointer<DiskUsageCategoryView> self(this);
  if (delegate_) delegate_->categoryViewPressed();
  if (!self) return;
  isMouseDown_ = false;
  redrawIfTracking();
}
