#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lists/FolderContentStructure.h"

// The rows of one folder column as a flat Qt model: one column, no
// children, each index carrying its row object. The structure is rebuilt
// by the column; the model only announces what changed.
class OutlineListModel : public QAbstractItemModel {
 public:
  explicit OutlineListModel(std::shared_ptr<FolderContentStructure> structure, QObject* parent = nullptr);

  FolderContentStructure& structure() const { return *structure_; }
  // The row object at `row`, or null for a row that does not exist.
  OutlineListItem* rowItem(int row) const;
  static OutlineListItem* rowItem(const QModelIndex& index);
  // The row of a row object now, -1 when it is not shown.
  int rowForItem(const OutlineListItem* item) const;
  // The rows of these row objects now, each -1 when it is not shown.
  // `hints` (optional, one per object) are rows where each probably still
  // is: after a refresh that kept the order, the lookup reads only those.
  std::vector<int> rowsForItems(const std::vector<const OutlineListItem*>& items,
                                const std::vector<int>& hints = {}) const;

  // Rebuilds the structure for `folder` and resets the views: they drop
  // their selection without a notice.
  void updateWith(const std::shared_ptr<VolumeFolderProtocol>& folder);
  // Every row (or one) draws again with the same rows.
  void reloadData();
  void reloadRow(int row);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The name (plain text) for display; the row's cell draws the rest.
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::shared_ptr<FolderContentStructure> structure_;
  // Row of each row object, built on first use after each rebuild.
  const std::unordered_map<const OutlineListItem*, int>& rowsByItem() const;
  mutable std::unordered_map<const OutlineListItem*, int> rowsByItem_;
  mutable bool rowsByItemValid_ = false;
};
