/*
 * These tests run the volume list against an invented machine: a mount table, device directories
 * and udev records written through a fixture, and a map that plays the part of the file systems.
 * Each test builds its own Machine, has the list read it, then changes the map, the table or a
 * device and checks what a refresh does to the records already handed out. Record identity matters
 * as much as the values, since a scanned tree hangs on a record and has to survive a refresh. The
 * last two tests pass the same sources to the scan model and check that it keeps such a list and
 * uses it to decide what a scan root becomes.
 */
#include <gtest/gtest.h>

#include <map>

#include "ByteUnits.h"
#include "EventLoop.h"
#include "ScanHarness.h"
#include "SystemFixture.h"
#include "TempDir.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/MountedVolumesList.h"
#include "scan/VolumeItem.h"
#include "scan/VolumeSystemItem.h"

namespace {

// Just the stick gets a udev record below. The protocols expected for sda, sdc and sdd therefore
// rest on the "ata" and "usb" parts of these paths, so editing a path can change the expected
// protocol.
const std::string kSataDisk = "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";
const std::string kStick = "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host4/target4:0:0/4:0:0:0/block/sdb";
const std::string kDiskA = "pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sdc";
const std::string kDiskB = "pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/host5/target5:0:0/5:0:0:0/block/sdd";

// Rows follow the mountinfo layout: mount id, parent id, device number, root, mount point,
// options, a dash, then type, source and super options. The device number ties a row to the
// devices added in Machine, for example 8:17 to sdb1. The kernel writes a space in a mount point
// as the octal escape \040, so row 4 has to come out as "/media/u/My Stick".
const char* const kTable =
    "1 0 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "2 1 0:20 / /proc rw - proc proc rw\n"
    "3 1 0:25 / /run rw - tmpfs tmpfs rw\n"
    "4 1 8:17 / /media/u/My\\040Stick rw,nosuid - vfat /dev/sdb1 rw\n"
    "5 1 0:47 / /mnt/nas rw - nfs4 nas:/export rw\n"
    "6 1 7:5 / /media/u/image ro - iso9660 /dev/loop5 ro\n"
    "7 1 8:33 / /mnt/a/data rw - ext4 /dev/sdc1 rw\n"
    "8 1 8:49 / /mnt/b/data rw - ext4 /dev/sdd1 rw\n"
    "9 1 0:60 / /.snapshots/@snap-2024 ro - btrfs /dev/sda1 ro\n"
    "10 1 8:65 / /mnt/empty rw - ext4 /dev/sde1 rw\n"
    "11 1 8:81 / /mnt/unreadable rw - ext4 /dev/sdf1 rw\n"
    "12 1 0:90 / /mnt/mtm rw - mtmfs mtm rw\n";

// A machine with a SATA system disk, a USB stick, a NAS share, a mounted
// image and two disks whose volumes are both named "data".
struct Machine {
  // Members are initialised in this order, and sources() reads the fixture, so dir and fixture
  // have to stand before volumes.
  TempDir dir;
  SystemFixture fixture{dir};
  // The values are capacity, free space and node count, keyed by the unescaped mount point.
  // "/mnt/unreadable" is left out on purpose: it is in the mount table, but its look-up gives no
  // answer.
  std::map<QByteArray, FolderFileSystem> sizes = {
      {"/", {500 * GB, 200 * GB, 1000000}}, {"/media/u/My Stick", {16 * GB, 8 * GB, 0}}, {"/mnt/nas", {4000 * GB, 1000 * GB, 0}}, {"/media/u/image", {GB, 0, 10}}, {"/mnt/a/data", {1000 * GB, 100 * GB, 50000}}, {"/mnt/b/data", {2000 * GB, 1500 * GB, 90000}}, {"/.snapshots/@snap-2024", {500 * GB, 200 * GB, 1000000}}, {"/mnt/empty", {0, 0, 0}}, {"/mnt/mtm", {GB, GB, 1}}};
  // The list gets a callback that captures this Machine, so a Machine must not be copied or moved:
  // the copy's list would go on reading the sizes of the first one.
  MountedVolumesList volumes{sources()};

