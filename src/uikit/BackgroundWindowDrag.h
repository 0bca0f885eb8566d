#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

// A press on a window's background that may become a move of the window.
// The press is only remembered; the window system is asked to move the
// window once the pointer has travelled the platform's drag distance with
// the main button still held. A press and release without that travel is an
// ordinary click: asking for the move on the press itself leaves the window
// following the pointer when the release comes before the window system
// takes the pointer over (a touchpad tap does that).
class BackgroundWindowDrag : public QObject {
  Q_OBJECT

 public:
  // Remembers a press of the main button on `window`'s background; other
  // buttons are ignored.
  static void pressed(QWidget& window, const QMouseEvent& press);
  // Whether a press waits for the pointer to travel.
  static bool isPending();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static BackgroundWindowDrag& shared();
  void remember(QWidget& window, QPoint globalPress);
  void forget();

  QPointer<QWidget> window_;
  QPoint globalPress_;
};
