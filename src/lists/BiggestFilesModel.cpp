/*
 * Presents a shared list of items as rows showing each item's relative path. The view is told a
 * count fixed at the last reload, while item lookups are bounded by the live list.
 */
#include "lists/BiggestFilesModel.h"

#include <QFile>
#include <algorithm>

#include "scan/FileSystemItem.h"

void BiggestFilesModel::setList(std::shared_ptr<List> list) {
  list_ = std::move(list);
  reloadData();
}

void BiggestFilesModel::reloadData() {
  beginResetModel();
  // Changed between the begin and end calls, as Qt expects of a model reset.
  rows_ = listSize();
  endResetModel();
}

FileSystemItem* BiggestFilesModel::item(int row) const {
  return row >= 0 && row < listSize() ? (*list_)[static_cast<size_t>(row)] : nullptr;
}

int BiggestFilesModel::rowOf(const FileSystemItem* item) const {
  if (!list_ || !item) return -1;
  const auto found = std::find(list_->begin(), list_->end(), item);
  return found == list_->end() ? -1 : static_cast<int>(found - list_->begin());
}

int BiggestFilesModel::rowCount(const QModelIndex& parent) const {
  // Takes the smaller count: a list grown from 10 to 15 still reports 10, and one cut to 4 reports
  // 4.
  return parent.isValid() ? 0 : std::min(rows_, listSize());
}

QVariant BiggestFilesModel::data(const QModelIndex& index, int role) const {
  FileSystemItem* found = item(index.row());
  if (!found || role != Qt::DisplayRole) return {};
  return QFile::decodeName(found->relativePath());
}

Qt::ItemFlags BiggestFilesModel::flags(const QModelIndex& index) const {
  return item(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
