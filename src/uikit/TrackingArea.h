#pragma once

class QWidget;

// Which pointer events a view asks for over its whole bounds, and when. Qt
// sends enter and leave events to every widget; a view that keeps a tracking
// area lets them through only as its options say.
class TrackingArea {
 public:
  enum Option {
    mouseEnteredAndExited = 0x01,
    mouseMoved = 0x02,
    activeInKeyWindow = 0x20,
    activeAlways = 0x80,
  };

  explicit TrackingArea(int options) : options_(options) {}

  int options() const { return options_; }

  // Whether the pointer entering `owner` counts now: the area asks for enter
  // events and is active (always, or while the owner's window is key).
  bool deliversEnter(const QWidget& owner) const;
  // Whether the pointer leaving `owner` counts. Leaving counts for an area
  // that asks for it even while inactive, so that a view entered while its
  // window was key does not stay entered when the pointer leaves after the
  // window lost key. The leave Qt makes up when it hides a view under the
  // pointer does not count: hiding alone does not end a hover.
  bool deliversExit(const QWidget& owner) const;
  // Whether a pointer move over `owner` counts now.
  bool deliversMove(const QWidget& owner) const;

  // Installs the area on `owner` (pointer moves without a pressed button are
  // reported only when the area asks for them) and takes it off again.
  void addTo(QWidget& owner) const;
  static void removeFrom(QWidget& owner);

 private:
  bool isActive(const QWidget& owner) const;

  int options_;
};
