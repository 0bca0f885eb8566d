#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "scan/VolumeReading.h"

// Reads what the sidebar shows of mounted volumes (see VolumeReading)
// without letting one that does not answer (a network share whose server is
// gone, a FUSE drive whose daemon is stopped) hold up the caller: each read
// runs on its own thread, and a read that outlasts the time-out is given up
// (its thread is left to finish on its own). Until such a read has come
// back, its mount point is not asked again: it counts as not answering at
// once, so no thread waits behind another for the same volume and no reader
// waits for it a second time. Mount points are told apart by path, across
// every reader of the process.
class VolumeSizesReader {
 public:
  // Reads one volume; none when it cannot be read.
  using Read = std::function<std::optional<VolumeReading>(const QByteArray& path)>;

  // What the volumes answered.
  struct Answers {
    // Each volume that answered in time and could be read.
    std::map<QByteArray, VolumeReading> read;
    // Each volume that did not answer in time. A volume that answered that
    // it cannot be read is in neither.
    std::set<QByteArray> unanswered;
  };

  static constexpr std::chrono::milliseconds kDefaultTimeout{2000};

  explicit VolumeSizesReader(Read read = VolumeReading::ofMountPoint,
                             std::chrono::milliseconds timeout = kDefaultTimeout);

  // Asks every volume at once and waits until each has answered or the
  // time-out has passed, whichever comes first.
  Answers readAll(const std::vector<QByteArray>& paths) const;

 private:
  Read read_;
  std::chrono::milliseconds timeout_;
};
