#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mounts/FolderFileSystem.h"
#include "mounts/SystemRoots.h"
#include "scan/VolumeSizesReader.h"

class VolumeItem;
struct MountEntry;

// The mounted volumes a user cares about, as sidebar records: built from the
// kernel's mount table, refreshed in place, trimmed when a volume goes away.
// Paths are compared as exact bytes. Main thread only.
//
// Every volume is asked through a VolumeSizesReader, so that none that does
// not answer holds up the caller beyond the reader's time-out: such a volume
// is listed all the same, as not answering (see VolumeItem::isAnswering).
class MountedVolumesList {
 public:
  using VolumeArray = std::vector<std::shared_ptr<VolumeItem>>;

  // Where the facts come from: the running system unless a test gives a
  // fixture copy of /proc, /sys and /run and its own file-system answers.
  struct Sources {
    SystemRoots roots;
    std::function<std::optional<FolderFileSystem>(const QByteArray& path)> fileSystemOf = FolderFileSystem::ofFolder;
    // How long the volumes are waited for when they are asked.
    std::chrono::milliseconds answerTimeout = VolumeSizesReader::kDefaultTimeout;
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
  // whose file system answers that it cannot be asked, a snapshot, or a
  // volume with neither capacity nor free space.
  std::shared_ptr<VolumeItem> addVolumeAtPath(const QByteArray& path, VolumeArray* array = nullptr);
  // Builds fresh records and, when their count matches, copies every changed
  // one into the record of the same path (a record whose path is gone takes
  // a fresh record of a new path): true when any changed. False when the
  // counts differ (the caller then enumerates anew). A listed volume that
  // does not answer keeps its values and is marked as not answering.
  bool updateVolumesInfo();
  // The same refresh with the volumes read beforehand (off the main thread,
  // see VolumeSizesReader): a volume that was not asked keeps its values.
  bool updateVolumesInfo(const VolumeSizesReader::Answers& answers);
  // Removes the first record whose path is `path`.
  void removeVolFromList(const QByteArray& path);

  const VolumeArray& getVolumesInfo() const { return volumes_; }
  std::shared_ptr<VolumeItem> getVolumeItemWithPath(const QByteArray& path) const;
  static bool isSystemMTMFS(const QByteArray& fsType) { return fsType == "mtmfs"; }

 private:
  VolumeSizesReader::Answers ask(const std::vector<QByteArray>& paths) const;
  // The records of the mounted volumes that answered or did not answer in
  // time, in mount order.
  VolumeArray freshVolumes(const VolumeSizesReader::Answers& answers) const;
  // Refreshes the records from `fresh`, in which a listed volume that did
  // not answer keeps its own record, marked as not answering.
  bool refreshKeepingUnanswered(VolumeArray fresh, const VolumeSizesReader::Answers& answers);
  bool refreshFrom(const VolumeArray& fresh);
  // For each record, the index of the fresh record that refreshes it.
  std::vector<size_t> freshPartners(const VolumeArray& fresh) const;
  // The record of a volume from what it answered: null when it answered
  // that it cannot be read.
  std::shared_ptr<VolumeItem> volumeFrom(const MountEntry& mount, const VolumeSizesReader::Answers& answers) const;
  // The record of a volume from its reading; one not answering without.
  std::shared_ptr<VolumeItem> makeVolume(const MountEntry& mount, const std::optional<VolumeReading>& reading) const;

  Sources sources_;
  VolumeArray volumes_;
};
