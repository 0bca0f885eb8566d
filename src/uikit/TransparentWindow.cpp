/*
 * Sets up a frameless window with a see-through background.
 */
#include "uikit/TransparentWindow.h"

TransparentWindow::TransparentWindow(const QRect& contentRect, unsigned, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  // The default empty rectangle is not valid and leaves Qt's own geometry.
  if (contentRect.isValid()) setGeometry(contentRect);
}
