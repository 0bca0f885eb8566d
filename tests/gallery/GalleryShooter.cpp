#include "GalleryShooter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QWidget>

namespace {

// Runs the event loop for `milliseconds`, so the window manager and the
// X server have drawn what the window painted.
void settle(int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

bool GalleryShooter::shoot(QWidget& window, const QString& name) const {
  window.raise();
  window.activateWindow();
  settle(600);
  // What the screen shows, where a screen is; the window's own drawing
  // elsewhere (offscreen).
  QPixmap picture;
  if (QScreen* screen = window.screen()) picture = screen->grabWindow(window.winId());
  if (picture.isNull() || picture.size() != window.size() * window.devicePixelRatio()) picture = window.grab();
  const QString path = folder_.filePath(name);
  const bool saved = picture.save(path, "PNG");
  QTextStream(saved ? stdout : stderr) << (saved ? "" : "could not write ") << path << Qt::endl;
  return saved;
}
