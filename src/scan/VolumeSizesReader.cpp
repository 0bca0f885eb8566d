#include "scan/VolumeSizesReader.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What the reading threads hand back; shared so that a thread given up on
// can still write into it after the caller has gone.
struct Results {
  std::mutex mutex;
  std::condition_variable done;
  std::map<QByteArray, VolumeReading> read;
  std::set<QByteArray> finished;
};

// The mount points whose read has not come back yet, in the whole process.
// Never destroyed: a thread still waiting on a volume when the program ends
// may come back after the statics are gone.
class ReadsUnderWay {
 public:
  static ReadsUnderWay& shared() {
    static auto* reads = new ReadsUnderWay;
    return *reads;
  }
  // Whether the read of `path` may start (none is under way).
  bool claim(const QByteArray& path) {
    std::lock_guard lock(mutex_);
    return paths_.insert(path).second;
  }
  void release(const QByteArray& path) {
    std::lock_guard lock(mutex_);
    paths_.erase(path);
  }

 private:
  std::mutex mutex_;
  std::set<QByteArray> paths_;
};

}  // namespace

VolumeSizesReader::VolumeSizesReader(Read read, std::chrono::milliseconds timeout)
    : read_(std::move(read)), timeout_(timeout) {}

VolumeSizesReader::Answers VolumeSizesReader::readAll(const std::vector<QByteArray>& paths) const {
  Answers answers;
  auto results = std::make_shared<Results>();
  std::set<QByteArray> asked;
  for (const QByteArray& path : std::set<QByteArray>(paths.begin(), paths.end())) {
    if (!ReadsUnderWay::shared().claim(path)) {
      answers.unanswered.insert(path);
      continue;
    }
    asked.insert(path);
    std::thread([results, path, read = read_] {
      const std::optional<VolumeReading> reading = read(path);
      // Given back before the result is, so that a caller that saw every
      // result may ask again at once.
      ReadsUnderWay::shared().release(path);
      std::lock_guard lock(results->mutex);
      if (reading) results->read.emplace(path, *reading);
      results->finished.insert(path);
      results->done.notify_all();
    }).detach();
  }
  std::unique_lock lock(results->mutex);
  results->done.wait_for(lock, timeout_, [&] { return results->finished.size() == asked.size(); });
  answers.read = results->read;
  for (const QByteArray& path : asked) {
    if (!results->finished.count(path)) answers.unanswered.insert(path);
  }
  return answers;
}
