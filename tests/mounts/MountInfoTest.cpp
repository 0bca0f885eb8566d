/*
 * Checks the reading of the kernel's mountinfo table and the choice of mounts worth showing. Lines
 * are first parsed into entries, with escapes undone and malformed lines dropped; entries are then
 * judged as hidden or as network shares, and finally the whole table is reduced to one visible
 * mount for each mount point. The last step needs the table in its original order, since a later
 * mount covers an earlier one at the same place.
 */
#include <gtest/gtest.h>

#include "mounts/MountInfo.h"

namespace {

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A line that
// fails to parse is reported and gives an empty entry, so the test goes on.
MountEntry entryOf(const char* line) {
  auto entry = MountInfo::parseLine(line);
  EXPECT_TRUE(entry.has_value()) << line;
  return entry.value_or(MountEntry{});
}

// Escapes are a backslash and three octal digits: \040 is 4 * 8 = 32, a space, and \351 is 3 * 64
// + 5 * 8 + 1 = 233, the byte e9.
TEST(MountInfo, ReadsEveryFieldAndUndoesTheEscapes) {
  struct Case {
    const char* line;
    QByteArray mountPoint;
    QByteArray fsType;
    QByteArray source;
    unsigned major;
    unsigned minor;
  };
  // The number of optional fields varies, so the type and source can only be found from the lone
  // dash on. The mount point is the fifth field; the fourth, /mnt1 in the second case, is the root
  // within the file system and must not be taken for it.
  const Case cases[] = {
      {"27 1 254:0 / / rw,relatime - ext4 /dev/vda rw", "/", "ext4", "/dev/vda", 254, 0},
      // optional fields before the separator
      {"36 35 98:0 /mnt1 /media/alice/My\\040Stick rw,nosuid shared:7 master:1 - vfat /dev/sdb1 rw",
       "/media/alice/My Stick", "vfat", "/dev/sdb1", 98, 0},
      {"40 27 0:44 / /mnt/tab\\011and\\012newline\\134slash rw - nfs4 server:/export rw", "/mnt/tab\tand\nnewline\\slash",
       "nfs4", "server:/export", 0, 44},
      // a backslash that starts no escape stays as it is
      {"41 27 7:3 / /mnt/a\\x\\12 ro - squashfs /dev/loop3 ro", "/mnt/a\\x\\12", "squashfs", "/dev/loop3", 7, 3},
      // names that are not UTF-8 stay raw bytes
      {"42 27 8:17 / /media/caf\\351 rw - ext4 /dev/sdb1 rw", "/media/caf\xe9", "ext4", "/dev/sdb1", 8, 17},
  };
  for (const Case& c : cases) {
    const MountEntry entry = entryOf(c.line);
    EXPECT_EQ(entry.mountPoint, c.mountPoint) << c.line;
    EXPECT_EQ(entry.fsType, c.fsType) << c.line;
    EXPECT_EQ(entry.source, c.source) << c.line;
    EXPECT_EQ(entry.major, c.major) << c.line;
    EXPECT_EQ(entry.minor, c.minor) << c.line;
  }
  EXPECT_TRUE(entryOf("41 27 7:3 / /mnt/a ro,noatime - squashfs /dev/loop3 ro").isReadOnly());
  // The option must be ro as a whole. Searching the text for ro would wrongly find it in
  // errors=ro.
  EXPECT_FALSE(entryOf("41 27 7:3 / /mnt/a rw,errors=ro - ext4 /dev/sda1 rw").isReadOnly());
}

TEST(MountInfo, SkipsMalformedLinesAndKeepsTheRest) {
  // A line is dropped for a missing separator, a device number that is not numeric or a mount
  // point that does not start with a slash. The good line after them shows that parsing goes on.
  const QByteArray table =
      "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "garbage\n"
      "28 27 8:1 / /data rw shared:1\n"  // no separator
      "29 27 x:1 / /bad rw - ext4 /dev/sdc1 rw\n"  // no device number
      "30 27 8:1 / relative rw - ext4 /dev/sdc1 rw\n"
      "\n"
      "31 27 8:2 / /home rw - ext4 /dev/sda2 rw\n";
  const std::vector<MountEntry> entries = MountInfo::parse(table);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].mountPoint, "/");
  EXPECT_EQ(entries[1].mountPoint, "/home");
}

