#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "scan/MountedVolumeLookup.h"
#include "scan/MountedVolumesList.h"

class BiggestFilesController;
class ObservableBoolean;
class SimpleObservableBoolean;
class CSWalkOperation;
class FolderSystemItem;
class ItemTree;
class PurgeableSpaceProvider;
class ScanningInfoObserver;

// The scanner's facade: starts and stops walks and holds the current tree.
// Every call is made on the main thread; the scan's notifications are posted
// on it to the default notification centre:
//   "HLUpdateProgressNotification"  object: the counted size (qint64)
//   "FinishWalkingVolume"           object: this model
//   "WalkingVolumeCanceled"         object: this model
// Each walk ends with exactly one of the last two.
class CModel {
 public:
  CModel();
  explicit CModel(std::weak_ptr<ScanningInfoObserver> observer);
  ~CModel();
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;

  // Starts walking `path` (raw bytes) and answers the new root, which fills
  // in as the walk goes on. A running walk is stopped first.
  FolderSystemItem* StartWalkWithPath(const QByteArray& path, uint64_t ocSize,
                                      std::shared_ptr<BiggestFilesController> bigController);
  FolderSystemItem* StartWalkWithPath(const QString& path, uint64_t ocSize,
                                      std::shared_ptr<BiggestFilesController> bigController);
  // True when a walk under way was stopped: its "WalkingVolumeCanceled"
  // follows.
  bool StopWalking();

  FolderSystemItem* getRootItem() const;
  const std::shared_ptr<ItemTree>& resultTree() const { return tree_; }
  void ClearResultsTree();
  const std::optional<QByteArray>& startPath() const { return startPath_; }
  void setStartPath(const std::optional<QByteArray>& path);
  // The observer's scanning boolean; without an observer, one of the
  // model's own that follows the start path.
  std::shared_ptr<ObservableBoolean> isScanning() const;
  std::shared_ptr<ScanningInfoObserver> scanningInfoObserver() const { return observer_.lock(); }
  void setScanningInfoObserver(std::weak_ptr<ScanningInfoObserver> observer) { observer_ = std::move(observer); }
  // Full paths of the folders the last finished walk could not open.
  std::vector<QByteArray> foldersWithDenied() const;

  // Called by the walk on the main thread.
  void updateprogress(const CSWalkOperation& walk);
  void walkfinished(const CSWalkOperation& walk);
  void walkcanceled(const CSWalkOperation& walk);

  // How a start path is recognised as a volume: unless set, by exact path
  // among the mounted volumes the sidebar lists.
  void setVolumeLookup(MountedVolumeLookup lookup) { volumeLookup_ = std::move(lookup); }
  void setPurgeableProvider(std::shared_ptr<PurgeableSpaceProvider> provider) { purgeable_ = std::move(provider); }
  // The attach tick (0.1 s unless set).
  void setAttachInterval(std::chrono::milliseconds interval) { attachInterval_ = interval; }

  // The mounted volumes the sidebar lists (see MountedVolumesList).
  bool enumerateVolumes() { return volumes_.enumerateVolumes(); }
  std::vector<QByteArray> mountedVolumePaths() const { return volumes_.mountedVolumePaths(); }
  void checkIfValidVolumeAtPath(const QByteArray& path, MountedVolumesList::VolumeArray& array) {
    volumes_.checkIfValidVolumeAtPath(path, array);
  }
  std::shared_ptr<VolumeItem> addVolumeAtPath(const QByteArray& path, MountedVolumesList::VolumeArray* array = nullptr) {
    return volumes_.addVolumeAtPath(path, array);
  }
  bool updateVolumesInfo() { return volumes_.updateVolumesInfo(); }
  bool updateVolumesInfo(const VolumeSizesReader::Answers& answers) {
    return volumes_.updateVolumesInfo(answers);
  }
  void removeVolFromList(const QByteArray& path) { volumes_.removeVolFromList(path); }
  const MountedVolumesList::VolumeArray& getVolumesInfo() const { return volumes_.getVolumesInfo(); }
  std::shared_ptr<VolumeItem> getVolumeItemWithPath(const QByteArray& path) const {
    return volumes_.getVolumeItemWithPath(path);
  }
  // Where the volume facts come from (the running system unless set).
  void setVolumeSources(MountedVolumesList::Sources sources) { volumes_ = MountedVolumesList(std::move(sources)); }

 private:
  void initRootItem();
  std::optional<MountedVolumeRecord> listedVolumeAt(const QByteArray& path) const;

  std::weak_ptr<ScanningInfoObserver> observer_;
  std::optional<QByteArray> startPath_;
  std::shared_ptr<ItemTree> tree_;
  std::shared_ptr<CSWalkOperation> walk_;
  MountedVolumeLookup volumeLookup_;
  std::shared_ptr<PurgeableSpaceProvider> purgeable_;
  std::chrono::milliseconds attachInterval_;
  std::shared_ptr<SimpleObservableBoolean> ownScanning_;
  MountedVolumesList volumes_;
};
