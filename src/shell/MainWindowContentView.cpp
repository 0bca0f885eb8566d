/*
 * Draws the window's background with round corners and cuts the view to the same outline. One
 * radius feeds both: a whole-pixel mask, rebuilt on each resize, and an antialiased clip path made
 * at each paint.
 */
#include "shell/MainWindowContentView.h"

#include "appstyle/VSLDrawer.h"

#include <QPainter>
#include <QPainterPath>

void MainWindowContentView::awakeFromNib() {
  cornerRadius_ = kCornerRadius;
  updateCornerMask();
}

void MainWindowContentView::resizeEvent(QResizeEvent* event) {
  NSViewWindowDraggable::resizeEvent(event);
  updateCornerMask();
}

void MainWindowContentView::updateCornerMask() {
  // Until awakeFromNib sets the radius it is 0, and the view stays a full rectangle.
  if (cornerRadius_ <= 0) {
    clearMask();
    return;
  }
  QPainterPath outline;
  outline.addRoundedRect(rect(), cornerRadius_, cornerRadius_);
  setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void MainWindowContentView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The whole bounds each time, so the corners follow every resize.
  QPainterPath clip;
  clip.addRoundedRect(rect(), cornerRadius_, cornerRadius_);
  painter.setClipPath(clip);
  VSLDrawer::drawImage(painter, QString::fromLatin1(kBackgroundImage), rect());
}
