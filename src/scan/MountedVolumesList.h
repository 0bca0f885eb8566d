#pragma once

#include <QByteArray>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "mounts/FolderFileSystem.h"
#include "mounts/SystemRoots.h"

class VolumeItem;
struct MountEntry;

// The mounted volumes a user cares about, as sidebar records: built from the
// kernel's mount table, refreshed in place, trimmed when a volume goes away.
// Paths are compared as exact bytes. Main thread only.
class MountedVolumesList {
 public:
  using VolumeArray = std::vector<std::shared_ptr<VolumeItem>>;

  // Where the facts come from: the running system unless a test gives a
  // fixture copy of /proc, /sys and /run and its own file-system answers.
  struct Sources {
    SystemRoots roots;
    std::function<std::optional<FolderFileSystem>(const QByteArray& path)> fileSystemOf = FolderFileSystem::ofFolder;
  };

  MountedVolumesList();
  explicit MountedVolumesList(Sources sources);
  ~MountedVolumesList();

  // Empties the list and fills it with the mounted volumes; true.
  bool enumerateVolumes();
  // The mount points of the volumes a user cares about, in mount order.
  std::vector<QByteArray> mountedVolumePaths() const;
  // Adds the volume mounted at `path` to `array` unless its file-system type
  // is "mtmfs".
  void checkIfValidVolumeAtPath(const QByteArray& path, VolumeArray& array);
  // The record of the volume mounted at `path`, appended to `array` (the
  // list itself when null); null for a path that is no visible mount point,
  // whose file system cannot be asked, a snapshot, or a volume with neither
  // capacity nor free space.
  std::shared_ptr<VolumeItem> addVolumeAtPath(const QByteArray& path, VolumeArray* array = nullptr);
  // Builds fresh records and, when their count matches, copies every changed
  // one into the record of the same path (a record whose path is gone takes
  // a fresh record of a new path): true when any changed. False when the
  // counts differ (the caller then enumerates anew).
  bool updateVolumesInfo();
  // The same refresh with the file systems read beforehand (off the main
  // thread, see VolumeSizesReader): a volume without an answer keeps its
  // values this time.
  bool updateVolumesInfo(const std::map<QByteArray, FolderFileSystem>& answers);
  // Removes the first record whose path is `path`.
  void removeVolFromList(const QByteArray& path);

  const VolumeArray& getVolumesInfo() const { return volumes_; }
  std::shared_ptr<VolumeItem> getVolumeItemWithPath(const QByteArray& path) const;
  static bool isSystemMTMFS(const QByteArray& fsType) { return fsType == "mtmfs"; }

 private:
  VolumeArray freshVolumes() const;
  bool refreshFrom(const VolumeArray& fresh);
  // For each record, the index of the fresh record that refreshes it.
  std::vector<size_t> freshPartners(const VolumeArray& fresh) const;
  std::shared_ptr<VolumeItem> makeVolume(const MountEntry& mount) const;

  Sources sources_;
  VolumeArray volumes_;
};