  // The table and the devices are written after the list has been constructed, so a test has to
  // enumerate or add volumes before it can expect records.
  Machine() {
    fixture.setMountTable(kTable);
    fixture.addDevice(kSataDisk, "8:0", {{"removable", "0"}, {"device/model", "System SSD"}});
    fixture.addPartition(kSataDisk, "sda1", "8:1", {{"ro", "0"}});
    // The removable flag, not the bus, makes the difference in the expectations: the stick says 1
    // and is expected to be removable, while sdd also sits on USB but says 0 and is not.
    fixture.addDevice(kStick, "8:16", {{"removable", "1"}, {"device/model", "Stick"}});
    fixture.addPartition(kStick, "sdb1", "8:17", {{"ro", "0"}});
    fixture.setUdev("8:17", "E:ID_BUS=usb\nE:ID_FS_TYPE=vfat\n");
    // A loop device has no model file and lies under virtual/, from which the tests expect the
    // protocol "Virtual Interface", a null model and, with ro set to 1, a volume that cannot be
    // written.
    fixture.addDevice("virtual/block/loop5", "7:5", {{"ro", "1"}});
    fixture.addDevice(kDiskA, "8:32", {{"removable", "0"}, {"device/model", "Disk A"}});
    fixture.addPartition(kDiskA, "sdc1", "8:33", {{"ro", "0"}});
    fixture.addDevice(kDiskB, "8:48", {{"removable", "0"}, {"device/model", "Disk B"}});
    fixture.addPartition(kDiskB, "sdd1", "8:49", {{"ro", "0"}});
  }

  // Can be called again to give another owner, such as a CModel, the same machine. The callback
  // points back to this object, so the Machine has to be declared before that owner and outlive
  // it.
  MountedVolumesList::Sources sources() {
    MountedVolumesList::Sources sources;
    sources.roots = SystemRoots{fixture.proc(), fixture.sys(), fixture.run()};
    // The map is read at the time of the call, so a change a test makes to sizes is seen by the
    // next refresh without setting the sources again.
    sources.fileSystemOf = [this](const QByteArray& path) -> std::optional<FolderFileSystem> {
      auto found = sizes.find(path);
      if (found == sizes.end()) return std::nullopt;
      return found->second;
    };
    // The fixture's answers never keep anyone waiting.
    sources.answerTimeout = std::chrono::minutes(1);
    return sources;
  }

