#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"
#include "scan/VolumeItemGrop.h"

// The rows of the sidebar: volumes grouped by kind of device under headers,
// the favourite and recent folders under theirs, and the choose-folder row
// last. Element i is row i. Main thread only.
class VolumesTableRows {
 public:
  struct ChooseFolderRow {
    bool operator==(const ChooseFolderRow&) const = default;
  };
  using Row = std::variant<std::shared_ptr<TopLevelItem>, std::shared_ptr<VolumeItemGrop>, ChooseFolderRow>;
  // What a group holds: volumes of a kind of device, or folders.
  enum class GroupKind {
    storages,
    networkDisks,
    diskImages,
    externalDisks,
    opticalDisks,
    favoriteFolders,
    folders
  };
  using GroupTitles = std::function<QString(GroupKind)>;

  explicit VolumesTableRows(GroupTitles titles);

  static GroupKind groupKindForItem(const VolumeItem* volume);
  QString getGroupNameForItem(const VolumeItem* volume) const { return titles_(groupKindForItem(volume)); }

  const std::vector<Row>& rows() const { return volumesArray_; }
  int count() const { return static_cast<int>(volumesArray_.size()); }
  void resetVolumesArray() { volumesArray_.clear(); }
  // Places each volume after the last one of the same kind, or opens a new
  // group for it at the end.
  void setVolumesArray(const std::vector<std::shared_ptr<VolumeItem>>& volumes);
  // The home folder (when a favourite) goes to the very top; then the
  // favourites' group (when any are left), the recents' group and the
  // choose-folder row.
  void addFFolders(const std::vector<std::shared_ptr<FolderItem>>& favourites,
                   const std::vector<std::shared_ptr<FolderItem>>& recents, const QByteArray& homePath);
  void removeEmptyGroupsFromArray();
  // A volume mounted (placed) or unmounted (removed with its emptied group);
  // false when nothing changed.
  bool volumeAdded(const std::shared_ptr<VolumeItem>& volume);
  bool volumeRemoved(const QByteArray& path);

  bool isRowValid(int row) const { return row >= 0 && row < count(); }
  bool isGroupRow(int row) const;
  std::shared_ptr<TopLevelItem> getItemByRow(int row) const;
  // The first row holding an entry with exactly that path.
  std::optional<int> rowForPath(const QByteArray& path) const;
  // The first row holding that very entry.
  std::optional<int> rowForItem(const TopLevelItem* item) const;
  // The first row that holds an entry (the fallback when nothing is
  // selected; a header is never selectable).
  std::optional<int> firstEntryRow() const;
  // The first volume row with exactly that path.
  std::shared_ptr<VolumeItem> volumeWithPath(const QByteArray& path) const;

  // Fill level in hundredths of a percent; -1 for a volume without capacity,
  // 0 for anything that is not a volume.
  static int ocuppPercentage(const TopLevelItem* entry);

 private:
  GroupTitles titles_;
  std::vector<Row> volumesArray_;
};
