#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Runs blocks one after another on a thread of its own, in the order given.
class SerialWorkQueue {
 public:
  explicit SerialWorkQueue(std::string label);
  ~SerialWorkQueue();  // runs what is queued, then ends the thread
  SerialWorkQueue(const SerialWorkQueue&) = delete;
  SerialWorkQueue& operator=(const SerialWorkQueue&) = delete;

  const std::string& label() const { return label_; }
  void async(std::function<void()> work);
  // Runs `work` after everything queued before it and waits for it.
  void sync(const std::function<void()>& work);

 private:
  void run();

  std::string label_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  bool stopping_ = false;
  std::thread thread_;
};
