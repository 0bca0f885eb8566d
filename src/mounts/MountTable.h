#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "mounts/MountInfo.h"

// This process's mount table, read once and again only after the kernel
// signals a mount or unmount (POLLPRI on the table's file), so that code
// asking per file pays one poll rather than a parse.
class MountTable {
 public:
  // The table as it is now; empty when it cannot be read.
  static std::shared_ptr<const std::vector<MountEntry>> current();

  // The mount point holding the absolute, link-free `path`: the longest one
  // at or above it.
  static std::optional<QByteArray> mountPointHolding(const std::vector<MountEntry>& table, const QByteArray& path);
  // The first mount point strictly below the absolute, link-free folder
  // `path`, when there is one.
  static std::optional<QByteArray> mountBelow(const std::vector<MountEntry>& table, const QByteArray& path);
  // The top folder of the file system holding `path`'s folder (its links
  // followed), as the mount table now tells it; the folder itself when
  // that cannot be told.
  static QByteArray topFolderOf(const QByteArray& path);

 private:
  MountTable();
  ~MountTable();
  std::shared_ptr<const std::vector<MountEntry>> read();

  std::mutex mutex_;
  int fd_ = -1;
  pid_t owner_ = 0;
  std::shared_ptr<const std::vector<MountEntry>> table_;
};
