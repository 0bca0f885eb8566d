/*
 * Checks what is read about the device behind a mount, using an imitation of the proc, sys and run
 * folders in a temporary directory. Each test parses a mountinfo line, has the details read from
 * these roots and compares them with the expected facts. The machine holds a SATA disk, a USB
 * stick, an NVMe disk, a loop device, an optical drive and an encrypted volume, so the lookup has
 * to go by device number, by source name and through a mapping.
 */
#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "TempDir.h"
#include "mounts/BlockDeviceDetails.h"

namespace {

// The folders on the way to each disk, such as ata1 or usb2, show where it is attached, which
// matters where the udev data names another bus.
const std::string kSataDisk = "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";
const std::string kUsbDisk = "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host4/target4:0:0/4:0:0:0/block/sdb";
const std::string kNvmeDisk = "pci0000:00/0000:00:1d.0/0000:03:00.0/nvme/nvme0/nvme0n1";
const std::string kOpticalDrive = "pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0";

// The members build on one another in this order: the folder, the fixture inside it, then the
// roots taken from the fixture. Changing the order would use a member before it exists.
struct Machine {
  TempDir dir;
  SystemFixture fixture{dir};
  SystemRoots roots{fixture.proc(), fixture.sys(), fixture.run()};

  Machine() {
    // The model ends in two blanks, which must be gone from the result.
    fixture.addDevice(kSataDisk, "8:0", {{"removable", "0"}, {"device/model", "Samsung SSD 870  "}});
    fixture.addPartition(kSataDisk, "sda1", "8:1", {{"ro", "0"}});
    fixture.addPartition(kSataDisk, "sda2", "8:2", {{"ro", "0"}});
    fixture.addPartition(kSataDisk, "sda3", "8:3", {{"ro", "0"}});
    fixture.setUdev("8:1", "S:disk/by-uuid/1\nE:ID_BUS=ata\nE:ID_FS_TYPE=ext4\nE:ID_MODEL=Samsung_SSD_870\n");
    fixture.setUdev("8:3", "E:ID_BUS=ata\nE:ID_FS_TYPE=crypto_LUKS\n");

    // This disk has no model file, so the name comes from the udev data of its partition, where
    // blanks are written as \x20; decoded and trimmed it reads "Cruzer Blade".
    fixture.addDevice(kUsbDisk, "8:16", {{"removable", "1"}});
    // The partition is read-only, so its medium counts as not writable although the mount line
    // says rw.
    fixture.addPartition(kUsbDisk, "sdb1", "8:17", {{"ro", "1"}});
    // udev calls the bus of this bridge "scsi"; the device sits on USB all the same.
    fixture.setUdev("8:17", "E:ID_BUS=scsi\nE:ID_MODEL_ENC=Cruzer\\x20Blade\\x20\\x20\nE:ID_FS_TYPE=vfat\n");

    fixture.addDevice(kNvmeDisk, "259:0", {{"removable", "0"}});
    fixture.addPartition(kNvmeDisk, "nvme0n1p2", "259:2", {{"ro", "0"}});
    // The only source of this model is udev, which writes WD_Blue; the expected text has a space
    // for the underscore.
    fixture.setUdev("259:2", "E:ID_BUS=nvme\nE:ID_MODEL=WD_Blue\nE:ID_FS_TYPE=btrfs\n");

    // Has no udev data. Its expected volume kind is therefore empty, even though the mount line
    // names iso9660.
    fixture.addDevice("virtual/block/loop5", "7:5", {{"removable", "0"}, {"ro", "1"}});

    fixture.addDevice(kOpticalDrive, "11:0", {{"removable", "1"}, {"ro", "1"}, {"device/model", "DVD RW"}});

    // A LUKS volume on the third partition.
    fixture.addDevice("virtual/block/dm-0", "253:0", {{"removable", "0"}, {"ro", "0"}, {"dm/name", "cryptdata"}});
    // This link leads from the mapping to sda3 and so to the disk, the one place where the model
    // can be found. The volume kind still comes from the mapping, ext4 and not crypto_LUKS.
    fixture.addSlave("virtual/block/dm-0", "sda3");
    fixture.setUdev("253:0", "E:DM_NAME=cryptdata\nE:ID_FS_TYPE=ext4\n");
  }

