#include "diagram/DraggedPathWatch.h"

#include <cmath>

#include "files/FileStatus.h"

DraggedPathWatch::DraggedPathWatch(Scheduler scheduler, Gone gone, Exists exists)
    : scheduler_(std::move(scheduler)), gone_(std::move(gone)), exists_(std::move(exists)) {
  if (!exists_) exists_ = [](const QByteArray& path) { return FileStatus::exists(path); };
}

void DraggedPathWatch::watch(const QByteArray& path) {
  const int laterChecks = static_cast<int>(std::lround(kWatchSeconds / kCheckSeconds));
  run_ = std::make_shared<Run>(Run{path, laterChecks});
  check(run_);
}

void DraggedPathWatch::check(std::shared_ptr<Run> run) {
  if (!exists_(run->path)) {
    // Ended before reporting: what `gone_` does may start a new watch.
    run_.reset();
    gone_(run->path);
    return;
  }
  if (run->checksLeft-- <= 0) {
    run_.reset();
    return;
  }
  // The run is held only by this watch, so a check whose run is gone
  // belongs to an ended watch, or to one that no longer exists.
  std::weak_ptr<Run> weak = run;
  scheduler_(kCheckSeconds, [this, weak] {
    if (const std::shared_ptr<Run> current = weak.lock()) check(current);
  });
}
