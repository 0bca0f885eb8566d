#pragma once

#include <vector>

#include "lists/HighlightingListView.h"

class FTViewControllerProtocol;

// The table of the biggest-files list: one column of 43-pixel rows. Hover
// changes and drops of dragged rows on the Trash go to the controller.
// Main thread only.
class BiggestTableView : public HighlightingListView {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 43;

  explicit BiggestTableView(QWidget* parent = nullptr);
  ~BiggestTableView() override;

  // Held weakly by the owning controller's choice.
  FTViewControllerProtocol* ftController() const { return ftController_; }
  void setFTController(FTViewControllerProtocol* controller) { ftController_ = controller; }

  // The row under the pointer, -1 for none.
  int getHilitedRow() const { return highlightedRow(); }
  // Sets the hovered row; answers the previous one.
  int hiliteRow(int row);
  void clearHilite() { hiliteRow(-1); }

  // The rows of the drag in progress, kept when it starts.
  const std::vector<int>& draggedRows() const { return mSetDraggedRows_; }
  void setDraggedRows(std::vector<int> rows) { mSetDraggedRows_ = std::move(rows); }
  // A drag of the kept rows ended on the Trash.
  void draggedImageEndedOnTrash();

  void tableViewHighlightController(TableViewHighlightController& controller, int row) override;

 private:
  FTViewControllerProtocol* ftController_ = nullptr;
  std::vector<int> mSetDraggedRows_;
};
