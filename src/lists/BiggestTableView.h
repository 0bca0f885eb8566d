#pragma once

#include <QTreeView>
#include <memory>
#include <vector>

#include "lists/TableViewHighlightControllerDelegate.h"

class FTViewControllerProtocol;
class HiglightedRowChangesListener;
class TableViewHighlightController;

// The table of the biggest-files list: one column of 43-pixel rows drawn by
// the lists' row painter under their cells, the row under the pointer
// outlined. Every key press (Tab included) goes to the listener first; with
// no listener the key is dropped. Hover changes and drops of dragged rows
// on the Trash go to the controller. Main thread only.
class BiggestTableView : public QTreeView, public TableViewHighlightControllerDelegate {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 43;

  explicit BiggestTableView(QWidget* parent = nullptr);
  ~BiggestTableView() override;

  // Both held weakly by the owning controller's choice.
  HiglightedRowChangesListener* listener() const { return listener_; }
  void setListener(HiglightedRowChangesListener* listener) { listener_ = listener; }
  FTViewControllerProtocol* ftController() const { return ftController_; }
  void setFTController(FTViewControllerProtocol* controller) { ftController_ = controller; }

  // The row under the pointer, -1 for none.
  int getHilitedRow() const;
  // Sets the hovered row; answers the previous one.
  int hiliteRow(int row);
  void clearHilite() { hiliteRow(-1); }

  // The rows of the drag in progress, kept when it starts.
  const std::vector<int>& draggedRows() const { return mSetDraggedRows_; }
  void setDraggedRows(std::vector<int> rows) { mSetDraggedRows_ = std::move(rows); }
  // A drag of the kept rows ended on the Trash.
  void draggedImageEndedOnTrash();

  TableViewHighlightController& highlightController();
  void tableViewHighlightController(TableViewHighlightController& controller, int row) override;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool keyTakenByListener(QKeyEvent* event);

  HiglightedRowChangesListener* listener_ = nullptr;
  FTViewControllerProtocol* ftController_ = nullptr;
  std::unique_ptr<TableViewHighlightController> highlightController_;
  std::vector<int> mSetDraggedRows_;
};