  // Keeps the order of the list, which the tests compare along with the contents.
  std::vector<QByteArray> paths() const {
    std::vector<QByteArray> result;
    for (const auto& volume : volumes.getVolumesInfo()) result.push_back(volume->getPathBytes());
    return result;
  }
};

// Six of the twelve table rows stay. Dropped are /proc, /run, the snapshot, the volume with zero
// sizes, the one whose sizes cannot be read and the mtmfs mount.
TEST(MountedVolumesList, ListsTheVolumesAUserCaresAboutWithTheirDevices) {
  Machine machine;
  EXPECT_TRUE(machine.volumes.enumerateVolumes());
  // An assertion that stops the test, because the loop below indexes the list by position and
  // would run past the end of a shorter one.
  ASSERT_EQ(machine.paths(), (std::vector<QByteArray>{"/", "/media/u/My Stick", "/mnt/nas", "/media/u/image",
                                                      "/mnt/a/data", "/mnt/b/data"}));
  struct Expected {
    QString name;
    QString protocol;
    QString model;
    QString kind;
    bool bootable;
    bool writeble;
    bool removable;
    bool unmountable;
    // 1 is expected for the SATA disks, 0 for those on USB, and -1 for the share and the image,
    // where neither applies.
    int64_t internal;
  };
  // A null string stands for "no value". QString treats null and empty as equal, so the
  // comparisons below accept either; the isNull() test on the expected protocol is what marks the
  // share as the one network volume.
  const QString none;
  // Rows are in list order. The name is the last part of the mount point, except for "/", which
  // keeps its whole path. The last two rows share the name "data", so the model, protocol and
  // internal flag are what show that each record got its own device.
  const Expected expected[] = {
      {"/", "SATA", "System SSD", "ext4", true, true, false, false, 1},
      {"My Stick", "USB", "Stick", "vfat", false, true, true, true, 0},
      {"nas", none, none, "nfs4", false, true, false, true, -1},
      {"image", "Virtual Interface", none, "iso9660", false, false, false, true, -1},
      {"data", "SATA", "Disk A", "ext4", false, true, false, true, 1},
      {"data", "USB", "Disk B", "ext4", false, true, false, true, 0},
  };
  for (size_t at = 0; at < std::size(expected); ++at) {
    const VolumeItem& volume = *machine.volumes.getVolumesInfo()[at];
    const Expected& e = expected[at];
    EXPECT_EQ(volume.getName(), e.name) << at;
    EXPECT_EQ(volume.DADeviceProtocol(), e.protocol) << at;
    EXPECT_EQ(volume.isNetworkVol(), e.protocol.isNull()) << at;
    EXPECT_EQ(volume.DADeviceModel(), e.model) << at;
    EXPECT_EQ(volume.DAVolumeKind(), e.kind) << at;
    EXPECT_EQ(volume.isBootable(), e.bootable) << at;
    EXPECT_EQ(volume.writeble(), e.writeble) << at;
    EXPECT_EQ(volume.removable(), e.removable) << at;
    EXPECT_EQ(volume.unmountable(), e.unmountable) << at;
    EXPECT_EQ(volume.isInternal(), e.internal) << at;
    EXPECT_TRUE(volume.isVol());
    EXPECT_TRUE(volume.isNotScannedVolume());
  }
  const VolumeItem& root = *machine.volumes.getVolumesInfo()[0];
  EXPECT_EQ(root.getsize(), 500 * GB);
  EXPECT_EQ(root.getfsize(), 200 * GB);
  EXPECT_EQ(root.getnodescount(), 1000000);
  EXPECT_EQ(root.mpBSDName(), "sda1");

  // Look-up and removal by the exact path.
  EXPECT_EQ(machine.volumes.getVolumeItemWithPath("/mnt/b/data"), machine.volumes.getVolumesInfo()[5]);
  // The path is not normalised: one trailing slash is enough to find nothing.
  EXPECT_EQ(machine.volumes.getVolumeItemWithPath("/mnt/b/data/"), nullptr);
  machine.volumes.removeVolFromList("/mnt/a/data");
  EXPECT_EQ(machine.paths().size(), 5u);
  EXPECT_EQ(machine.volumes.getVolumeItemWithPath("/mnt/a/data"), nullptr);
}

// The list is not enumerated here, so it starts out empty and what the single calls add can be
// counted.
TEST(MountedVolumesList, SingleVolumesAreAddedOnlyWhenTheyCount) {
  Machine machine;
  MountedVolumesList::VolumeArray array;
  struct Case {
    const char* path;
    bool added;
  };
  const Case cases[] = {
      {"/mnt/b/data", true},
      {"/.snapshots/@snap-2024", false},  // a snapshot
      {"/mnt/empty", false},  // neither capacity nor free space
      {"/mnt/unreadable", false},  // its file system cannot be asked
      {"/proc", false},  // the system's own
      {"/mnt", false},  // no mount point
      {"/mnt/b/data/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(machine.volumes.addVolumeAtPath(c.path, &array) != nullptr, c.added) << c.path;
  }
  EXPECT_EQ(array.size(), 1u);
  EXPECT_TRUE(machine.volumes.getVolumesInfo().empty()) << "another array was given";
  // The sizes of /mnt/mtm are present and not zero, so it is the file system type that keeps this
  // volume out, not the rule about empty volumes.
  machine.volumes.checkIfValidVolumeAtPath("/mnt/mtm", array);
  EXPECT_EQ(array.size(), 1u) << "an mtmfs volume is never listed";
  // Without an array argument the volume goes into the list's own array, which was still empty up
  // to here.
  EXPECT_NE(machine.volumes.addVolumeAtPath("/media/u/My Stick"), nullptr);
  EXPECT_EQ(machine.paths(), (std::vector<QByteArray>{"/media/u/My Stick"}));
}

// Without a protocol on either side the media class plays no part: 0 and 2 still match. With equal
// protocols it decides, so SATA 0 and SATA 2 are kept apart. A protocol on just one side is a
// mismatch.
TEST(MountedVolumesList, GroupingKeyIsTheProtocolAndTheMediaClass) {
  struct Case {
    const char* protocolA;
    int mediaA;
    const char* protocolB;
    int mediaB;
    bool same;
  };
  const Case cases[] = {
      {nullptr, 0, nullptr, 0, true},
      {nullptr, 0, nullptr, 2, true},
      {"USB", 0, "USB", 0, true},
      {"SATA", 0, "SATA", 2, false},
      {"SATA", 1, "SATA", 1, true},
      {"USB", 0, nullptr, 0, false},
      {nullptr, 0, "SATA", 0, false},
      {"SATA", 0, "USB", 0, false},
      {"Virtual Interface", 0, "Virtual Interface", 0, true},
  };
  for (const Case& c : cases) {
    VolumeItem a("/a", "a", 1, 0, 0);
    VolumeItem b("/b", "b", 1, 0, 0);
    a.setDADeviceProtocol(c.protocolA ? QString(c.protocolA) : QString());
    b.setDADeviceProtocol(c.protocolB ? QString(c.protocolB) : QString());
    a.setMediaClass(c.mediaA);
    b.setMediaClass(c.mediaB);
    EXPECT_EQ(a.ifHavetheSameChars(b), c.same) << (c.protocolA ? c.protocolA : "none") << " " << c.mediaA;
    // The relation has to be symmetric, so each row is checked from both sides.
    EXPECT_EQ(b.ifHavetheSameChars(a), c.same);
  }
}

// A refresh answers true when something changed enough to matter. In either case the list must
// hold the same record objects, as others may have kept pointers to them.
TEST(MountedVolumesList, RefreshChangesRecordsInPlaceOnlyBeyondTheTolerance) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> change;
    bool answer;
    bool sameValues;
  };
  // Free space on "/" is 200 GB. Adding 200 GB / 20000 = 10 MB is a change of 0.005 %, below the
  // tolerance, so the old value stays; 2 GB is 1 % and is taken over. The node count has no such
  // tolerance: one more than 50000 is just 0.002 % and still counts as a change.
  const Case cases[] = {
      {"nothing", [](Machine&) {}, false, true},
      {"free space by less than 0.01 %", [](Machine& m) { m.sizes["/"].freeSize += 200 * GB / 20000; }, false, true},
      {"free space by 1 %", [](Machine& m) { m.sizes["/"].freeSize += 2 * GB; }, true, false},
      {"capacity by 1 %", [](Machine& m) { m.sizes["/mnt/nas"].capacity += 40 * GB; }, true, false},
      {"node count", [](Machine& m) { m.sizes["/mnt/a/data"].nodes += 1; }, true, false},
      {"device model",
       [](Machine& m) {
         m.fixture.addDevice(kDiskA, "8:32", {{"removable", "0"}, {"device/model", "Disk A2"}});
       },
       true, false},
  };
  for (const Case& c : cases) {
    Machine machine;
    machine.volumes.enumerateVolumes();
    // Copies the array of pointers, so the comparison after the refresh is one of identity, not of
    // values.
    const MountedVolumesList::VolumeArray before = machine.volumes.getVolumesInfo();
    // The records are changed in place, so `before` shows the new values after the refresh. The
    // old free sizes have to be saved as plain numbers.
    std::vector<int64_t> freeBefore;
    for (const auto& volume : before) freeBefore.push_back(volume->getfsize());
    c.change(machine);
    EXPECT_EQ(machine.volumes.updateVolumesInfo(), c.answer) << c.what;
    EXPECT_EQ(machine.volumes.getVolumesInfo(), before) << c.what << ": the same records";
    if (c.sameValues) {
      EXPECT_EQ(machine.volumes.getVolumesInfo()[0]->getfsize(), freeBefore[0]) << c.what;
    }
  }
}

