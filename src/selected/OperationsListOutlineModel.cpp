/*
 * Serves the view model's rows to Qt's views as a tree of at most two levels. An item inside a
 * section has the section's address in its index's internal pointer; a null pointer marks a
 * top-level row, and rowAt and parent tell the two apart by it. The top-level objects shown last
 * are remembered, so that reload can choose between a repaint and a reset.
 */
#include "selected/OperationsListOutlineModel.h"

#include "operations/OperationItem.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "selected/OperationsGroup.h"

OperationsListOutlineModel::OperationsListOutlineModel(QObject* parent) : QAbstractItemModel(parent) {}

void OperationsListOutlineModel::setRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation) {
  beginResetModel();
  representation_ = std::move(representation);
  // Taken within the reset, so the next reload compares with this view model's rows and not with
  // the former one's.
  shownRows_ = shownRowIdentities();
  endResetModel();
}

std::vector<std::shared_ptr<const void>> OperationsListOutlineModel::shownRowIdentities() const {
  std::vector<std::shared_ptr<const void>> rows;
  if (!representation_) return rows;
  rows.reserve(representation_->displayItems().size());
  for (const Row& row : representation_->displayItems()) {
    rows.push_back(row.isGroup() ? std::shared_ptr<const void>(row.group) : std::shared_ptr<const void>(row.item));
  }
  return rows;
}

void OperationsListOutlineModel::reload() {
  std::vector<std::shared_ptr<const void>> rows = shownRowIdentities();
  // This compares addresses in order. A section's items are fixed when it is built, so equal
  // top-level objects mean equal rows below them too. Rebuilding the view model's rows makes new
  // sections, which leads to the reset; a plain list of the same items is only repainted.
  if (rows == shownRows_) {
    // Same rows (the Selected list changed a check box): repaint them all.
    const int count = rowCount();
    if (count > 0) emit dataChanged(index(0, 0), index(count - 1, 0));
    return;
  }
  beginResetModel();
  shownRows_ = std::move(rows);
  endResetModel();
}

OperationsListOutlineModel::Row OperationsListOutlineModel::rowAt(const QModelIndex& index) const {
  if (!index.isValid() || !representation_) return {};
  // The pointer does not own the section. shownRows_ keeps the shown sections alive until the next
  // reset, also when the view model has already dropped them.
  const auto* group = static_cast<const OperationsGroup*>(index.internalPointer());
  if (!group) {
    const auto& rows = representation_->displayItems();
    // An index can outlast its row: row 5 of a list that now has 3 gives an empty row.
    return index.row() < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index.row())] : Row{};
  }
  const auto& items = group->items();
  return index.row() < static_cast<int>(items.size()) ? Row{items[static_cast<size_t>(index.row())], nullptr} : Row{};
}

QModelIndex OperationsListOutlineModel::indexOfGroup(const OperationsGroup* group) const {
  if (!representation_ || !group) return {};
  const auto& rows = representation_->displayItems();
  for (size_t at = 0; at < rows.size(); ++at) {
    if (rows[at].group.get() == group) return createIndex(static_cast<int>(at), 0, nullptr);
  }
  // A section that is no longer among the rows has no index, so parent() then gives an invalid one
  // for its items.
  return {};
}

QModelIndex OperationsListOutlineModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, nullptr);
  // Items have no children, so a parent that passed the range check is a section and the pointer
  // stored here is not null.
  const Row section = rowAt(parent);
  return createIndex(row, 0, section.group.get());
}

QModelIndex OperationsListOutlineModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || !child.internalPointer()) return {};
  return indexOfGroup(static_cast<const OperationsGroup*>(child.internalPointer()));
}

int OperationsListOutlineModel::rowCount(const QModelIndex& parent) const {
  if (!representation_ || parent.column() > 0) return 0;
  if (!parent.isValid()) return representation_->numberOfChildren(nullptr);
  const Row row = rowAt(parent);
  // An empty row must not reach numberOfChildren, which would answer with the number of top-level
  // rows: with 3 rows, an outdated index would seem to have 3 children.
  return row.isGroup() || row.item ? representation_->numberOfChildren(&row) : 0;
}

int OperationsListOutlineModel::columnCount(const QModelIndex&) const { return 1; }

bool OperationsListOutlineModel::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid()) return rowCount() > 0;
  // Sections are only built with items in them, so being one is enough and nothing is counted.
  return rowAt(parent).isGroup();
}

QVariant OperationsListOutlineModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::ToolTipRole) return outcomeText(rowAt(index));
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const Row row = rowAt(index);
  if (row.isGroup()) return row.group->name();
  if (row.item) return row.item->name();
  return {};
}

// A failed row tells why on hover, as its status button's popover does; a
// row done with a remark tells the remark.
QVariant OperationsListOutlineModel::outcomeText(const Row& row) {
  // A section, or an item with neither error nor warning, gives an invalid variant; the delegate
  // reads it as an empty tip and leaves the event to its base class.
  if (!row.item) return {};
  const OperationResult state = row.item->state();
  if (const Error* error = state.error()) return UnifiedRemoveErrorInfo::failureDescription(*error);
  if (const WarningMessage* warning = state.warning()) return warning->message;
  return {};
}
