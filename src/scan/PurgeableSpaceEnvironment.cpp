/*
 * Supplies the real clock, Qt timers, provider and free-space lookup that the purgeable-space code
 * calls through replaceable functions. Settings not assigned here keep the defaults of the struct.
 */
#include "scan/PurgeableSpaceEnvironment.h"

#include <QCoreApplication>
#include <QTimer>

#include "mounts/FolderFileSystem.h"
#include "mounts/PurgeableSpaceProvider.h"

namespace {

class QtRepeatingTimer : public PurgeableSpaceEnvironment::RepeatingTimer {
 public:
  QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
    // The connection ends with timer_, so destroying this object is what stops the ticks.
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    timer_.start(interval);
  }

 private:
  QTimer timer_;
};

// Rounds up so that a timer is not set shorter than asked: 1500 µs becomes 2 ms, and 400 µs
// becomes 1 ms rather than 0.
std::chrono::milliseconds inMilliseconds(PurgeableSpaceEnvironment::Clock::duration duration) {
  return std::chrono::ceil<std::chrono::milliseconds>(duration);
}

}  // namespace

PurgeableSpaceEnvironment PurgeableSpaceEnvironment::standard() {
  PurgeableSpaceEnvironment environment;
  environment.now = [] { return Clock::now(); };
  environment.after = [](Clock::duration delay, std::function<void()> work) {
    // The application object is the context, so the work runs on its thread and is dropped if the
    // application is destroyed first.
    QTimer::singleShot(inMilliseconds(delay), QCoreApplication::instance(), std::move(work));
  };
  environment.repeat = [](Clock::duration interval, std::function<void()> tick) -> std::unique_ptr<RepeatingTimer> {
    return std::make_unique<QtRepeatingTimer>(inMilliseconds(interval), std::move(tick));
  };
  environment.provider = PurgeableSpaceProvider::shared();
  environment.availableCapacity = [](const QByteArray& path) -> std::optional<int64_t> {
    const std::optional<FolderFileSystem> fileSystem = FolderFileSystem::ofFolder(path);
    if (!fileSystem) return std::nullopt;
    return fileSystem->available;
  };
  return environment;
}
