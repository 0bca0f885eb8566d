/*
 * Finds the device behind a mount and fills in what sysfs and udev say of it. The mount gives a
 * device number, the number a sysfs folder, and from there the links of stacked devices are
 * followed down to a physical one. Facts about the file system and its write state come from the
 * mounted device; bus, model and removability come from the physical one. A step that finds
 * nothing yields an empty text, and read() then returns early or leaves the field at its default.
 */
#include "mounts/BlockDeviceDetails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <optional>

namespace {

// A file that cannot be opened reads the same as an empty one, and callers take both as unknown.
// Trimming removes the newline that ends sysfs values, which would spoil comparisons such as the
// one with "1".
QString readTrimmed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).trimmed();
}

// The "E:KEY=VALUE" properties of a udev record.
QHash<QString, QString> readUdevProperties(const SystemRoots& roots, const QString& deviceNumber) {
  QHash<QString, QString> properties;
  QFile file(roots.run + QStringLiteral("/udev/data/b") + deviceNumber);
  if (!file.open(QIODevice::ReadOnly)) return properties;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.startsWith("E:")) continue;
    // The first "=" splits the line, so a value may contain more of them. In "E:ID_BUS=usb" it
    // stands at 8: the key is the 6 characters from 2, "ID_BUS", and the value starts at 9.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    properties.insert(QString::fromUtf8(line.mid(2, equals - 2)), QString::fromUtf8(line.mid(equals + 1)));
  }
  return properties;
}

// udev writes awkward bytes of a text as "\xNN".
QString decodeUdevText(const QString& text) {
  // Collected as bytes and decoded at the end, because one UTF-8 character may be spread over
  // several escapes. "Ultra\x20Fit" becomes "Ultra Fit".
  QByteArray bytes;
  const QByteArray raw = text.toUtf8();
  for (qsizetype at = 0; at < raw.size(); ++at) {
    bool ok = false;
    // An escape needs three more characters after the backslash; a cut-off one, or one without hex
    // digits, is copied as it stands.
    if (raw[at] == '\\' && at + 3 < raw.size() && raw[at + 1] == 'x') {
      const int value = raw.mid(at + 2, 2).toInt(&ok, 16);
      if (ok) {
        bytes.append(static_cast<char>(value));
        at += 3;
        continue;
      }
    }
    bytes.append(raw[at]);
  }
  return QString::fromUtf8(bytes).trimmed();
}

// Resolves links, and gives an empty text when the path does not exist, which callers use as their
// test for a missing device.
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// "MAJ:MIN" of a device known by its kernel name.
QString deviceNumberOfName(const SystemRoots& roots, const QString& name) {
  const QString classFolder = roots.sys + QStringLiteral("/class/block/");
  QString number = readTrimmed(classFolder + name + QStringLiteral("/dev"));
  if (!number.isEmpty()) return number;
  // A /dev/mapper name: find the mapped device that carries it.
  const QStringList devices = QDir(classFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
  for (const QString& device : devices) {
    if (readTrimmed(classFolder + device + QStringLiteral("/dm/name")) == name) {
      return readTrimmed(classFolder + device + QStringLiteral("/dev"));
    }
  }
  return {};
}

// Some file systems (btrfs, fuseblk) show an anonymous device number in the
// table; their source names the real device.
QString deviceNumberOf(const SystemRoots& roots, const MountEntry& mount) {
  // Major 0 marks an anonymous number, which has no entry among the block devices.
  if (mount.major != 0) return QStringLiteral("%1:%2").arg(mount.major).arg(mount.minor);
  if (!mount.source.startsWith("/dev/")) return {};
  const QString name = QFileInfo(QFile::decodeName(mount.source)).fileName();
  return name.isEmpty() ? QString() : deviceNumberOfName(roots, name);
}

// The disk a partition belongs to, or the device itself.
QString wholeDiskFolder(const QString& deviceFolder) {
  // A partition's folder lies inside its disk's: ".../block/sda/sda1" has a "partition" file and
  // gives ".../block/sda".
  if (QFileInfo::exists(deviceFolder + QStringLiteral("/partition"))) return QFileInfo(deviceFolder).path();
  return deviceFolder;
}

// Mapped and RAID devices (LUKS, LVM, md) sit on other devices: follow them
// down to the first physical one.
QString physicalDeviceFolder(const SystemRoots& roots, QString deviceFolder) {
  // The limit ends the walk even if the links should form a circle.
  for (int depth = 0; depth < 8; ++depth) {
    // The links are looked for at the whole device, since a partition of a RAID device has none
    // itself. If there are none there either, the partition's folder is returned, not the disk's.
    const QString whole = wholeDiskFolder(deviceFolder);
    QStringList slaves = QDir(whole + QStringLiteral("/slaves")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    if (slaves.isEmpty()) return deviceFolder;
    // Sorted so that a device built on several others gives the same answer each time: "sda1" is
    // taken before "sdb1".
    slaves.sort();
    const QString next = canonical(roots.sys + QStringLiteral("/class/block/") + slaves.first());
    if (next.isEmpty()) return deviceFolder;
    deviceFolder = next;
  }
  return deviceFolder;
}

QString busFromPath(const QString& devicePath) {
  if (devicePath.contains(QStringLiteral("/usb"))) return QStringLiteral("usb");
  if (devicePath.contains(QStringLiteral("/virtual/block/loop"))) return QStringLiteral("loop");
  return {};
}

// Any other bus, an unknown one included, is reported as "SATA".
QString protocolOfBus(const QString& bus) {
  if (bus == QStringLiteral("usb")) return QStringLiteral("USB");
  if (bus == QStringLiteral("loop")) return QStringLiteral("Virtual Interface");
  return QStringLiteral("SATA");
}

int opticalMediaClass(const QHash<QString, QString>& properties) {
  bool cd = false;
  // A hash has no fixed order, so a CD property is only noted while the search goes on for a DVD
  // one, which outranks it.
  for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
    if (property.value() != QStringLiteral("1")) continue;
    if (property.key().startsWith(QStringLiteral("ID_CDROM_MEDIA_DVD"))) return 2;
    if (property.key().startsWith(QStringLiteral("ID_CDROM_MEDIA_CD"))) cd = true;
  }
  return cd ? 1 : 0;
}

QString modelOf(const QString& wholeFolder, const QHash<QString, QString>& properties) {
  QString model = readTrimmed(wholeFolder + QStringLiteral("/device/model"));
  if (model.isEmpty() && properties.contains(QStringLiteral("ID_MODEL_ENC"))) {
    model = decodeUdevText(properties.value(QStringLiteral("ID_MODEL_ENC")));
  }
  if (model.isEmpty()) model = properties.value(QStringLiteral("ID_MODEL")).replace(u'_', u' ').trimmed();
  // Turns an empty text into a null one, which is how an unknown model is told.
  return model.isEmpty() ? QString() : model;
}

}  // namespace

