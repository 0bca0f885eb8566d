/*
 * Sets the table up for multiple selection of whole rows without in-place editing, and passes
 * hover changes and Trash drops on to the controller; while no controller is set, both are
 * dropped.
 */
#include "lists/BiggestTableView.h"

#include "lists/FTViewControllerProtocol.h"
#include "lists/TableViewHighlightController.h"

BiggestTableView::BiggestTableView(QWidget* parent) : HighlightingListView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);  // the controller starts its own drags
}

BiggestTableView::~BiggestTableView() = default;

int BiggestTableView::hiliteRow(int row) {
  // Read before the new row is set, so the answer is the row being left.
  const int previous = getHilitedRow();
  highlightController().setHiglightedRow(row);
  return previous;
}

void BiggestTableView::tableViewHighlightController(TableViewHighlightController&, int) {
  if (ftController_) ftController_->setHiliteOnRadial(*this);
}

void BiggestTableView::draggedImageEndedOnTrash() {
  if (ftController_) ftController_->removeByDraggedImageInFTView(*this, mSetDraggedRows_);
}
