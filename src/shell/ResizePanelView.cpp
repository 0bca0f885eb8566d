#include "shell/ResizePanelView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "appstyle/FigmaColor.h"
#include "foundation/DefaultsWriting.h"
#include "settings/UserDefaults.h"
#include "shell/MainWindowLayout.h"

namespace {

// Raised to the minimum, then lowered to the maximum (which wins).
double clampedWidth(double width, double maximum) {
  return std::min(std::max(width, ResizePanelView::minimumWidth()), maximum);
}

}  // namespace

ResizePanelView::ResizePanelView(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeHorCursor);
  setMouseTracking(true);
  // A press on the grip resizes; it never moves the window below it.
  setAttribute(Qt::WA_NoMousePropagation);
}

double ResizePanelView::minimumWidth() { return MainWindowLayout::panelMinimumWidth(); }

double ResizePanelView::maxWidthForWindowWidth(double windowWidth) {
  return MainWindowLayout::panelMaximumWidth(static_cast<int>(std::lround(windowWidth)));
}

double ResizePanelView::storedWidth() {
  const QVariant stored = UserDefaults::standard()->value(QString::fromLatin1(kWidthKey));
  if (stored.isValid() && (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong ||
                           stored.typeId() == QMetaType::Int)) {
    bool isNumber = false;
    const double width = stored.toDouble(&isNumber);
    if (isNumber && std::isfinite(width)) return width;
  }
  return MainWindowLayout::panelDefaultWidth();
}

double ResizePanelView::restoreWidthWithConstraint(QWidget* panel, double windowWidth) {
  const int window = static_cast<int>(std::lround(windowWidth));
  const double width = MainWindowLayout::split(window, storedWidth()).panel;
  if (panel) panel->setFixedWidth(static_cast<int>(width));
  return width;
}

void ResizePanelView::beginResize(double windowX, double windowWidth) {
  if (auto delegate = delegate_.lock()) delegate->resizePanelViewWillResize(this);
  if (!constraint_) return;
  startPoint_ = windowX;
  initialWidth_ = constraint_->width();
  windowWidth_ = windowWidth;
  maxWidth_ = maxWidthForWindowWidth(windowWidth);
}

void ResizePanelView::dragTo(double windowX) {
  if (!startPoint_ || !initialWidth_ || !constraint_) return;
  const double offset = *startPoint_ - windowX;
  const double width = std::round(clampedWidth(std::abs(*initialWidth_ + offset), maxWidth_));
  constraint_->setFixedWidth(static_cast<int>(width));
  DefaultsWriting::writeAndSynchronize(*UserDefaults::standard(), QString::fromLatin1(kWidthKey),
                                       widthToStore(width, static_cast<int>(std::lround(windowWidth_))));
}

// What gives back the pane of `width` in a window of `windowWidth`. When the
// stored width gives it already (a press without a drag, or a drag held at
// a bound of this window, where many stored widths give the same pane), it
// stays: the user set nothing new, and the pane keeps its width in windows
// of other sizes.
double ResizePanelView::widthToStore(double width, int windowWidth) {
  const double stored = storedWidth();
  if (MainWindowLayout::split(windowWidth, stored).panel == static_cast<int>(std::lround(width))) return stored;
  return MainWindowLayout::storedWidthFor(width, windowWidth);
}

void ResizePanelView::endResize() {
  if (auto delegate = delegate_.lock()) delegate->resizePanelViewDidResize(this);
}

void ResizePanelView::mousePressEvent(QMouseEvent* event) {
  QWidget* top = window();
  beginResize(mapTo(top, event->position()).x(), top->width());
  dragging_ = true;
  update();
  event->accept();
}

void ResizePanelView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  dragTo(mapTo(window(), event->position()).x());
}

void ResizePanelView::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  update();
  endResize();
}

void ResizePanelView::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void ResizePanelView::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void ResizePanelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool active = hovered_ || dragging_;
  const qreal middle = width() / 2.0;
  if (active) painter.fillRect(QRectF(middle - 0.5, 0, 1, height()), nsColor(FigmaColor::stroke_3_20percents_layer0));
  const QRectF handle(middle - kHandleWidth / 2.0, (height() - kHandleHeight) / 2.0, kHandleWidth, kHandleHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(nsColor(active ? FigmaColor::stroke_5 : FigmaColor::light_3_26percents));
  painter.drawRoundedRect(handle, kHandleWidth / 2.0, kHandleWidth / 2.0);
}
