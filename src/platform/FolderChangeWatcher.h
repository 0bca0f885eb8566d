#pragma once

#include <QString>
#include <functional>
#include <thread>

// Watches one folder with inotify on a thread of its own and calls
// `onChange` on that thread once for every change of the folder's entries
// (made, removed, renamed, written) and of the folder itself. When the
// kernel's event queue overflows, the lost changes are reported as one.
class FolderChangeWatcher {
 public:
  using Callback = std::function<void()>;

  FolderChangeWatcher(const QString& folder, Callback onChange);
  ~FolderChangeWatcher();  // stops the thread and waits for it
  FolderChangeWatcher(const FolderChangeWatcher&) = delete;
  FolderChangeWatcher& operator=(const FolderChangeWatcher&) = delete;

  // Whether the folder is being watched (it existed when the watch began).
  bool isWatching() const { return watchDescriptor_ >= 0; }
  // Ends the watch; no call of `onChange` starts after it returns. Safe to
  // call more than once, but not from `onChange` itself.
  void stop();

 private:
  void run();
  // Reads what is ready and answers how many changes it held.
  int readChanges();

  Callback onChange_;
  int inotifyDescriptor_ = -1;
  int watchDescriptor_ = -1;
  int wakeDescriptor_ = -1;  // an eventfd that tells the thread to end
  std::thread thread_;
};