// A stick that was renamed keeps its record, its scan result and its place. A change in the number
// of volumes is beyond what a refresh does and needs a new enumeration.
TEST(MountedVolumesList, RefreshKeepsTheScannedTreeAndAnswersNoWhenTheCountChanged) {
  Machine machine;
  machine.volumes.enumerateVolumes();
  auto stick = machine.volumes.getVolumeItemWithPath("/media/u/My Stick");
  auto tree = ItemTree::create();
  auto* root = VolumeSystemItem::initWithPath(tree->mainArena(), "/media/u/My Stick", 16 * GB, 8 * GB);
  tree->setRoot(root);
  stick->setScannedRoot(ItemRef(root));
  stick->setScanningState(TopLevelItem::scanFinished);

  // The stick comes back under a new name: same place in the list, same record.
  std::string table = kTable;
  // The escaped name is 11 characters long: two for "My", four for \040 and five for "Stick".
  table.replace(table.find("My\\040Stick"), 11, "BACKUP");
  machine.fixture.setMountTable(table);
  // The sizes have to exist under the new path too, or the look-up would give nothing for the
  // renamed volume.
  machine.sizes["/media/u/BACKUP"] = machine.sizes["/media/u/My Stick"];
  EXPECT_TRUE(machine.volumes.updateVolumesInfo());
  EXPECT_EQ(machine.volumes.getVolumesInfo()[1], stick);
  EXPECT_EQ(stick->getPathBytes(), "/media/u/BACKUP");
  EXPECT_EQ(stick->getName(), "BACKUP");
  EXPECT_EQ(stick->scannedRoot().get(), root);
  EXPECT_EQ(root->fullPath(), "/media/u/BACKUP") << "the tree follows the new path";
  EXPECT_EQ(stick->scanningState(), TopLevelItem::scanFinished);

  // A newly mounted volume makes the counts differ: the caller enumerates anew.
  machine.fixture.setMountTable(table + "13 1 8:97 / /media/u/NEW rw - vfat /dev/sdg1 rw\n");
  // No device was added for 8:97, and the volume is still listed after the enumeration: sizes and
  // a fitting file system type are enough.
  machine.sizes["/media/u/NEW"] = {GB, GB, 1};
  EXPECT_FALSE(machine.volumes.updateVolumesInfo());
  EXPECT_EQ(machine.paths().size(), 6u);
  machine.volumes.enumerateVolumes();
  EXPECT_EQ(machine.paths().size(), 7u);
}

