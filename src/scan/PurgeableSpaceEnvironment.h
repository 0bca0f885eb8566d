#pragma once

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class PurgeableSpaceProvider;

// What the purgeable-space cleaner and its freeing runs take from outside:
// one clock with its timers for every delay they keep (the refresh timer,
// the gap between refreshes, the checks of a run), the provider that measures
// and frees, and the volume's available capacity. Tests put a manual clock
// in, so nothing waits for real time.
struct PurgeableSpaceEnvironment {
  using Clock = std::chrono::steady_clock;

  // A repeating timer; it stops when released.
  class RepeatingTimer {
   public:
    virtual ~RepeatingTimer() = default;
  };

  // Now, on the same clock the timers use.
  std::function<Clock::time_point()> now;
  // Runs `work` on the main thread once `delay` has passed. Called on the
  // main thread.
  std::function<void(Clock::duration delay, std::function<void()> work)> after;
  // Runs `tick` on the main thread every `interval` until the answer is
  // released. Called on the main thread.
  std::function<std::unique_ptr<RepeatingTimer>(Clock::duration interval, std::function<void()> tick)> repeat;
  std::shared_ptr<PurgeableSpaceProvider> provider;
  // The bytes an unprivileged user may still write on the volume of `path`;
  // none when they cannot be read.
  std::function<std::optional<int64_t>(const QByteArray& path)> availableCapacity;

  // How often the scanned volumes are measured again while the application
  // is active, and at least how long apart.
  Clock::duration refreshInterval = std::chrono::seconds(300);
  Clock::duration refreshGap = std::chrono::seconds(120);
  // How long a freeing run waits between two looks at the estimate, and how
  // many looks it takes before it gives up.
  Clock::duration checkInterval = std::chrono::seconds(10);
  int maxChecks = 30;

  // The monotonic clock, Qt timers on the main thread, the shared provider
  // and statvfs.
  static PurgeableSpaceEnvironment standard();
};
