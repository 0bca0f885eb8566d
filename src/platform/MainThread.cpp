#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#include <mutex>
#endif

namespace MainThread {
namespace {

#if defined(__SANITIZE_THREAD__)
// Qt hands queued calls over behind futexes that ThreadSanitizer cannot see,
// so it takes everything the poster wrote before the post for a race with
// the call. Holding one mutex around the post and at the start of the call
// shows it the order. Only sanitizer builds pay for it.
std::mutex handOverMutex;

void post(QCoreApplication* app, std::function<void()> work) {
  std::lock_guard posting(handOverMutex);
  QMetaObject::invokeMethod(
      app,
      [work = std::move(work)] {
        { std::lock_guard received(handOverMutex); }
        work();
      },
      Qt::QueuedConnection);
}
#else
void post(QCoreApplication* app, std::function<void()> work) {
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}
#endif

}  // namespace

bool isCurrent() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void dispatchAsync(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;  // no event loop any more: the process is ending
  post(app, std::move(work));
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
