#include "shell/FirstFrameTimestamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

// Reports the first paint of the window it watches, then goes.
class FirstPaintReporter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || reported_) return false;
    reported_ = true;
    // The window paints its children and hands the frame over before the
    // event loop takes the next event.
    QMetaObject::invokeMethod(
        this,
        [this] {
          const auto now = std::chrono::steady_clock::now().time_since_epoch();
          std::fprintf(stderr, "trevant-startup shown %lld\n",
                       static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  bool reported_ = false;
};

}  // namespace

void FirstFrameTimestamp::watch(QWidget& window) {
  if (qEnvironmentVariableIsEmpty(kVariable)) return;
  window.installEventFilter(new FirstPaintReporter(&window));
}
