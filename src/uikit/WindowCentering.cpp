/*
 * Centres by frames, title bar included, each time from the geometry Qt reports at the call.
 */
#include "uikit/WindowCentering.h"

#include "uikit/WindowEmbedding.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowCentering {

void placeInTheCenterOfTheWindow(QWidget& window, const QWidget& other) {
  const QRect frame = other.frameGeometry();
  const QSize size = window.frameGeometry().size();
  // A 400x300 window over an 800x600 frame at (100, 100) gets the offset (200, 150) and moves to
  // (300, 250).
  window.move(frame.topLeft() + WindowEmbedding::centredOrigin(frame.size(), size));
}

void showWindowInTheCenter(QWidget& window, const QWidget& other) {
  // Shown first, since showing can still settle the size of a window never sized before.
  window.show();
  placeInTheCenterOfTheWindow(window, other);
}

void placeInTheCenterOfTheScreen(QWidget& window) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace WindowCentering
