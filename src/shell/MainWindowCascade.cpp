#include "shell/MainWindowCascade.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kRecordMoveDelayMs = 300;

// Whether another window's corner is close enough to `corner` to hide it.
bool isTaken(QPoint corner, const QList<QPoint>& taken, int step) {
  for (const QPoint& other : taken) {
    if ((other - corner).manhattanLength() < step) return true;
  }
  return false;
}

}  // namespace

MainWindowCascade::MainWindowCascade(QWidget& window, std::unique_ptr<OpenWindowPlaces> places)
    : window_(&window), places_(std::move(places)) {
  recordTimer_.setSingleShot(true);
  recordTimer_.setInterval(kRecordMoveDelayMs);
  connect(&recordTimer_, &QTimer::timeout, this, [this] { recordPlace(); });
  window.installEventFilter(this);
}

void MainWindowCascade::place() {
  if (!window_ || !places_) return;
  const QScreen* screen = QGuiApplication::screenAt(window_->geometry().center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  window_->move(cascadedTopLeft(window_->pos(), places_->others(), window_->size(), available));
  recordPlace();
}

QPoint MainWindowCascade::cascadedTopLeft(QPoint preferred, const QList<QPoint>& taken, QSize size,
                                          const QRect& available, int step) {
  // A window that does not fit the free area where it would open anyway,
  // or fills it so that no step fits, cascades on without starting over.
  const bool wraps = available.isValid() && available.contains(QRect(preferred, size)) &&
                     available.width() - size.width() >= step && available.height() - size.height() >= step;
  QPoint corner = preferred;
  // Enough tries for a cascade that passes every other window twice.
  const int tries = 2 * static_cast<int>(taken.size()) + 2;
  for (int attempt = 0; attempt < tries && isTaken(corner, taken, step); ++attempt) {
    corner += QPoint(step, step);
    if (wraps && !available.contains(QRect(corner, size))) corner = available.topLeft();
  }
  return corner;
}

bool MainWindowCascade::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Move) recordTimer_.start();
  return QObject::eventFilter(watched, event);
}

void MainWindowCascade::recordPlace() {
  if (window_ && places_) places_->record(window_->pos());
}
