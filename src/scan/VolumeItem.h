#pragma once

#include <optional>

#include "scan/TopLevelItem.h"

struct BlockDeviceDetails;

// A mounted volume in the sidebar: its capacity, free space and node count
// from the file system, its flags from the mount, and what the machine tells
// about the device behind it.
class VolumeItem : public TopLevelItem {
 public:
  VolumeItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes);
  // The same with the mount point's dates read beforehand (see VolumeReading).
  VolumeItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes,
             const FileSystemItemAttributes& dates);

  // Takes over the device facts (cleared first); the volume mounted at "/"
  // is the boot volume.
  void getDeepInfo(const BlockDeviceDetails& details);

  // Both without a device protocol, or both with the same protocol and the
  // same media class: the volumes share a sidebar group.
  bool ifHavetheSameChars(const VolumeItem& other) const;
  bool isEqual(const TopLevelItem& other) const override;
  void setPropsFrom(const TopLevelItem& other) override;

  bool removable() const { return removable_; }
  void setRemovable(bool on) { removable_ = on; }
  bool writeble() const { return writeble_; }
  void setWriteble(bool on) { writeble_ = on; }
  bool unmountable() const { return unmountable_; }
  void setUnmountable(bool on) { unmountable_ = on; }
  bool ejectable() const { return bEjectable_; }
  void setEjectable(bool on) { bEjectable_ = on; }
  bool automounted() const { return bAutomounted_; }
  void setAutomounted(bool on) { bAutomounted_ = on; }
  // Space an unprivileged user can still fill (f_bavail), as last read; none
  // for a record made without it.
  std::optional<int64_t> availableSize() const { return availableSize_; }
  void setAvailableSize(std::optional<int64_t> bytes) { availableSize_ = bytes; }
  // That space, or the free size when it was not read.
  int64_t getAvailableSize() const override { return availableSize_.value_or(getfsize()); }
  // Whether the volume answered the last time it was asked. One that did
  // not (a network share whose server is gone, a FUSE drive whose daemon is
  // stopped) keeps what it answered before, or nothing when it never did.
  bool isAnswering() const { return answering_; }
  void setAnswering(bool on) { answering_ = on; }
  int64_t getFilesCount() const { return nFiles_; }
  void setFilesCount(int64_t count) { nFiles_ = count; }
  int64_t getFoldersCount() const { return nFolders_; }
  void setFoldersCount(int64_t count) { nFolders_ = count; }
  bool isBootable() const { return bootable_; }
  void setBootable(bool on) { bootable_ = on; }
  // 1 internal, 0 external, -1 unknown.
  int64_t isInternal() const { return bInternal_; }
  void setInternal(int64_t value) { bInternal_ = value; }
  // 1 CD, 2 DVD, 0 other or unknown.
  int getMediaClass() const { return mMediaClass_; }
  void setMediaClass(int value) { mMediaClass_ = value; }

  // The BSD name is the kernel's name of the mounted device ("sda1").
  QString mpBSDName() const { return texts().bsdName; }
  void setMpBSDName(const QString& text) { setText(&DeviceTexts::bsdName, text); }
  QString DADeviceProtocol() const { return texts().protocol; }
  void setDADeviceProtocol(const QString& text) { setText(&DeviceTexts::protocol, text); }
  QString DADeviceModel() const { return texts().model; }
  void setDADeviceModel(const QString& text) { setText(&DeviceTexts::model, text); }
  QString DAMediaWritable() const { return texts().mediaWritable; }
  void setDAMediaWritable(const QString& text) { setText(&DeviceTexts::mediaWritable, text); }
  QString DAVolumeKind() const { return texts().volumeKind; }
  void setDAVolumeKind(const QString& text) { setText(&DeviceTexts::volumeKind, text); }

  // Gives the capacity and the free and available space last read to the
  // tree a scan left of the volume, so that what shows it (the pane's
  // header, the diagram's free space) follows the disk. A tree being
  // walked keeps its sizes until the walk has ended. True when they changed.
  bool passSizesToScannedRoot();

  bool getUseFreeSector() const override { return bUseFreeSector_; }
  void setUseFreeSector(bool on) override { bUseFreeSector_ = on; }
  bool isVol() const override { return true; }
  bool isNotScannedVolume() const override { return true; }
  bool isNotScannedFolder() const override { return false; }
  // A volume with no device protocol is a network share.
  bool isNetworkVol() const override { return DADeviceProtocol().isNull(); }
  // The kind of device: a null protocol (none known) is a network share;
  // media class 1 and 2 are CD and DVD media. Exact, case-sensitive.
  RootIconKind iconKind() const override;

 private:
  struct DeviceTexts {
    QString bsdName;
    QString protocol;
    QString model;
    QString mediaWritable;
    QString volumeKind;
    bool operator==(const DeviceTexts&) const = default;
  };
  DeviceTexts texts() const;
  void setTexts(DeviceTexts texts);
  void setText(QString DeviceTexts::*field, const QString& text);

  bool bUseFreeSector_ = false;
  bool removable_ = false;
  bool writeble_ = false;
  bool unmountable_ = false;
  bool bEjectable_ = false;
  bool bAutomounted_ = false;
  std::optional<int64_t> availableSize_;
  bool answering_ = true;
  int64_t nFiles_ = 0;
  int64_t nFolders_ = 0;
  bool bootable_ = false;
  int64_t bInternal_ = -1;
  int mMediaClass_ = 0;
  mutable std::mutex textsMutex_;
  DeviceTexts texts_;
};
