#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace MainThread {

bool isCurrent() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void dispatchAsync(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;  // no event loop any more: the process is ending
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void dispatchSync(const std::function<void()>& work) {
  if (isCurrent()) {
    work();
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

}  // namespace MainThread
