#include "uikit/BackgroundWindowDrag.h"

#include "uikit/WindowSystemMoves.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

void BackgroundWindowDrag::pressed(QWidget& window, const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton) return;
  shared().remember(window, press.globalPosition().toPoint());
}

bool BackgroundWindowDrag::isPending() { return !shared().window_.isNull(); }

BackgroundWindowDrag& BackgroundWindowDrag::shared() {
  static auto* drag = new BackgroundWindowDrag();
  return *drag;
}

// The application's filter sees the pointer's moves wherever the press's
// implicit grab sends them, whichever view below or above takes them; it is
// installed only while a press waits.
void BackgroundWindowDrag::remember(QWidget& window, QPoint globalPress) {
  window_ = &window;
  globalPress_ = globalPress;
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
    application->installEventFilter(this);
  }
}

void BackgroundWindowDrag::forget() {
  window_.clear();
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool BackgroundWindowDrag::eventFilter(QObject* watched, QEvent* event) {
  // The pointer's events go to widgets and windows; an event posted from
  // another thread to anything else (MainThread's) is read only by its
  // receiver.
  if (!watched->isWidgetType() && !watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      // A release ends the click; a new press is remembered again by the
      // background it reaches, after this filter has seen it.
      forget();
      break;
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (!move->buttons().testFlag(Qt::LeftButton)) {
        forget();
        break;
      }
      const int travelled = (move->globalPosition().toPoint() - globalPress_).manhattanLength();
      if (travelled < QGuiApplication::styleHints()->startDragDistance()) break;
      const QPointer<QWidget> window = window_;
      const QPoint globalPress = globalPress_;
      forget();
      // The pointer's travel so far counts: the pressed point stays under it.
      if (window) WindowSystemMoves::shared().startMoveFrom(*window, globalPress);
      break;
    }
    default:
      break;
  }
  return false;
}
