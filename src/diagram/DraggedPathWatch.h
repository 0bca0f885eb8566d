#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

// Watches the path of an item dragged out of the diagram once the drag has
// ended: whatever the drop reported, the item may be gone (a file manager
// that trashed or moved it), and file managers do so asynchronously, some
// reporting the drop as ignored. The path is checked at once, then every
// kCheckSeconds until kWatchSeconds have passed; the first check that finds
// nothing there reports the path as gone, once. Watching a new path ends
// the watch of the previous one; a pending check of an ended watch, or of a
// watch that no longer exists, does nothing. Main thread only.
class DraggedPathWatch {
 public:
  // Runs `work` after `seconds` on the main thread.
  using Scheduler = std::function<void(double seconds, std::function<void()> work)>;
  // Whether there is an entry at the path itself (a symbolic link counts).
  using Exists = std::function<bool(const QByteArray& path)>;
  using Gone = std::function<void(const QByteArray& path)>;

  static constexpr double kWatchSeconds = 5.0;
  static constexpr double kCheckSeconds = 0.25;

  // `exists` asks the file system unless given.
  DraggedPathWatch(Scheduler scheduler, Gone gone, Exists exists = {});

  void watch(const QByteArray& path);
  void cancel() { run_.reset(); }
  bool isWatching() const { return run_ != nullptr; }

 private:
  struct Run {
    QByteArray path;
    int checksLeft;
  };
  void check(std::shared_ptr<Run> run);

  Scheduler scheduler_;
  Gone gone_;
  Exists exists_;
  std::shared_ptr<Run> run_;
};
