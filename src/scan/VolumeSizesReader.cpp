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
  std::map<QByteArray, VolumeSizesReader::Sizes> sizes;
  size_t finished = 0;
};

}  // namespace

VolumeSizesReader::VolumeSizesReader(Read read, std::chrono::milliseconds timeout)
    : read_(std::move(read)), timeout_(timeout) {}

std::map<QByteArray, VolumeSizesReader::Sizes> VolumeSizesReader::readAll(const std::vector<QByteArray>& paths) const {
  auto results = std::make_shared<Results>();
  for (const QByteArray& path : paths) {
    std::thread([results, path, read = read_] {
      const std::optional<Sizes> sizes = read(path);
      std::lock_guard lock(results->mutex);
      if (sizes) results->sizes[path] = *sizes;
      ++results->finished;
      results->done.notify_all();
    }).detach();
  }
  std::unique_lock lock(results->mutex);
  results->done.wait_for(lock, timeout_, [&] { return results->finished == paths.size(); });
  return results->sizes;
}
