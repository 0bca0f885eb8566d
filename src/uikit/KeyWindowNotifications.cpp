#include "uikit/KeyWindowNotifications.h"

#include "runtime/NotificationCenter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace KeyWindowNotifications {
namespace {

// Sees every activation event of the application and posts the ones of
// top-level widgets.
class ActivationWatcher : public QObject {
 public:
  using QObject::QObject;

  // The receiver is looked at first: an event posted from another thread
  // (MainThread's) is read only by its own receiver.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) {
        NotificationCenter::defaultCenter().post(type == QEvent::WindowActivate ? kDidBecomeKey : kDidResignKey,
                                                 object(widget));
      }
    }
    return false;
  }
};

}  // namespace

void install() {
  static QPointer<ActivationWatcher> watcher;
  if (watcher || !qApp) return;
  watcher = new ActivationWatcher(qApp);
  qApp->installEventFilter(watcher);
}

QVariant object(const QWidget* window) {
  return QVariant::fromValue(static_cast<QObject*>(const_cast<QWidget*>(window)));
}

QWidget* window(const Notification& notification) {
  auto* object = notification.object.value<QObject*>();
  auto* widget = qobject_cast<QWidget*>(object);
  return widget && widget->isWindow() ? widget : nullptr;
}

}  // namespace KeyWindowNotifications