// Hidden and network are judged separately; in these cases no mount is both.
TEST(MountInfo, HidesTheSystemsOwnMountsAndKnowsNetworkShares) {
  struct Case {
    const char* line;
    bool hidden;
    bool network;
  };
  // The type alone does not decide. A tmpfs is hidden at /run and /tmp but shown below /media and
  // /run/media, and an ordinary ext4 or vfat is hidden at /boot and /boot/efi. For FUSE the part
  // after the dot counts: sshfs is a network share, encfs is an ordinary mount and gvfsd-fuse is
  // hidden.
  const Case cases[] = {
      {"1 0 8:1 / / rw - ext4 /dev/sda1 rw", false, false},
      {"2 1 0:20 / /proc rw - proc proc rw", true, false},
      {"3 1 0:21 / /sys rw - sysfs sysfs rw", true, false},
      {"4 1 0:22 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw", true, false},
      {"5 1 0:6 / /dev rw - devtmpfs devtmpfs rw", true, false},
      {"6 1 0:24 / /dev/pts rw - devpts devpts rw", true, false},
      {"7 1 0:25 / /run rw - tmpfs tmpfs rw", true, false},
      {"8 1 0:26 / /tmp rw - tmpfs tmpfs rw", true, false},
      {"9 1 0:27 / /media/alice/ram rw - tmpfs tmpfs rw", false, false},
      {"10 1 0:28 / /run/media/alice/ram rw - tmpfs tmpfs rw", false, false},
      {"11 1 0:29 / /sys/kernel/security rw - securityfs securityfs rw", true, false},
      {"12 1 0:30 / /sys/kernel/debug rw - debugfs debugfs rw", true, false},
      {"13 1 0:31 / /sys/kernel/tracing rw - tracefs tracefs rw", true, false},
      {"14 1 0:32 / /dev/mqueue rw - mqueue mqueue rw", true, false},
      {"15 1 0:33 / /sys/fs/bpf rw - bpf bpf rw", true, false},
      {"16 1 0:34 / /sys/fs/pstore rw - pstore pstore rw", true, false},
      {"17 1 0:35 / /sys/fs/fuse/connections rw - fusectl fusectl rw", true, false},
      {"18 1 0:36 / /sys/kernel/config rw - configfs configfs rw", true, false},
      {"19 1 0:37 / /proc/sys/fs/binfmt_misc rw - autofs systemd-1 rw", true, false},
      {"20 1 0:38 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw", true, false},
      {"21 1 0:39 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw", true, false},
      {"22 1 7:4 / /snap/core/1 ro - squashfs /dev/loop4 ro", true, false},
      {"23 1 8:2 / /boot rw - ext4 /dev/sda2 rw", true, false},
      {"24 1 8:3 / /boot/efi rw - vfat /dev/sda3 rw", true, false},
      {"25 1 0:40 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw", true, false},
      {"26 1 0:41 / /mnt/nas rw - nfs4 nas:/export rw", false, true},
      {"27 1 0:42 / /mnt/share rw - cifs //server/share rw", false, true},
      {"28 1 0:43 / /mnt/smb rw - smb3 //server/share rw", false, true},
      {"29 1 0:44 / /home/alice/remote rw - fuse.sshfs alice@host:/ rw", false, true},
      {"30 1 7:5 / /media/alice/image ro - iso9660 /dev/loop5 ro", false, false},
      {"31 1 0:45 / /home/alice/encrypted rw - fuse.encfs encfs rw", false, false},
  };
  for (const Case& c : cases) {
    const MountEntry entry = entryOf(c.line);
    EXPECT_EQ(MountInfo::isHiddenMount(entry), c.hidden) << c.line;
    EXPECT_EQ(MountInfo::isNetworkFileSystem(entry), c.network) << c.line;
  }
}

TEST(MountInfo, VisibleMountsKeepOnePerMountPointAndDropCoveredOnes) {
  const std::vector<MountEntry> table = MountInfo::parse(
      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 0:20 / /proc rw - proc proc rw\n"
      "3 1 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
      "4 1 8:33 / /data rw - ext4 /dev/sdc1 rw\n"
      "5 3 8:18 / /media/usb rw - exfat /dev/sdb2 rw\n"  // mounted over the first stick
      "6 4 0:50 / /data rw - tmpfs tmpfs rw\n");  // a hidden mount covers /data
  // Covering has to be settled before hidden mounts are dropped. Taken the other way round,
  // removing the tmpfs on /data first would bring back /dev/sdc1, whose files cannot be reached by
  // that path.
  const std::vector<MountEntry> visible = MountInfo::visibleMounts(table);
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible[0].mountPoint, "/");
  EXPECT_EQ(visible[1].mountPoint, "/media/usb");
  EXPECT_EQ(visible[1].fsType, "exfat");
  EXPECT_FALSE(MountInfo::visibleMountAt(table, "/data").has_value());
  // The lookup wants an exact mount point: /media is only a folder on the root volume and does not
  // resolve to the mount at /.
  EXPECT_FALSE(MountInfo::visibleMountAt(table, "/media").has_value());
  EXPECT_EQ(MountInfo::visibleMountAt(table, "/media/usb")->source, "/dev/sdb2");
}

}  // namespace
