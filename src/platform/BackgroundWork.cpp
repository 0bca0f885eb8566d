#include "platform/BackgroundWork.h"

#include <QThreadPool>
#include <mutex>

namespace {
std::mutex poolHandOverMutex;
}  // namespace

void BackgroundWork::start(std::function<void()> work) { start(*QThreadPool::globalInstance(), std::move(work)); }

// What reaches the pool is a pointer; the work behind it is written and
// read only under the mutex.
void BackgroundWork::start(QThreadPool& pool, std::function<void()> work) {
  auto* handed = new std::function<void()>;
  {
    std::lock_guard starting(poolHandOverMutex);
    *handed = std::move(work);
  }
  pool.start([handed] {
    std::function<void()> received;
    {
      std::lock_guard receiving(poolHandOverMutex);
      received = std::move(*handed);
    }
    delete handed;
    received();
    // What the work wrote is the waiter's to read once the pool is done.
    std::lock_guard finished(poolHandOverMutex);
  });
}

void BackgroundWork::waitForDone(QThreadPool& pool) {
  pool.waitForDone();
  std::lock_guard waited(poolHandOverMutex);
}
