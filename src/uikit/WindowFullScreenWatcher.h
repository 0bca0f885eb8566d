#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Tells when a window enters or leaves full screen, as the pair of calls a
// window delegate gets around the change. Qt reports only the new state
// (WindowStateChange), so `willChange` runs when it arrives and `didChange`
// once the events queued with it, the new size among them, were handled.
// Both get whether the window is now in full screen. Other state changes
// (maximising, minimising) call neither.
class WindowFullScreenWatcher : public QObject {
 public:
  using Handler = std::function<void(bool fullScreen)>;

  WindowFullScreenWatcher(QWidget& window, Handler willChange, Handler didChange);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  Handler willChange_;
  Handler didChange_;
  bool fullScreen_;
};
