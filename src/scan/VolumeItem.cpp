/*
 * Keeps the record of a mounted volume and compares, refreshes and passes on what it holds. Device
 * facts come in through getDeepInfo or from another record through setPropsFrom, and grouping,
 * equality and the icon are then worked out from them. The device texts sit behind a mutex and are
 * handed out as copies; the other members are read and written here without it.
 */
#include "scan/VolumeItem.h"

#include "mounts/BlockDeviceDetails.h"
#include "scan/VolumeSystemItem.h"

VolumeItem::VolumeItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes)
    : TopLevelItem(std::move(path), std::move(name), size, freeSize, nodes) {}

VolumeItem::VolumeItem(QByteArray path, QString name, int64_t size, int64_t freeSize, int64_t nodes,
                       const FileSystemItemAttributes& dates)
    : TopLevelItem(std::move(path), std::move(name), size, freeSize, nodes, dates) {}

void VolumeItem::getDeepInfo(const BlockDeviceDetails& details) {
  // The values fill DeviceTexts by position, so their order must follow its fields; a swap would
  // still compile, as the fields share one type.
  setTexts({details.kernelName, details.protocol, details.model, details.mediaWritable, details.volumeKind});
  bInternal_ = details.internal;
  mMediaClass_ = details.mediaClass;
  bootable_ = getPathBytes() == "/";
}

bool VolumeItem::ifHavetheSameChars(const VolumeItem& other) const {
  const QString protocol = DADeviceProtocol();
  const QString otherProtocol = other.DADeviceProtocol();
  // Without a protocol on either side the media class is not looked at.
  if (protocol.isNull() || otherProtocol.isNull()) return protocol.isNull() && otherProtocol.isNull();
  return protocol == otherProtocol && mMediaClass_ == other.mMediaClass_;
}

bool VolumeItem::isEqual(const TopLevelItem& other) const {
  if (!TopLevelItem::isEqual(other)) return false;
  const auto* volume = dynamic_cast<const VolumeItem*>(&other);
  // The media class is compared once more because ifHavetheSameChars passes over it when both
  // protocols are null.
  return volume && ifHavetheSameChars(*volume) && answering_ == volume->answering_ && bootable_ == volume->bootable_ &&
         bInternal_ == volume->bInternal_ && mMediaClass_ == volume->mMediaClass_ && texts() == volume->texts();
}

// The free-sector choice is not among the members copied here.
void VolumeItem::setPropsFrom(const TopLevelItem& other) {
  TopLevelItem::setPropsFrom(other);
  const auto* volume = dynamic_cast<const VolumeItem*>(&other);
  if (!volume || volume == this) return;
  removable_ = volume->removable_;
  writeble_ = volume->writeble_;
  unmountable_ = volume->unmountable_;
  bEjectable_ = volume->bEjectable_;
  bAutomounted_ = volume->bAutomounted_;
  bootable_ = volume->bootable_;
  availableSize_ = volume->availableSize_;
  answering_ = volume->answering_;
  nFiles_ = volume->nFiles_;
  nFolders_ = volume->nFolders_;
  bInternal_ = volume->bInternal_;
  mMediaClass_ = volume->mMediaClass_;
  // The other record's lock is released before this one's is taken, so the two are never held
  // together.
  setTexts(volume->texts());
}

bool VolumeItem::passSizesToScannedRoot() {
  if (scanningState() == scanning) return false;
  const ItemRef root = scannedRoot();
  // The isVol() test has to come before the static_cast, which checks nothing itself.
  if (!root || !root->isVol()) return false;
  auto* volume = static_cast<VolumeSystemItem*>(root.get());
  // Falls back to the free size when no available size was read, so the tree gets a number either
  // way.
  const int64_t available = getAvailableSize();
  if (volume->getVolSize() == getsize() && volume->getVolFreeSize() == getfsize() &&
      volume->getVolAvailableSize() == available) {
    return false;
  }
  volume->setVolSize(getsize());
  volume->setVolFreeSize(getfsize());
  volume->setVolAvailableSize(available);
  return true;
}

VolumeItem::DeviceTexts VolumeItem::texts() const {
  std::lock_guard lock(textsMutex_);
  return texts_;
}

void VolumeItem::setTexts(DeviceTexts texts) {
  std::lock_guard lock(textsMutex_);
  texts_ = std::move(texts);
}

// The member pointer lets one locked setter serve each text field.
void VolumeItem::setText(QString DeviceTexts::*field, const QString& text) {
  std::lock_guard lock(textsMutex_);
  texts_.*field = text;
}

// The order decides: a USB drive counts as external even with CD or DVD media, and SATA with media
// class 0 falls through to the hard disk.
RootIconKind VolumeItem::iconKind() const {
  const QString protocol = DADeviceProtocol();
  if (protocol.isNull()) return RootIconKind::networkDisk;
  if (protocol == QLatin1String("Virtual Interface")) return RootIconKind::diskImage;
  if (protocol == QLatin1String("USB")) return RootIconKind::externalDisk;
  if (protocol == QLatin1String("SATA") && (mMediaClass_ == 1 || mMediaClass_ == 2)) return RootIconKind::opticalDisk;
  return RootIconKind::hardDisk;
}
