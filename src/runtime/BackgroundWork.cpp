#include "runtime/BackgroundWork.h"

#include <QCoreApplication>

#include "runtime/WorkerPool.h"

namespace {

// Never destroyed: the application waits for it (a post routine runs as
// the application object goes, while Qt's data still exists), and nothing
// runs on it after that.
WorkerPool& applicationPool() {
  static WorkerPool* pool = [] {
    qAddPostRoutine([] { applicationPool().waitForDone(); });
    return new WorkerPool(2);
  }();
  return *pool;
}

}  // namespace

void BackgroundWork::start(std::function<void()> work) { WorkerPool::shared().start(std::move(work)); }

void BackgroundWork::startWithinApplication(std::function<void()> work) {
  applicationPool().start(std::move(work));
}
