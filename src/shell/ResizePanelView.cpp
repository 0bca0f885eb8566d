#include "shell/ResizePanelView.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "platform/UserDefaults.h"

namespace {

// Raised to the minimum, then lowered to the maximum (which wins).
double clampedWidth(double width, double maximum) {
  return std::min(std::max(width, ResizePanelView::kMinimumWidth), maximum);
}

}  // namespace

ResizePanelView::ResizePanelView(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeHorCursor);
  setMouseTracking(true);
}

double ResizePanelView::maxWidthForWindowWidth(double windowWidth) { return windowWidth - kWindowReserve; }

double ResizePanelView::restoreWidthWithConstraint(QWidget* panel, double windowWidth) {
  const QVariant stored = UserDefaults::standard()->value(QString::fromLatin1(kWidthKey));
  bool isNumber = false;
  double width = kMinimumWidth;
  if (stored.isValid() && (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong ||
                           stored.typeId() == QMetaType::Int)) {
    width = stored.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(width)) width = kMinimumWidth;
  }
  // A width stored in a wider window must still fit this one (a window
  // without a width yet sets no maximum).
  if (windowWidth > 0) width = clampedWidth(width, maxWidthForWindowWidth(windowWidth));
  else width = std::max(width, kMinimumWidth);
  if (panel) panel->setFixedWidth(static_cast<int>(std::lround(width)));
  return width;
}

void ResizePanelView::beginResize(double windowX, double windowWidth) {
  if (auto delegate = delegate_.lock()) delegate->resizePanelViewWillResize(this);
  if (!constraint_) return;
  startPoint_ = windowX;
  initialWidth_ = constraint_->width();
  maxWidth_ = maxWidthForWindowWidth(windowWidth);
}

void ResizePanelView::dragTo(double windowX) {
  if (!startPoint_ || !initialWidth_ || !constraint_) return;
  const double offset = *startPoint_ - windowX;
  const double width = clampedWidth(std::abs(*initialWidth_ + offset), maxWidth_);
  constraint_->setFixedWidth(static_cast<int>(std::lround(width)));
  UserDefaults::standard()->setValue(QString::fromLatin1(kWidthKey), width);
}

void ResizePanelView::endResize() {
  if (auto delegate = delegate_.lock()) delegate->resizePanelViewDidResize(this);
}

void ResizePanelView::mousePressEvent(QMouseEvent* event) {
  QWidget* top = window();
  beginResize(mapTo(top, event->position()).x(), top->width());
  event->accept();
}

void ResizePanelView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  dragTo(mapTo(window(), event->position()).x());
}

void ResizePanelView::mouseReleaseEvent(QMouseEvent*) { endResize(); }
