#pragma once

#include <QAbstractItemDelegate>
#include <memory>

class ObservableBoolean;
class OperationItemCellView;
class OperationsGroupCellView;
class OperationsGroupCellViewListener;
class OperationsListOutlineModel;

// Paints the review list's rows, the card behind each row and the cell on
// it, through one row view and one cell of each kind configured per row;
// the check box, the status button and a section's arrow are areas of the
// row that it answers in editorEvent. No widget per row.
class OperationsListItemDelegate : public QAbstractItemDelegate {
 public:
  static constexpr int kGroupRowHeight = 44;
  static constexpr int kItemRowHeight = 68;

  OperationsListItemDelegate(const OperationsListOutlineModel& model, QObject* parent = nullptr);
  ~OperationsListItemDelegate() override;

  // The sheet's flag telling whether a run is going on, for the check boxes.
  void setIsProcessing(std::shared_ptr<ObservableBoolean> flag) { isProcessing_ = std::move(flag); }
  // Who opens and closes sections when their arrow is pressed.
  void setGroupCellListener(std::weak_ptr<OperationsGroupCellViewListener> listener);
  // Runs when the rows must be repainted without a reload.
  void setNeedsDisplayHandler(std::function<void()> handler);

  // The cells, configured for the row painted or handled last.
  OperationItemCellView& itemCell() const { return *itemCell_; }
  OperationsGroupCellView& groupCell() const { return *groupCell_; }
  // Configures the matching cell for the row; false for no row.
  bool configureCellFor(const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  // A row's tool tip (why its item failed) wraps within the screen.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  const OperationsListOutlineModel& model_;
  std::shared_ptr<ObservableBoolean> isProcessing_;
  std::weak_ptr<OperationsGroupCellViewListener> groupCellListener_;
  std::shared_ptr<OperationItemCellView> itemCell_;
  std::shared_ptr<OperationsGroupCellView> groupCell_;
};
