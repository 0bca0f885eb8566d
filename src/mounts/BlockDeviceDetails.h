#pragma once

#include <QString>
#include <cstdint>

#include "mounts/MountInfo.h"
#include "mounts/SystemRoots.h"

// What the machine tells about the device behind a mount, from sysfs
// (/sys/dev/block/MAJ:MIN and its parents) and udev's records
// (/run/udev/data/bMAJ:MIN). Texts are null when unknown.
struct BlockDeviceDetails {
  // How the device is attached: "USB", "SATA" (ata, scsi, nvme and other
  // local buses), "Virtual Interface" (loop devices and file systems with no
  // device of their own); null for network shares and unknown devices.
  QString protocol;
  QString model;
  // "1" when the medium can be written, "0" when it is read-only.
  QString mediaWritable;
  // The file-system kind udev found on the device ("ext4", "vfat").
  QString volumeKind;
  // The kernel's name of the mounted device ("sda1", "dm-0").
  QString kernelName;
  // 1 a device inside the machine, 0 an external one, -1 unknown.
  int64_t internal = -1;
  // The disc in an optical drive: 1 CD, 2 DVD, 0 anything else.
  int mediaClass = 0;
  bool removable = false;

  static BlockDeviceDetails read(const SystemRoots& roots, const MountEntry& mount);
};
