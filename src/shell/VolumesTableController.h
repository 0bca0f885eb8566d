#pragma once

#include <QByteArray>
#include <QPointer>
#include <memory>

#include "appstyle/MainMenuDelegate.h"
#include "scan/ItemRef.h"
#include "scan/VolumesTableRows.h"
#include "shell/VolumeItemCellViewListener.h"
#include "shell/VolumesTableOwner.h"
#include "shell/VolumesTableView.h"

class FFoldersController;
class HoverCustomButton;
class RadialController;
class RecentsController;

// Fills the sidebar table from its row model, remembers the selected entry
// across launches ("cachedSelectedVolumeName"), hands each scan's tree to its
// entry, and passes the rows' scan commands and the user's choices to the
// main window controller.
class VolumesTableController : public std::enable_shared_from_this<VolumesTableController>,
                               public VolumeItemCellViewListener,
                               public VolumesChooseFolderCellViewListener,
                               public TableViewWithAnimateSelectionDelegate,
                               public VolumesTableViewDelegate,
                               public HiglightedRowChangesListener,
                               public MainMenuDelegate {
 public:
  static constexpr const char* kCachedSelectionKey = "cachedSelectedVolumeName";
  // Row heights in pixels: an entry's and a group header's.
  static constexpr double kEntryHeight = 34.0;
  static constexpr double kHeaderHeight = 30.0;

  VolumesTableController(VolumesTableView* table, QByteArray homePath);

  // Makes itself the table's listener and delegates, and scans a row on a
  // double click.
  void awakeFromNib();
  void setOwner(std::weak_ptr<VolumesTableOwner> owner) { pcontr_ = std::move(owner); }
  void setFFoldersController(std::weak_ptr<FFoldersController> favourites) {
    mFFoldersController_ = std::move(favourites);
  }
  void setRecentsController(std::weak_ptr<RecentsController> recents) { mRecentsController_ = std::move(recents); }
  // The sidebar's logo button, kept weakly; a click opens the main page.
  void setLogoBtn(HoverCustomButton* button);
  HoverCustomButton* logoBtn() const;
  VolumesTableRows& rows() { return rows_; }
  VolumesTableView* getTableView() const { return disksTableList_; }

  // --- Row model ---
  void resetVolumesArray();
  void cleanVolumesArray() { rows_.resetVolumesArray(); }
  void setVolumesArray(const std::vector<std::shared_ptr<VolumeItem>>& volumes, bool addOrReplace);
  void addFFolders(const std::vector<std::shared_ptr<FolderItem>>& favourites,
                   const std::vector<std::shared_ptr<FolderItem>>& recents) {
    rows_.addFFolders(favourites, recents, homePath_);
  }
  void removeEmptyGroupsFromArray() { rows_.removeEmptyGroupsFromArray(); }
  // One volume mounted (given) or unmounted (by path); the table reloads
  // when a row changed.
  void volumesCountChanged(bool added, const QByteArray& path, const std::shared_ptr<VolumeItem>& volume);
  QString getGroupNameForItem(const VolumeItem* volume) const { return rows_.getGroupNameForItem(volume); }
  // Rebuilds the table from the rows, keeping the selection when asked.
  void reloadData(bool keep);

  // --- Scans ---
  // Hands a scan's tree and state (1 started, 2 stopped, 3 finished) to the
  // entry with the root's path: a volume, else a favourite, else a recent.
  // `unreadFolders`: folders the walk that ended could not open.
  void setScannedRootInfo(const ItemRef& root, int state, int unreadFolders = 0);
  // Gives the entry the tree; the Selected list drops what it held of the
  // entry's earlier tree.
  void setScannedRoot(const ItemRef& root, const std::shared_ptr<TopLevelItem>& entry);
  void updateProgress(int32_t progress) { mnprogress_ = progress; }
  void setCanStart(bool) {}
  bool isOperatingProcess() const { return hasProccessingVolume(); }
  bool isOperatingItem(QWidget* cell, const TopLevelItem* data) const;
  int32_t ocuppPercentageForCell(QWidget*, const TopLevelItem* data) const {
    return VolumesTableRows::ocuppPercentage(data);
  }
  int32_t progressForCell(QWidget*, const TopLevelItem*) const { return mnprogress_; }

  // --- Selection ---
  QByteArray getSelectedVolume() const;
  std::shared_ptr<TopLevelItem> getObjectForSelectedRow() const;
  std::shared_ptr<TopLevelItem> getItemByRow(int row) const { return rows_.getItemByRow(row); }
  bool isRowValid(int row) const { return rows_.isRowValid(row); }
  bool isGroupRow(int row) const { return rows_.isGroupRow(row); }
  double heightOfRow(int row) const { return isGroupRow(row) ? kHeaderHeight : kEntryHeight; }
  bool selectVolumeByName(const QByteArray& path);
  // The home folder's entry when it has a row, which is then selected.
  std::shared_ptr<TopLevelItem> selectHomeFolder();
  bool selectVolumeByNameOrAny(const QByteArray& path);
  bool selectOneifnotSelected();
  void makeSelectedVolumeVisible();
  QByteArray cachedSelectedVolumeName() const;
  void setCachedSelectedVolumeName(const QByteArray& path);

  // --- The rows, the table and the main menu ---
  void startScanItem(const std::shared_ptr<TopLevelItem>& item) override;
  void stopScanItem(const std::shared_ptr<TopLevelItem>& item) override;
  bool hasProccessingVolume() const override;
  void onChooseFolderPressed() override;
  void onLogoPressed();
  // The table's double click: scans the row's entry unless it is scanning.
  void doubleTabAction(int clickedRow);
  void onTableViewSelectionChanged(VolumesTableView* table) override;
  void tableViewSelectionIsChanging(VolumesTableView*) override { bSelectionChanging_ = true; }
  void tableViewSelectionDidChange(VolumesTableView*) override { bSelectionChanging_ = false; }
  // A press on the selected row shows its entry again.
  bool shouldTrackCell(VolumesTableView* table, int row) override;
  // Space previews the selected entry, Tab moves to the right side.
  bool processKeyDownWith(QKeyEvent* event) override;
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

 private:
  void resetRadialRootToCurrVolume(int row);
  void fillRow(int row);
  std::shared_ptr<TopLevelItem> entryWithPath(const QByteArray& path) const;
  std::shared_ptr<RadialController> radialController() const;
  bool tableHasFocus() const;

  VolumesTableView* disksTableList_;
  QByteArray homePath_;
  std::weak_ptr<VolumesTableOwner> pcontr_;
  std::weak_ptr<FFoldersController> mFFoldersController_;
  std::weak_ptr<RecentsController> mRecentsController_;
  VolumesTableRows rows_;
  int32_t mnprogress_ = 0;
  bool bSelectionChanging_ = false;
  QPointer<HoverCustomButton> logoBtn_;
  // The entry the owner was last told to show.
  std::weak_ptr<TopLevelItem> shownEntry_;
};
