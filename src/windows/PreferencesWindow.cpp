/*
 * Binds Escape to the close button and offers each key press to the handler first; with no
 * handler, or a false answer, the base class gets it.
 */
#include "windows/PreferencesWindow.h"

#include <QKeyEvent>

PreferencesWindow::PreferencesWindow(const QRect& contentRect, QWidget* parent)
    : WindowWithCustomControlsCanBecomeKeyWindow(contentRect, parent) {
  setKeyEquivalent(QStringLiteral("\x1b"), NSWindowButton::closeButton);
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
  if (keyHandler_ && keyHandler_(*event)) {
    event->accept();
    return;
  }
  WindowWithCustomControlsCanBecomeKeyWindow::keyPressEvent(event);
}
