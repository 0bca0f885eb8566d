#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Reads the capacity and free space of mounted volumes without letting an
// unreachable one (a network share whose server is gone) hold up the
// caller: each read runs on its own thread, and a read that outlasts the
// time-out is given up (its thread is left to finish on its own).
class VolumeSizesReader {
 public:
  struct Sizes {
    int64_t size = 0;
    int64_t freeSize = 0;
    bool operator==(const Sizes&) const = default;
  };
  // Reads one volume; none when it cannot be read.
  using Read = std::function<std::optional<Sizes>(const QByteArray& path)>;

  static constexpr std::chrono::milliseconds kDefaultTimeout{2000};

  explicit VolumeSizesReader(Read read = statvfsRead, std::chrono::milliseconds timeout = kDefaultTimeout);

  // The sizes of every volume read in time; the others are left out.
  std::map<QByteArray, Sizes> readAll(const std::vector<QByteArray>& paths) const;

  static std::optional<Sizes> statvfsRead(const QByteArray& path);

 private:
  Read read_;
  std::chrono::milliseconds timeout_;
};
