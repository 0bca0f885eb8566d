#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Runs blocks one after another on a thread of its own, in the order given.
class SerialWorkQueue {
 public:
  explicit SerialWorkQueue(std::string label);
  // Runs what is queued, then ends the thread. When a block lets go of the
  // queue's owner, the queue is destroyed on its own thread: it then runs
  // what is left right there and leaves the thread to end by itself.
  ~SerialWorkQueue();
  SerialWorkQueue(const SerialWorkQueue&) = delete;
  SerialWorkQueue& operator=(const SerialWorkQueue&) = delete;

  const std::string& label() const { return label_; }
  void async(std::function<void()> work);
  // Runs `work` after everything queued before it and waits for it.
  void sync(const std::function<void()>& work);
  // Whether the caller is the queue's own thread (a block being run).
  bool runsHere() const { return thread_.get_id() == std::this_thread::get_id(); }

 private:
  // What the thread works on. The thread holds it too, so that it outlives
  // a queue destroyed by one of its own blocks.
  struct Pending {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> work;
    bool stopping = false;
  };

  static void run(const std::shared_ptr<Pending>& pending);
  void runRemainingHere();

  std::string label_;
  std::shared_ptr<Pending> pending_;
  std::thread thread_;
};
