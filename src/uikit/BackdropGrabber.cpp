#include "uikit/BackdropGrabber.h"

#include <QPainter>
#include <QWidget>

namespace BackdropGrabber {
namespace {

// Draws `chain[level]` without its children, then its children stacked below
// the next widget of the chain, then goes down the chain; stops at the view.
void drawBelow(QPainter& painter, const QList<QWidget*>& chain, int level, const QPoint& viewOrigin) {
  QWidget* widget = chain[level];
  QWidget* window = chain.first();
  const auto offsetOf = [&](const QWidget* other) { return other->mapTo(window, QPoint(0, 0)) - viewOrigin; };
  // Only the window fills its background whatever it says; a widget
  // between it and the view fills its own only when it asks to, so that a
  // clear container does not hide what lies under it.
  const QWidget::RenderFlags background = widget == window ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
  widget->render(&painter, offsetOf(widget), QRegion(), background);
  QWidget* next = chain[level + 1];
  for (QObject* object : widget->children()) {
    if (object == next) break;
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || !child->isVisible()) continue;
    child->render(&painter, offsetOf(child), QRegion(), QWidget::DrawChildren);
  }
  if (level + 2 < chain.size()) drawBelow(painter, chain, level + 1, viewOrigin);
}

}  // namespace

QImage grab(const QWidget& view) {
  const qreal ratio = view.devicePixelRatioF();
  QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QList<QWidget*> chain;
  for (QWidget* widget = const_cast<QWidget*>(&view); widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    chain.prepend(widget);
  }
  if (chain.size() < 2 || image.isNull()) return image;
  QPainter painter(&image);
  drawBelow(painter, chain, 0, view.mapTo(chain.first(), QPoint(0, 0)));
  return image;
}

}  // namespace BackdropGrabber
