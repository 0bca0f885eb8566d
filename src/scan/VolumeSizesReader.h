#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "mounts/FolderFileSystem.h"

// Reads the capacity and free space of mounted volumes without letting an
// unreachable one (a network share whose server is gone) hold up the
// caller: each read runs on its own thread, and a read that outlasts the
// time-out is given up (its thread is left to finish on its own).
class VolumeSizesReader {
 public:
  using Sizes = FolderFileSystem;
  // Reads one volume; none when it cannot be read.
  using Read = std::function<std::optional<Sizes>(const QByteArray& path)>;

  static constexpr std::chrono::milliseconds kDefaultTimeout{2000};

  explicit VolumeSizesReader(Read read = FolderFileSystem::ofFolder, std::chrono::milliseconds timeout = kDefaultTimeout);

  // The sizes of every volume read in time; the others are left out.
  std::map<QByteArray, Sizes> readAll(const std::vector<QByteArray>& paths) const;

 private:
  Read read_;
  std::chrono::milliseconds timeout_;
};
