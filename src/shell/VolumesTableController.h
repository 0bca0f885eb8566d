#pragma once

#include <QByteArray>
#include <memory>

#include "scan/VolumesTableRows.h"
#include "shell/VolumeItemCellViewListener.h"
#include "shell/VolumesTableOwner.h"
#include "shell/VolumesTableView.h"

// Fills the sidebar table from its row model, remembers the selected entry
// across launches ("cachedSelectedVolumeName") and passes the rows' scan
// commands to the main window controller.
class VolumesTableController : public std::enable_shared_from_this<VolumesTableController>,
                               public VolumeItemCellViewListener,
                               public VolumesChooseFolderCellViewListener,
                               public TableViewWithAnimateSelectionDelegate,
                               public HiglightedRowChangesListener {
 public:
  static constexpr const char* kCachedSelectionKey = "cachedSelectedVolumeName";

  VolumesTableController(VolumesTableView* table, QByteArray homePath);

  // Makes itself the table's listener and selection delegate.
  void awakeFromNib();
  void setOwner(std::weak_ptr<VolumesTableOwner> owner) { pcontr_ = std::move(owner); }
  VolumesTableRows& rows() { return rows_; }
  VolumesTableView* getTableView() const { return disksTableList_; }

  // Rebuilds the table from the rows, keeping the selection when asked.
  void reloadData(bool keep);
  QByteArray getSelectedVolume() const;
  std::shared_ptr<TopLevelItem> getObjectForSelectedRow() const;
  bool selectVolumeByName(const QByteArray& path);
  bool selectVolumeByNameOrAny(const QByteArray& path);
  bool selectOneifnotSelected();
  QByteArray cachedSelectedVolumeName() const;
  void setCachedSelectedVolumeName(const QByteArray& path);

  void startScanItem(const std::shared_ptr<TopLevelItem>& item) override;
  void stopScanItem(const std::shared_ptr<TopLevelItem>& item) override;
  bool hasProccessingVolume() const override;
  void onChooseFolderPressed() override;
  void onTableViewSelectionChanged(VolumesTableView* table) override;
  bool processKeyDownWith(QKeyEvent* event) override;

 private:
  void resetRadialRootToCurrVolume(int row);
  void fillRow(int row);

  VolumesTableView* disksTableList_;
  QByteArray homePath_;
  VolumesTableRows rows_;
  std::weak_ptr<VolumesTableOwner> pcontr_;
};