// The sizes are gathered before the refresh and passed in, so the refresh itself has no need to
// ask a file system that might be slow to answer.
TEST(MountedVolumesList, ARefreshFromSizesReadBeforehandTakesOnlyWhatWasAnswered) {
  Machine machine;
  machine.volumes.enumerateVolumes();
  VolumeSizesReader::Answers answers;
  // Starts from the values the records already hold, so the one real change in the first refresh
  // is the share's free space, from 1000 GB to 10 GB.
  for (const QByteArray& path : machine.paths()) answers.read[path].fileSystem = machine.sizes.at(path);
  answers.read["/mnt/nas"].fileSystem.freeSize = 10 * GB;
  EXPECT_TRUE(machine.volumes.updateVolumesInfo(answers));
  EXPECT_EQ(machine.volumes.getVolumeItemWithPath("/mnt/nas")->getfsize(), 10 * GB);

  // A share that was not asked keeps its values; the others are refreshed
  // all the same.
  answers.read.erase("/mnt/nas");
  answers.read["/"].fileSystem.freeSize = 1 * GB;
  EXPECT_TRUE(machine.volumes.updateVolumesInfo(answers));
  EXPECT_EQ(machine.volumes.getVolumeItemWithPath("/")->getfsize(), 1 * GB);
  // The map still says 1000 GB for the share. That 10 GB is kept shows that a path missing from
  // the answers is not looked up after all.
  EXPECT_EQ(machine.volumes.getVolumeItemWithPath("/mnt/nas")->getfsize(), 10 * GB);
  EXPECT_EQ(machine.paths().size(), 6u);
}

