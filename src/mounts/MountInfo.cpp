/*
 * Reads the kernel's mount table and sorts out which mounts a user should see. read() loads the
 * text, parse() splits it into lines, and parseLine() checks and decodes each one, dropping those
 * that do not fit. The filters then work on the decoded entries: isHiddenMount() judges a single
 * mount, while visibleMounts() also needs the table's order, since a later line covers an earlier
 * one at the same place.
 */
#include "mounts/MountInfo.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <array>
#include <string_view>

#include "runtime/PathBytes.h"

namespace {

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

bool contains(const auto& set, QByteArrayView value) {
  return std::any_of(std::begin(set), std::end(set), [value](std::string_view item) {
    return value == QByteArrayView(item.data(), static_cast<qsizetype>(item.size()));
  });
}

// These match the whole type name, so a FUSE share counts as a network one only when its full
// "fuse.…" name is listed here.
constexpr std::array<std::string_view, 19> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs",
    "9p", "ceph", "glusterfs", "davfs", "fuse.sshfs", "fuse.rclone",
    "fuse.s3fs", "fuse.curlftpfs", "fuse.glusterfs", "fuse.gcsfuse", "fuse.smbnetfs", "fuse.davfs2"};

// Kernel interfaces, control and container plumbing.
constexpr std::array<std::string_view, 24> kHiddenTypes = {
    "proc", "sysfs", "cgroup", "cgroup2", "devtmpfs", "devpts", "securityfs",
    "debugfs", "tracefs", "mqueue", "bpf", "pstore", "fusectl", "configfs",
    "autofs", "binfmt_misc", "overlay", "squashfs", "hugetlbfs", "efivarfs", "rpc_pipefs",
    "nsfs", "selinuxfs", "nfsd"};

}  // namespace

// Compares whole options, so a value such as "errors=remount-ro" does not count as "ro". Only the
// options of this mount are looked at, not superOptions.
bool MountEntry::isReadOnly() const {
  const QList<QByteArray> options = mountOptions.split(',');
  return options.contains("ro");
}

namespace MountInfo {

QByteArray unescape(QByteArrayView field) {
  QByteArray bytes;
  bytes.reserve(field.size());
  for (qsizetype at = 0; at < field.size(); ++at) {
    if (field[at] == '\\' && at + 3 < field.size() && isOctalDigit(field[at + 1]) && isOctalDigit(field[at + 2]) &&
        isOctalDigit(field[at + 3])) {
      // For "\040" this gives 0 × 64 + 4 × 8 + 0 = 32, a space. Three octal digits can reach 511,
      // so a value above 255 is no byte and its backslash is kept as plain text.
      const int value = (field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 + (field[at + 3] - '0');
      if (value <= 0xff) {
        bytes.append(static_cast<char>(value));
        // The loop's own step takes the fourth character of the escape.
        at += 3;
        continue;
      }
    }
    bytes.append(field[at]);
  }
  return bytes;
}

std::optional<MountEntry> parseLine(const QByteArray& line) {
  const QList<QByteArray> fields = line.trimmed().split(' ');
  // id parent maj:min root mount-point options [optional...] - type source super-options
  const auto separator = std::find(fields.begin(), fields.end(), QByteArray("-"));
  // Six fields must stand before the dash, and a type and a source after it. The number of
  // optional fields varies, so what follows can only be found from the dash. In "36 35 8:1 / /mnt
  // rw - ext4 /dev/sda1 rw" the dash is field 6 and the type is the one after it.
  if (separator == fields.end() || separator - fields.begin() < 6 || fields.end() - separator < 3) return std::nullopt;
  MountEntry entry;
  bool idOk = false;
  bool parentOk = false;
  entry.mountId = fields[0].toInt(&idOk);
  entry.parentId = fields[1].toInt(&parentOk);
  const qsizetype colon = fields[2].indexOf(':');
  // A colon at position 0 would leave no major number, so it is refused just like a missing one.
  if (!idOk || !parentOk || colon <= 0) return std::nullopt;
  bool majorOk = false;
  bool minorOk = false;
  entry.major = fields[2].left(colon).toUInt(&majorOk);
  entry.minor = fields[2].mid(colon + 1).toUInt(&minorOk);
  if (!majorOk || !minorOk) return std::nullopt;
  entry.root = unescape(fields[3]);
  entry.mountPoint = unescape(fields[4]);
  entry.mountOptions = fields[5];
  entry.fsType = unescape(separator[1]);
  entry.source = unescape(separator[2]);
  // The super options may be absent; the entry is still accepted, with none.
  entry.superOptions = separator + 3 < fields.end() ? separator[3] : QByteArray();
  if (entry.mountPoint.isEmpty() || entry.mountPoint[0] != '/') return std::nullopt;
  return entry;
}

std::vector<MountEntry> parse(const QByteArray& text) {
  std::vector<MountEntry> entries;
  for (const QByteArray& line : text.split('\n')) {
    // The empty piece after the last line break has no dash, so parseLine() drops it along with
    // malformed lines.
    if (auto entry = parseLine(line)) entries.push_back(std::move(*entry));
  }
  return entries;
}

QString tablePath(const SystemRoots& roots) { return roots.proc + QStringLiteral("/self/mountinfo"); }

std::vector<MountEntry> read(const SystemRoots& roots) {
  QFile file(tablePath(roots));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // procfs reports no size, so read to the end rather than by size.
  return parse(file.readAll());
}

bool isNetworkFileSystem(const MountEntry& entry) { return contains(kNetworkTypes, entry.fsType); }

bool isHiddenMount(const MountEntry& entry) {
  if (contains(kHiddenTypes, entry.fsType)) return true;
  const QByteArray& place = entry.mountPoint;
  // A tmpfs is normally the system's scratch space, but one mounted below the folders for
  // removable media is shown like a volume.
  if (entry.fsType == "tmpfs" && !PathBytes::isInside(place, "/media") && !PathBytes::isInside(place, "/run/media")) return true;
  if (place == "/boot" || place == "/boot/efi") return true;
  // The desktop's own plumbing (the file manager's gateway, the document
  // portal) lives in the user's runtime folder.
  return PathBytes::isInside(place, "/run/user");
}

// Keeps at most one entry per mount point by replaying the table in order. For ext4 on /mnt, then
// xfs on /mnt, the xfs entry takes over the first one's position; if a hidden type such as autofs
// follows on /mnt, the place vanishes from the result.
std::vector<MountEntry> visibleMounts(const std::vector<MountEntry>& table) {
  std::vector<MountEntry> visible;
  for (const MountEntry& entry : table) {
    auto same = std::find_if(visible.begin(), visible.end(),
                             [&entry](const MountEntry& other) { return other.mountPoint == entry.mountPoint; });
    if (isHiddenMount(entry)) {
      // Whatever was mounted here before is covered now.
      if (same != visible.end()) visible.erase(same);
      continue;
    }
    if (same != visible.end()) {
      *same = entry;
    } else {
      visible.push_back(entry);
    }
  }
  return visible;
}

std::optional<MountEntry> visibleMountAt(const std::vector<MountEntry>& table, const QByteArray& mountPoint) {
  // Mount points are unique in this list, so the first match is the only one.
  for (const MountEntry& entry : visibleMounts(table)) {
    if (entry.mountPoint == mountPoint) return entry;
  }
  return std::nullopt;
}

}  // namespace MountInfo
