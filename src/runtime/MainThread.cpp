#include "runtime/MainThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace MainThread {
namespace {

// The work handed to the main thread waits here, and Qt carries only an
// event, posted to a receiver of ours, that takes the next piece out. So the
// work crosses threads under a mutex of ours, an order plain to the code and
// to ThreadSanitizer (Qt's own queue hands over behind futexes it cannot
// see; the event is posted and first read under the same mutex), and what
// the work captured is destroyed on the main thread, after it ran, never on
// the posting thread: it often holds the last reference to its owner, which
// may join the very thread that posted. Never destroyed, so that work still
// queued when the process ends is not torn down under threads that may
// still post.
const QEvent::Type kRunNextEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

std::mutex handOverMutex;

std::deque<std::function<void()>>& waitingWork() {
  static auto* waiting = new std::deque<std::function<void()>>;
  return *waiting;
}

void runNext() {
  std::function<void()> work;
  {
    std::lock_guard taking(handOverMutex);
    auto& waiting = waitingWork();
    if (waiting.empty()) return;
    work = std::move(waiting.front());
    waiting.pop_front();
  }
  std::exchange(work, nullptr)();
}

// Holds nothing of its own: whatever thread made it, the main thread reads
// only what the mutex guards.
class RunNextReceiver : public QObject {
 protected:
  bool event(QEvent* event) override {
    bool ours;
    {
      std::lock_guard receiving(handOverMutex);
      ours = event->type() == kRunNextEvent;
    }
    if (!ours) return QObject::event(event);
    runNext();
    return true;
  }
};

QObject* runNextReceiver(QCoreApplication* app) {
  static QObject* receiver = [app] {
    auto* made = new RunNextReceiver;
    made->moveToThread(app->thread());
    return made;
  }();
  return receiver;
}

// Application-wide event filters see the posted event before the receiver
// does, without the mutex: they must look at the receiver first (a widget
// or a window of theirs) and read the event only then. So the receiver is
// made on the main thread, as the application starts, before any thread
// may post.
void makeRunNextReceiverAtStart() { runNextReceiver(QCoreApplication::instance()); }
Q_COREAPP_STARTUP_FUNCTION(makeRunNextReceiverAtStart)

// One event per piece of work, so that the work keeps its place among the
// application's other events.
void post(QCoreApplication* app, std::function<void()> work) {
  QObject* receiver = runNextReceiver(app);
  std::lock_guard handing(handOverMutex);
  waitingWork().push_back(std::move(work));
  QCoreApplication::postEvent(receiver, new QEvent(kRunNextEvent));
}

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
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
  post(app, [&] {
    work();
    std::lock_guard finished(mutex);
    done = true;
    ran.notify_one();
  });
  std::unique_lock waiting(mutex);
  ran.wait(waiting, [&] { return done; });
}

}  // namespace MainThread
