/*
 * Keeps the sidebar as one flat vector in which a header owns the rows after it up to the next
 * header. Volumes are placed first, then addFFolders appends the folder groups, and
 * removeEmptyGroupsFromArray drops headers left without rows. No row number is stored anywhere:
 * lookups walk the vector, so a number they return holds only until the next change. Mounting and
 * unmounting reuse the same placing and clean-up steps on the existing rows.
 */
#include "scan/VolumesTableRows.h"

#include <algorithm>

namespace {

std::shared_ptr<VolumeItemGrop> folderGroup(const QString& title) {
  auto group = std::make_shared<VolumeItemGrop>();
  group->groupName = title;
  return group;
}

const std::shared_ptr<TopLevelItem>* entryOf(const VolumesTableRows::Row& row) {
  return std::get_if<std::shared_ptr<TopLevelItem>>(&row);
}

}  // namespace

VolumesTableRows::VolumesTableRows(GroupTitles titles) : titles_(std::move(titles)) {}

VolumesTableRows::GroupKind VolumesTableRows::groupKindForItem(const VolumeItem* volume) {
  if (!volume) return GroupKind::storages;
  // Volumes are grouped by the kind of device their icon shows.
  switch (volume->iconKind()) {
    case RootIconKind::networkDisk:
      return GroupKind::networkDisks;
    case RootIconKind::diskImage:
      return GroupKind::diskImages;
    case RootIconKind::externalDisk:
      return GroupKind::externalDisks;
    case RootIconKind::opticalDisk:
      return GroupKind::opticalDisks;
    default:
      return GroupKind::storages;
  }
}

// Adds to the rows already there, which is what lets volumeAdded pass a single volume; a full
// rebuild needs resetVolumesArray first.
void VolumesTableRows::setVolumesArray(const std::vector<std::shared_ptr<VolumeItem>>& volumes) {
  for (const auto& volume : volumes) {
    if (!volume) continue;
    // After the last volume of the same kind, when there is one.
    std::optional<size_t> last;
    // Searching from the back finds the end of the matching run. With rows header, A, B, header, C
    // and a new volume like B, the match is row 2 and the volume goes in at row 3.
    // ifHavetheSameChars alone decides the match; groupKindForItem only supplies the title of a
    // new group.
    for (size_t i = volumesArray_.size(); i-- > 0;) {
      const auto* entry = entryOf(volumesArray_[i]);
      const auto* other = entry ? dynamic_cast<const VolumeItem*>(entry->get()) : nullptr;
      if (other && volume->ifHavetheSameChars(*other)) {
        last = i;
        break;
      }
    }
    if (last) {
      volumesArray_.insert(volumesArray_.begin() + static_cast<long>(*last) + 1,
                           std::static_pointer_cast<TopLevelItem>(volume));
      continue;
    }
    auto group = std::make_shared<VolumeItemGrop>();
    group->removable = volume->removable();
    group->writeble = volume->writeble();
    group->unmountable = volume->unmountable();
    group->groupName = getGroupNameForItem(volume.get());
    volumesArray_.emplace_back(group);
    volumesArray_.emplace_back(std::static_pointer_cast<TopLevelItem>(volume));
  }
}

void VolumesTableRows::addFFolders(const std::vector<std::shared_ptr<FolderItem>>& favourites,
                                   const std::vector<std::shared_ptr<FolderItem>>& recents,
                                   const QByteArray& homePath) {
  if (!favourites.empty()) {
    // Taken before the header is appended, so it is the header's own row until something is
    // inserted ahead of it.
    const size_t headerIndex = volumesArray_.size();
    volumesArray_.emplace_back(folderGroup(titles_(GroupKind::favoriteFolders)));
    bool headerRemoved = false;
    for (const auto& favourite : favourites) {
      if (!favourite) continue;
      if (favourite->getPathBytes() == homePath) {
        volumesArray_.insert(volumesArray_.begin(), std::static_pointer_cast<TopLevelItem>(favourite));
        if (favourites.size() == 1 && !headerRemoved) {
          // The home folder was the only favourite, so its group would be empty. Inserting home at
          // the front moved the header down by one: with three rows before it, headerIndex is 3
          // and the header now stands at 4.
          volumesArray_.erase(volumesArray_.begin() + static_cast<long>(headerIndex) + 1);
          headerRemoved = true;
        }
      } else {
        volumesArray_.emplace_back(std::static_pointer_cast<TopLevelItem>(favourite));
      }
    }
  }
  volumesArray_.emplace_back(folderGroup(titles_(GroupKind::folders)));
  for (const auto& recent : recents) {
    if (recent) volumesArray_.emplace_back(std::static_pointer_cast<TopLevelItem>(recent));
  }
  volumesArray_.emplace_back(ChooseFolderRow{});
}

