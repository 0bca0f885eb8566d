/*
 * Paints a rounded bar over the whole widget and, when a last tab is set, a pill placed from that
 * tab's geometry at the moment of painting.
 */
#include "accessview/GASelectedTabView.h"

#include "accessview/GAStyles.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kTabBarCornerRadius = 3;
}  // namespace

GASelectedTabView::GASelectedTabView(QWidget* parent) : QWidget(parent) {}

// geometry() is relative to the tab's parent, so that parent should be this view. A tab at (100,
// 2, 50, 16) gives (103, 1, 58, 16).
QRectF GASelectedTabView::highlightRect() const {
  if (!lastTab_) return QRectF();
  const QRectF frame(lastTab_->geometry());
  // One point higher in the design's upward axis.
  return QRectF(frame.x() + 3, frame.y() - 1, frame.width() + 8, frame.height());
}

double GASelectedTabView::highlightCornerRadius() const {
  return lastTab_ && lastTab_->height() > 8 ? 3 : 0;
}

void GASelectedTabView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath bar;
  bar.addRoundedRect(QRectF(rect()), kTabBarCornerRadius, kTabBarCornerRadius);
  painter.fillPath(bar, GAStyles::tabsBackgroundColor());
  // The QPointer turns null when the tab is destroyed; the bar is then painted alone.
  if (!lastTab_) return;
  QPainterPath pill;
  pill.addRoundedRect(highlightRect(), highlightCornerRadius(), highlightCornerRadius());
  painter.fillPath(pill, GAStyles::selectedTabColor());
}
