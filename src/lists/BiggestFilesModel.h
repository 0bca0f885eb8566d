#pragma once

#include <QAbstractListModel>
#include <memory>
#include <vector>

class FileSystemItem;

// The rows of the biggest-files table: the list it shows, which a running
// scan may grow between reloads. The row count the table knows is taken at
// each reload; an item is looked up in the list as it is now.
class BiggestFilesModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using List = std::vector<FileSystemItem*>;

  explicit BiggestFilesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  const std::shared_ptr<List>& list() const { return list_; }
  // Takes the list and reloads.
  void setList(std::shared_ptr<List> list);
  // Rereads the list's rows.
  void reloadData();

  // The item at `row` of the list, null outside it.
  FileSystemItem* item(int row) const;
  // The row of `item` in the list, -1 when it is not there.
  int rowOf(const FileSystemItem* item) const;
  int listSize() const { return list_ ? static_cast<int>(list_->size()) : 0; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::shared_ptr<List> list_;
  int rows_ = 0;
};
