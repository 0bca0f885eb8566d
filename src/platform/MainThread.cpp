#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <mutex>
#endif

namespace MainThread {
namespace {

// Qt keeps a reference of its own to a queued call until the post returns,
// so when the main thread runs the call first, the call object is destroyed
// on the posting thread. What the work captured (often the last reference
// to its owner, which may join the very thread that posted) must go on the
// main thread: it is taken out of the call and destroyed here, after it ran.
void runAndLetGo(std::function<void()>& work) { std::exchange(work, nullptr)(); }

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
      [work = std::move(work)]() mutable {
        { std::lock_guard received(handOverMutex); }
        runAndLetGo(work);
      },
      Qt::QueuedConnection);
}
#else
void post(QCoreApplication* app, std::function<void()> work) {
  QMetaObject::invokeMethod(app, [work = std::move(work)]() mutable { runAndLetGo(work); }, Qt::QueuedConnection);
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