TEST(MountedVolumesList, TheScanModelKeepsTheList) {
  Machine machine;
  CModel model;
  model.setVolumeSources(machine.sources());
  EXPECT_TRUE(model.enumerateVolumes());
  EXPECT_EQ(model.getVolumesInfo().size(), 6u);
  EXPECT_EQ(model.getVolumeItemWithPath("/mnt/nas")->getName(), "nas");
  model.removeVolFromList("/mnt/nas");
  EXPECT_EQ(model.getVolumeItemWithPath("/mnt/nas"), nullptr);
  EXPECT_NE(model.addVolumeAtPath("/mnt/nas"), nullptr);
  // A volume added again goes to the end of the list, although its table row comes third.
  EXPECT_EQ(model.getVolumesInfo().back()->getPathBytes(), "/mnt/nas");
  // The list's order now differs from the table's; every record is still
  // refreshed from its own volume.
  EXPECT_FALSE(model.updateVolumesInfo()) << "nothing changed";
  machine.sizes["/mnt/nas"].freeSize -= 100 * GB;
  EXPECT_TRUE(model.updateVolumesInfo());
  // Each record is compared with the map entry of its own path. A refresh that matched records to
  // table rows by position would give the share the values of another volume.
  for (const auto& volume : model.getVolumesInfo()) {
    EXPECT_EQ(volume->getfsize(), machine.sizes[volume->getPathBytes()].freeSize) << volume->getPathBytes().constData();
  }
}

TEST(MountedVolumesList, OnlyAListedVolumeStartsAVolumeScan) {
  Machine machine;
  CModel model;
  model.setVolumeSources(machine.sources());
  ASSERT_TRUE(model.enumerateVolumes());
  // Created before the scan starts, so that it counts the end of the first scan too.
  ScanRecorder recorder;
  // A listed mount point becomes a volume root with the list's sizes.
  FolderSystemItem* root = model.StartWalkWithPath(QByteArray("/mnt/nas"), 0, nullptr);
  ASSERT_TRUE(root->isVol());
  // Occupied space is capacity minus free space, here 4000 GB - 1000 GB = 3000 GB.
  EXPECT_EQ(static_cast<VolumeSystemItem*>(root)->getOccSize(),
            model.getVolumeItemWithPath("/mnt/nas")->getsize() - model.getVolumeItemWithPath("/mnt/nas")->getfsize());
  model.StopWalking();
  // The end of the stopped scan is reported through the event loop. It is waited for here so that
  // it cannot be mistaken for the end of the folder scan that follows on the same model.
  ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() == 1; }));
  // A mount the sidebar does not list (here the real root, absent from the
  // fixture's table) is scanned as a plain folder.
  TempDir dir;
  FolderSystemItem* folder = scanToEnd(model, QByteArray(dir.path().c_str()), recorder);
  EXPECT_FALSE(folder->isVol());
}

}  // namespace
