#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "mounts/SystemRoots.h"

// One line of the kernel's mount table (/proc/self/mountinfo). Paths are the
// raw bytes of the file system with the table's octal escapes undone.
struct MountEntry {
  int mountId = 0;
  int parentId = 0;
  unsigned major = 0;
  unsigned minor = 0;
  QByteArray root;  // the folder of the file system that is mounted
  QByteArray mountPoint;  // where it is mounted
  QByteArray mountOptions;
  QByteArray fsType;
  QByteArray source;
  QByteArray superOptions;

  bool isReadOnly() const;
};

namespace MountInfo {

// Undoes the table's escapes: a backslash and three octal digits stand for
// one byte ("\040" is a space); anything else is kept as it is.
QByteArray unescape(QByteArrayView field);
// One line of the table; none when it is malformed.
std::optional<MountEntry> parseLine(const QByteArray& line);
// Every well-formed line of a table, in order.
std::vector<MountEntry> parse(const QByteArray& text);

// The table of this process: <proc>/self/mountinfo. Empty when unreadable.
QString tablePath(const SystemRoots& roots);
std::vector<MountEntry> read(const SystemRoots& roots);

// Shares reached over the network (NFS, SMB, SSH and the like).
bool isNetworkFileSystem(const MountEntry& entry);
// The system's own pseudo and internal mounts, which no user scans.
bool isHiddenMount(const MountEntry& entry);
// The mounts a user cares about: hidden mounts dropped, one per mount point
// (a later mount covers an earlier one at the same place).
std::vector<MountEntry> visibleMounts(const std::vector<MountEntry>& table);
// The entry mounted at exactly this path among the visible ones.
std::optional<MountEntry> visibleMountAt(const std::vector<MountEntry>& table, const QByteArray& mountPoint);

}  // namespace MountInfo
