/*
 * Serves the rows of a shared folder structure to Qt views as a flat one-column model, and finds
 * the row where a given row object sits now. Rows are read from the structure on demand; what is
 * kept here is a map from row object to row number, filled by the first lookup that needs it and
 * marked stale by updateWith(). An index carries a raw pointer to its row object and does not keep
 * that object alive.
 */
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
  const auto& rows = rowsByItem();
  const auto found = rows.find(item);
  return found == rows.end() ? -1 : found->second;
}

const std::unordered_map<const OutlineListItem*, int>& OutlineListModel::rowsByItem() const {
  // The returned reference is to the cached map itself, so its contents hold until a lookup after
  // the next updateWith() refills it.
  if (!rowsByItemValid_) {
    rowsByItem_.clear();
    const int count = rowCount();
    rowsByItem_.reserve(count);
    // emplace keeps the first row of an object listed twice, the same answer the single pass in
    // rowsForItems() gives.
    for (int row = 0; row < count; ++row) rowsByItem_.emplace(structure_->child(nullptr, row).get(), row);
    rowsByItemValid_ = true;
  }
  return rowsByItem_;
}

std::vector<int> OutlineListModel::rowsForItems(const std::vector<const OutlineListItem*>& items,
                                                const std::vector<int>& hints) const {
  std::vector<int> rows(items.size(), -1);
  const int count = rowCount();
  // Objects still at their hinted rows need no search.
  std::unordered_map<const OutlineListItem*, std::vector<size_t>> missing;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const int hint = i < hints.size() ? hints[i] : -1;
    // A hint is trusted once the pointer at that row matches, so a stale or out-of-range hint
    // costs a search and never a wrong row.
    if (hint >= 0 && hint < count && structure_->child(nullptr, hint).get() == items[i]) {
      rows[i] = hint;
    } else {
      // Positions are collected per object, so an object asked for twice gets its row in both
      // places.
      missing[items[i]].push_back(i);
    }
  }
  if (missing.empty()) return rows;
  // A few objects are looked for in one pass over the rows; many use the
  // map of every row.
  if (!rowsByItemValid_ && missing.size() * 8 < static_cast<size_t>(count)) {
    for (int row = 0; row < count && !missing.empty(); ++row) {
      const auto found = missing.find(structure_->child(nullptr, row).get());
      if (found == missing.end()) continue;
      for (size_t i : found->second) rows[i] = row;
      missing.erase(found);
    }
    return rows;
  }
  const auto& byItem = rowsByItem();
  for (const auto& [object, indexes] : missing) {
    const auto found = byItem.find(object);
    if (found == byItem.end()) continue;
    for (size_t i : indexes) rows[i] = found->second;
  }
  return rows;
}

void OutlineListModel::updateWith(const std::shared_ptr<VolumeFolderProtocol>& folder) {
  beginResetModel();
  structure_->updateWith(folder);
  // The map must be stale before endResetModel(), because views react to that signal and may look
  // rows up at once.
  rowsByItemValid_ = false;
  endResetModel();
}

// The rows stay the same objects in the same order, so the map remains valid across this reset.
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
  // ItemNeverHasChildren spares views from asking for children or drawing expanders.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}