BlockDeviceDetails BlockDeviceDetails::read(const SystemRoots& roots, const MountEntry& mount) {
  BlockDeviceDetails details;
  if (MountInfo::isNetworkFileSystem(mount)) return details;
  const QString number = deviceNumberOf(roots, mount);
  if (number.isEmpty()) {
    // tmpfs, fuse and other file systems without a device of their own.
    details.protocol = QStringLiteral("Virtual Interface");
    return details;
  }
  const QString deviceFolder = canonical(roots.sys + QStringLiteral("/dev/block/") + number);
  if (deviceFolder.isEmpty()) {
    std::fprintf(stderr, "No block device entry for %s\n", qPrintable(number));
    return details;
  }
  // Two records are read, as they differ for stacked devices: with LUKS the mounted "dm-0" knows
  // the file system, and the disk below knows its bus and model.
  const QHash<QString, QString> mounted = readUdevProperties(roots, number);
  const QString physical = physicalDeviceFolder(roots, deviceFolder);
  const QString physicalWhole = wholeDiskFolder(physical);
  QHash<QString, QString> device = readUdevProperties(roots, readTrimmed(physical + QStringLiteral("/dev")));
  if (device.isEmpty()) device = mounted;

  details.kernelName = QFileInfo(deviceFolder).fileName();
  // Drops the length of the sysfs root, so the search for a bus name starts at the device's own
  // part of the path.
  const QString devicePath = physical.mid(roots.sys.size());
  QString bus = busFromPath(devicePath);
  if (bus.isEmpty()) bus = device.value(QStringLiteral("ID_BUS"));
  details.protocol = protocolOfBus(bus);
  details.model = modelOf(physicalWhole, device);
  details.removable = readTrimmed(physicalWhole + QStringLiteral("/removable")) == QStringLiteral("1");
  const bool optical = QFileInfo(physicalWhole).fileName().startsWith(QStringLiteral("sr"));
  if (bus == QStringLiteral("loop")) {
    details.internal = -1;
  } else {
    // An optical drive has a removable disc but may itself be built in. So "sr0" on a local bus
    // gives 1, while a removable disk there, or anything on USB, gives 0.
    details.internal = (bus == QStringLiteral("usb") || (details.removable && !optical)) ? 0 : 1;
  }
  if (optical) details.mediaClass = opticalMediaClass(mounted.isEmpty() ? device : mounted);
  const QString readOnly = readTrimmed(deviceFolder + QStringLiteral("/ro"));
  // The kernel's flag means read-only, so "0" becomes "1" for writable; without the flag the field
  // stays null.
  if (!readOnly.isEmpty()) details.mediaWritable = readOnly == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0");
  // Taken from the mounted device alone, since the record of the disk below a LUKS volume would
  // name the container.
  const QString kind = mounted.value(QStringLiteral("ID_FS_TYPE"));
  if (!kind.isEmpty()) details.volumeKind = kind;
  return details;
}
