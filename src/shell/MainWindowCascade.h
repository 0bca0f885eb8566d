#pragma once

#include "desktop/OpenWindowPlaces.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <memory>

class QWidget;

// Keeps a new main window off the windows of the program's other running
// instances, as windows cascade: where another instance's window already
// sits at the place it would open, it opens one step down and to the right,
// and so on, starting again from the top-left of the screen's free area
// when the next step would leave it (a window too big for that area where it
// would open anyway just goes on). It records where its window is, and
// follows its moves, for the instances that start after it.
class MainWindowCascade : public QObject {
 public:
  // Down and to the right, about the height of a title bar.
  static constexpr int kStep = 28;

  MainWindowCascade(QWidget& window, std::unique_ptr<OpenWindowPlaces> places);

  // Moves the window, not shown yet, off the others' windows and records
  // its place.
  void place();

  // Where a window of `size` meant for `preferred` opens, given the others'
  // corners and the screen's free area.
  static QPoint cascadedTopLeft(QPoint preferred, const QList<QPoint>& taken, QSize size, const QRect& available,
                                int step = kStep);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void recordPlace();

  QPointer<QWidget> window_;
  std::unique_ptr<OpenWindowPlaces> places_;
  // A move is recorded once the window has come to rest.
  QTimer recordTimer_;
};