// A header is empty when it is the last row or another header follows. The choose-folder row
// counts as content, so the recents' header before it stays even without recents. One pass is
// enough, since a run of adjacent headers is judged row by row.
void VolumesTableRows::removeEmptyGroupsFromArray() {
  std::vector<size_t> empty;
  for (size_t i = 0; i < volumesArray_.size(); ++i) {
    if (!std::holds_alternative<std::shared_ptr<VolumeItemGrop>>(volumesArray_[i])) continue;
    const bool last = i + 1 == volumesArray_.size();
    if (last || std::holds_alternative<std::shared_ptr<VolumeItemGrop>>(volumesArray_[i + 1])) empty.push_back(i);
  }
  // Erased from the back so that the indices still to come stay right: with 0 and 3 empty,
  // removing 0 first would shift row 3 to 2.
  for (auto it = empty.rbegin(); it != empty.rend(); ++it) volumesArray_.erase(volumesArray_.begin() + static_cast<long>(*it));
}

bool VolumesTableRows::volumeAdded(const std::shared_ptr<VolumeItem>& volume) {
  if (!volume) return false;
  setVolumesArray({volume});
  return true;
}

bool VolumesTableRows::volumeRemoved(const QByteArray& path) {
  const std::shared_ptr<VolumeItem> volume = volumeWithPath(path);
  if (!volume) return false;
  // Compares the object, not the path, so another entry with the same path keeps its row. The
  // local shared pointer keeps the volume alive while its rows go.
  std::erase_if(volumesArray_, [&](const Row& row) {
    const auto* entry = entryOf(row);
    return entry && entry->get() == volume.get();
  });
  removeEmptyGroupsFromArray();
  return true;
}

bool VolumesTableRows::isGroupRow(int row) const {
  return isRowValid(row) && std::holds_alternative<std::shared_ptr<VolumeItemGrop>>(volumesArray_[size_t(row)]);
}

std::shared_ptr<TopLevelItem> VolumesTableRows::getItemByRow(int row) const {
  if (!isRowValid(row)) return nullptr;
  const auto* entry = entryOf(volumesArray_[size_t(row)]);
  return entry ? *entry : nullptr;
}

std::optional<int> VolumesTableRows::rowForPath(const QByteArray& path) const {
  // QByteArray compares null equal to empty, so without this check a null path would match an
  // entry whose path is empty.
  if (path.isNull()) return std::nullopt;
  for (int row = 0; row < count(); ++row) {
    const auto entry = getItemByRow(row);
    if (entry && entry->getPathBytes() == path) return row;
  }
  return std::nullopt;
}

std::optional<int> VolumesTableRows::rowForItem(const TopLevelItem* item) const {
  for (int row = 0; row < count(); ++row) {
    // Header rows and the choose-folder row give a null entry, so a null item would otherwise
    // match the first of them.
    if (item && getItemByRow(row).get() == item) return row;
  }
  return std::nullopt;
}

std::optional<int> VolumesTableRows::firstEntryRow() const {
  for (int row = 0; row < count(); ++row) {
    if (getItemByRow(row)) return row;
  }
  return std::nullopt;
}

std::shared_ptr<VolumeItem> VolumesTableRows::volumeWithPath(const QByteArray& path) const {
  for (const Row& row : volumesArray_) {
    const auto* entry = entryOf(row);
    auto volume = entry ? std::dynamic_pointer_cast<VolumeItem>(*entry) : nullptr;
    if (volume && volume->getPathBytes() == path) return volume;
  }
  return nullptr;
}

int VolumesTableRows::ocuppPercentage(const TopLevelItem* entry) {
  const auto* volume = dynamic_cast<const VolumeItem*>(entry);
  if (!volume) return 0;
  const int64_t capacity = volume->getsize();
  if (capacity < 1) return -1;
  // Multiplied as double so that large capacities cannot overflow, then cut off, not rounded:
  // capacity 3 with 1 free gives 6666.
  return static_cast<int>(double(capacity - volume->getfsize()) * 10000.0 / double(capacity));
}