  // A line that does not parse makes value() throw, so a mistyped case ends the test instead of
  // comparing empty details.
  BlockDeviceDetails detailsOf(const char* line) {
    return BlockDeviceDetails::read(roots, MountInfo::parseLine(line).value());
  }
};

TEST(BlockDeviceDetails, DescribesTheDeviceBehindEachKindOfMount) {
  Machine machine;
  struct Case {
    const char* line;
    QString protocol;
    QString model;
    QString kernelName;
    QString volumeKind;
    QString mediaWritable;
    // Has three values: 1 for a built-in device, 0 for the USB stick and -1 where nothing tells.
    int64_t internal;
    bool removable;
  };
  const QString none;
  const Case cases[] = {
      {"1 0 8:1 / / rw - ext4 /dev/sda1 rw", "SATA", "Samsung SSD 870", "sda1", "ext4", "1", 1, false},
      {"2 1 8:17 / /media/u/STICK rw - vfat /dev/sdb1 rw", "USB", "Cruzer Blade", "sdb1", "vfat", "0", 0, true},
      {"3 1 259:2 / /home rw - btrfs /dev/nvme0n1p2 rw", "SATA", "WD Blue", "nvme0n1p2", "btrfs", "1", 1, false},
      // btrfs shows an anonymous device number; the source names the device
      {"4 1 0:45 / /srv rw - btrfs /dev/nvme0n1p2 rw", "SATA", "WD Blue", "nvme0n1p2", "btrfs", "1", 1, false},
      {"5 1 7:5 / /media/u/image ro - iso9660 /dev/loop5 ro", "Virtual Interface", none, "loop5", none, "0", -1,
       false},
      {"6 1 11:0 / /media/u/DISC ro - udf /dev/sr0 ro", "SATA", "DVD RW", "sr0", none, "0", 1, true},
      // a mapped device: the facts of the disk below it, the name of the mapping
      {"7 1 253:0 / /data rw - ext4 /dev/mapper/cryptdata rw", "SATA", "Samsung SSD 870", "dm-0", "ext4", "1", 1,
       false},
      {"8 1 0:46 / /data2 rw - ext4 /dev/mapper/cryptdata rw", "SATA", "Samsung SSD 870", "dm-0", "ext4", "1", 1,
       false},
      {"9 1 0:47 / /mnt/nas rw - nfs4 nas:/export rw", none, none, none, none, none, -1, false},
      {"10 1 0:48 / /media/u/ram rw - tmpfs tmpfs rw", "Virtual Interface", none, none, none, none, -1, false},
      // a device the machine does not describe: nothing is known
      {"11 1 8:99 / /mnt/ghost rw - ext4 /dev/sdz1 rw", none, none, none, none, none, -1, false},
  };
  for (const Case& c : cases) {
    const BlockDeviceDetails details = machine.detailsOf(c.line);
    EXPECT_EQ(details.protocol, c.protocol) << c.line;
    // QString treats a null and an empty string as equal, so the comparison above cannot tell an
    // unknown protocol from an empty one.
    EXPECT_EQ(details.protocol.isNull(), c.protocol.isNull()) << c.line;
    EXPECT_EQ(details.model, c.model) << c.line;
    EXPECT_EQ(details.kernelName, c.kernelName) << c.line;
    EXPECT_EQ(details.volumeKind, c.volumeKind) << c.line;
    EXPECT_EQ(details.mediaWritable, c.mediaWritable) << c.line;
    EXPECT_EQ(details.internal, c.internal) << c.line;
    EXPECT_EQ(details.removable, c.removable) << c.line;
  }
}

// The class is 2 for a DVD, 1 for a CD and 0 for other discs or none. It follows the properties
// with MEDIA in their name, which describe the disc; the others describe the drive. A DVD drive
// holding a CD-R therefore gives 1.
TEST(BlockDeviceDetails, MediaClassComesFromTheOpticalFlagsOfTheDisc) {
  struct Case {
    const char* udev;
    int mediaClass;
  };
  const Case cases[] = {
      {"E:ID_CDROM=1\nE:ID_CDROM_DVD=1\nE:ID_CDROM_MEDIA=1\nE:ID_CDROM_MEDIA_DVD=1\n", 2},
      {"E:ID_CDROM=1\nE:ID_CDROM_MEDIA=1\nE:ID_CDROM_MEDIA_DVD_PLUS_RW=1\n", 2},
      {"E:ID_CDROM=1\nE:ID_CDROM_DVD=1\nE:ID_CDROM_MEDIA=1\nE:ID_CDROM_MEDIA_CD_R=1\n", 1},
      {"E:ID_CDROM=1\nE:ID_CDROM_MEDIA=1\nE:ID_CDROM_MEDIA_BD=1\n", 0},
      // the drive can read DVDs, but no disc says which it is
      {"E:ID_CDROM=1\nE:ID_CDROM_DVD=1\n", 0},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that no udev data of the previous disc is left.
    Machine machine;
    machine.fixture.setUdev("11:0", c.udev);
    EXPECT_EQ(machine.detailsOf("6 1 11:0 / /media/u/DISC ro - udf /dev/sr0 ro").mediaClass, c.mediaClass) << c.udev;
  }
  Machine machine;
  machine.fixture.setUdev("8:1", "E:ID_CDROM_MEDIA_DVD=1\n");
  EXPECT_EQ(machine.detailsOf("1 0 8:1 / / rw - ext4 /dev/sda1 rw").mediaClass, 0) << "only optical drives";
}

}  // namespace
