#include "scan/MountedVolumesList.h"

#include <QFile>
#include <algorithm>

#include "files/FileDisplayName.h"
#include "mounts/BlockDeviceDetails.h"
#include "mounts/MountInfo.h"
#include "runtime/PathBytes.h"
#include "scan/VolumeItem.h"

namespace {

// What a user may unmount: removable media, USB disks, network shares and
// whatever is mounted in the places meant for that.
bool isUnmountable(const MountEntry& mount, const BlockDeviceDetails& details) {
  return details.removable || details.protocol == QStringLiteral("USB") || MountInfo::isNetworkFileSystem(mount) ||
         PathBytes::isInside(mount.mountPoint, "/media") || PathBytes::isInside(mount.mountPoint, "/run/media") ||
         PathBytes::isInside(mount.mountPoint, "/mnt");
}

}  // namespace

MountedVolumesList::MountedVolumesList() : MountedVolumesList(Sources()) {}

MountedVolumesList::MountedVolumesList(Sources sources) : sources_(std::move(sources)) {}

MountedVolumesList::~MountedVolumesList() = default;

bool MountedVolumesList::enumerateVolumes() {
  volumes_ = freshVolumes(ask(mountedVolumePaths()));
  return true;
}

std::vector<QByteArray> MountedVolumesList::mountedVolumePaths() const {
  std::vector<QByteArray> paths;
  for (const MountEntry& mount : MountInfo::visibleMounts(MountInfo::read(sources_.roots))) {
    paths.push_back(mount.mountPoint);
  }
  return paths;
}

void MountedVolumesList::checkIfValidVolumeAtPath(const QByteArray& path, VolumeArray& array) {
  const auto mount = MountInfo::visibleMountAt(MountInfo::read(sources_.roots), path);
  if (!mount || isSystemMTMFS(mount->fsType)) return;
  if (auto volume = volumeFrom(*mount, ask({path}))) array.push_back(std::move(volume));
}

std::shared_ptr<VolumeItem> MountedVolumesList::addVolumeAtPath(const QByteArray& path, VolumeArray* array) {
  const auto mount = MountInfo::visibleMountAt(MountInfo::read(sources_.roots), path);
  if (!mount) return nullptr;
  auto volume = volumeFrom(*mount, ask({path}));
  if (volume) (array ? *array : volumes_).push_back(volume);
  return volume;
}

VolumeSizesReader::Answers MountedVolumesList::ask(const std::vector<QByteArray>& paths) const {
  const VolumeReading::FileSystemOf fileSystemOf = sources_.fileSystemOf;
  const VolumeSizesReader reader(
      [fileSystemOf](const QByteArray& path) { return VolumeReading::ofMountPointSizedBy(path, fileSystemOf); },
      sources_.answerTimeout);
  return reader.readAll(paths);
}

MountedVolumesList::VolumeArray MountedVolumesList::freshVolumes(const VolumeSizesReader::Answers& answers) const {
  VolumeArray volumes;
  // One read of the table for the whole list.
  for (const MountEntry& mount : MountInfo::visibleMounts(MountInfo::read(sources_.roots))) {
    if (isSystemMTMFS(mount.fsType)) continue;
    if (auto volume = volumeFrom(mount, answers)) volumes.push_back(std::move(volume));
  }
  return volumes;
}

std::shared_ptr<VolumeItem> MountedVolumesList::volumeFrom(const MountEntry& mount,
                                                           const VolumeSizesReader::Answers& answers) const {
  const auto reading = answers.read.find(mount.mountPoint);
  if (reading != answers.read.end()) return makeVolume(mount, reading->second);
  if (answers.unanswered.count(mount.mountPoint)) return makeVolume(mount, std::nullopt);
  return nullptr;
}

