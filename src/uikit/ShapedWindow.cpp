/*
 * Carries out the choice kept in translucent_: a see-through window skips backdrop and mask, an
 * opaque one uses both. A subclass whose outline changes while the size stays the same must call
 * updateShape() itself.
 */
#include "uikit/ShapedWindow.h"

#include <QPainter>
#include <QRegion>

#include "uikit/CompositingManager.h"

ShapedWindow::ShapedWindow(Qt::WindowFlags flags)
    : QWidget(nullptr, flags | Qt::FramelessWindowHint), translucent_(CompositingManager::shared()->isRunning()) {
  if (translucent_) {
    setAttribute(Qt::WA_TranslucentBackground);
  } else {
    // paintBackdrop() covers every pixel the mask leaves.
    setAttribute(Qt::WA_NoSystemBackground);
  }
}

QColor ShapedWindow::shownColor(QColor color) const {
  if (!translucent_) color.setAlpha(255);
  return color;
}

void ShapedWindow::paintBackdrop(QPainter& painter, const QColor& color) const {
  if (!translucent_) painter.fillRect(rect(), shownColor(color));
}

// The constructor cannot do this, as windowShape() is still pure virtual there.
void ShapedWindow::updateShape() {
  if (translucent_) return;
  setMask(QRegion(windowShape().toFillPolygon().toPolygon()));
}

void ShapedWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateShape();
}
