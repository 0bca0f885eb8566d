#include "lists/OutlineListModel.h"

OutlineListModel::OutlineListModel(std::shared_ptr<FolderContentStructure> structure, QObject* parent)
    : QAbstractItemModel(parent), structure_(std::move(structure)) {}

OutlineListItem* OutlineListModel::rowItem(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return structure_->child(nullptr, row).get();
}

OutlineListItem* OutlineListModel::rowItem(const QModelIndex& index) {
  return index.isValid() ? static_cast<OutlineListItem*>(index.internalPointer()) : nullptr;
}

int OutlineListModel::rowForItem(const OutlineListItem* item) const {
  if (!item) return -1;
  if (!rowsByItemValid_) {
    rowsByItem_.clear();
    const int count = rowCount();
    rowsByItem_.reserve(count);
    for (int row = 0; row < count; ++row) rowsByItem_.emplace(structure_->child(nullptr, row).get(), row);
    rowsByItemValid_ = true;
  }
  const auto found = rowsByItem_.find(item);
  return found == rowsByItem_.end() ? -1 : found->second;
}

void OutlineListModel::updateWith(const std::shared_ptr<VolumeFolderProtocol>& folder) {
  beginResetModel();
  structure_->updateWith(folder);
  rowsByItemValid_ = false;
  endResetModel();
}

void OutlineListModel::reloadData() {
  beginResetModel();
  endResetModel();
}

void OutlineListModel::reloadRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QModelIndex changed = index(row, 0);
  emit dataChanged(changed, changed);
}

QModelIndex OutlineListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= rowCount()) return {};
  return createIndex(row, column, structure_->child(nullptr, row).get());
}

QModelIndex OutlineListModel::parent(const QModelIndex&) const { return {}; }

int OutlineListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : structure_->numberOfChildren(nullptr);
}

int OutlineListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant OutlineListModel::data(const QModelIndex& index, int role) const {
  OutlineListItem* item = rowItem(index);
  if (!item) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return item->name();
  return {};
}

Qt::ItemFlags OutlineListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}