std::shared_ptr<VolumeItem> MountedVolumesList::makeVolume(const MountEntry& mount,
                                                           const std::optional<VolumeReading>& reading) const {
  const QString name = FileDisplayName::displayNameAtPath(QFile::decodeName(mount.mountPoint));
  if (name.contains(QStringLiteral("@snap-"))) return nullptr;
  // Nothing is known of a volume that does not answer: it is listed with
  // no sizes and no dates.
  const FolderFileSystem sizes = reading ? reading->fileSystem : FolderFileSystem();
  if (reading && sizes.capacity == 0 && sizes.freeSize == 0) return nullptr;
  auto volume = std::make_shared<VolumeItem>(mount.mountPoint, name, sizes.capacity, sizes.freeSize, sizes.nodes,
                                             reading ? reading->dates : FileSystemItemAttributes());
  if (reading) volume->setAvailableSize(sizes.available);
  volume->setAnswering(reading.has_value());
  const BlockDeviceDetails details = BlockDeviceDetails::read(sources_.roots, mount);
  volume->getDeepInfo(details);
  volume->setRemovable(details.removable);
  volume->setWriteble(!mount.isReadOnly());
  volume->setUnmountable(isUnmountable(mount, details));
  if (volume->DAVolumeKind().isNull()) volume->setDAVolumeKind(QString::fromUtf8(mount.fsType));
  return volume;
}

bool MountedVolumesList::updateVolumesInfo() {
  const VolumeSizesReader::Answers answers = ask(mountedVolumePaths());
  return refreshKeepingUnanswered(freshVolumes(answers), answers);
}

bool MountedVolumesList::updateVolumesInfo(const VolumeSizesReader::Answers& answers) {
  VolumeArray fresh = freshVolumes(answers);
  // A volume that was not asked keeps its record as it is.
  for (const auto& volume : volumes_) {
    const QByteArray& path = volume->getPathBytes();
    if (!answers.read.count(path) && !answers.unanswered.count(path)) fresh.push_back(volume);
  }
  return refreshKeepingUnanswered(std::move(fresh), answers);
}

bool MountedVolumesList::refreshKeepingUnanswered(VolumeArray fresh, const VolumeSizesReader::Answers& answers) {
  // A listed volume that does not answer keeps what it answered before (a
  // share that misses one refresh shows its last sizes), and says so.
  bool marked = false;
  for (auto& volume : fresh) {
    if (!answers.unanswered.count(volume->getPathBytes())) continue;
    const std::shared_ptr<VolumeItem> listed = getVolumeItemWithPath(volume->getPathBytes());
    if (!listed) continue;
    volume = listed;
    marked = marked || listed->isAnswering();
    listed->setAnswering(false);
  }
  const bool refreshed = refreshFrom(fresh);
  return refreshed || marked;
}

bool MountedVolumesList::refreshFrom(const VolumeArray& fresh) {
  if (fresh.size() != volumes_.size()) return false;
  bool changed = false;
  const std::vector<size_t> partners = freshPartners(fresh);
  for (size_t at = 0; at < volumes_.size(); ++at) {
    const VolumeItem& partner = *fresh[partners[at]];
    if (volumes_[at]->isEqual(partner)) continue;
    volumes_[at]->setPropsFrom(partner);
    changed = true;
  }
  return changed;
}

std::vector<size_t> MountedVolumesList::freshPartners(const VolumeArray& fresh) const {
  // Each record is refreshed from the fresh record of its own path, wherever
  // that stands, so that records never take over each other's values when
  // the list's order differs from the table's. A record whose path is gone
  // takes a fresh record of a new path, in list order: a volume that came
  // back under another name keeps its record and its tree.
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> partners(volumes_.size(), kNone);
  std::vector<bool> taken(fresh.size(), false);
  for (size_t at = 0; at < volumes_.size(); ++at) {
    for (size_t candidate = 0; candidate < fresh.size(); ++candidate) {
      if (!taken[candidate] && fresh[candidate]->getPathBytes() == volumes_[at]->getPathBytes()) {
        partners[at] = candidate;
        taken[candidate] = true;
        break;
      }
    }
  }
  size_t next = 0;
  for (size_t& partner : partners) {
    if (partner != kNone) continue;
    while (taken[next]) ++next;
    partner = next;
    taken[next] = true;
  }
  return partners;
}

void MountedVolumesList::removeVolFromList(const QByteArray& path) {
  auto found = std::find_if(volumes_.begin(), volumes_.end(),
                            [&path](const std::shared_ptr<VolumeItem>& volume) { return volume->getPathBytes() == path; });
  if (found != volumes_.end()) volumes_.erase(found);
}

std::shared_ptr<VolumeItem> MountedVolumesList::getVolumeItemWithPath(const QByteArray& path) const {
  for (const auto& volume : volumes_) {
    if (volume->getPathBytes() == path) return volume;
  }
  return nullptr;
}
