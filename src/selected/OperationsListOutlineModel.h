#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <vector>

#include "selected/OperationsListViewRepresentation.h"

// The review list's rows as the outline reads them: sections at the top
// level with their items below, or the items alone. An index of an item in
// a section carries that section; a top-level index carries nothing. The
// rows are read from the view model when asked, never copied. Main thread.
class OperationsListOutlineModel : public QAbstractItemModel {
 public:
  using Row = OperationsListViewRepresentation::Row;

  explicit OperationsListOutlineModel(QObject* parent = nullptr);

  const std::shared_ptr<OperationsListViewRepresentation>& representation() const { return representation_; }
  void setRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation);
  // Shows the view model's rows again. Rows that are still the same objects
  // are only repainted, so the outline keeps its scroll position, selection
  // and open sections; new rows replace the old ones.
  void reload();

  // The row at an index; an empty row for an invalid one.
  Row rowAt(const QModelIndex& index) const;
  // The top-level index of a section, or an invalid one.
  QModelIndex indexOfGroup(const OperationsGroup* group) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::shared_ptr<const void>> shownRowIdentities() const;
  static QVariant outcomeText(const Row& row);

  std::shared_ptr<OperationsListViewRepresentation> representation_;
  // What the outline shows now: each top-level row's object, held so that
  // no new row can be made at a shown row's address and pass for it.
  std::vector<std::shared_ptr<const void>> shownRows_;
};
