/*
 * Builds a fixed list of sections as row widgets, each holding a cell, stacked in a scroll view.
 * reloadData creates and connects the rows, a press goes through clickRow to selectRow, and
 * layoutRows places everything after a reload or resize. selectedRow_ outlives the rows, so a
 * reload brings the selection back.
 */
#include "accessview/GASectionsTable.h"

#include "accessview/GASectionCellView.h"
#include "accessview/GASectionListScrollView.h"
#include "accessview/GASectionRowView.h"
#include "accessview/GASectionsTableType.h"
#include "accessview/GAStyles.h"
#include "uikit/ColoredView.h"

GASectionsTable::GASectionsTable(QWidget* parent)
    : QWidget(parent),
      scrollView_(new GASectionListScrollView(this)),
      tableView_(new ColoredView),
      sectionCellViewCellIdentifier_(QStringLiteral("GASectionCellView_cellIdentifier")) {
  scrollView_->setWidget(tableView_);
  tableView_->setBackgroundColor(GAStyles::sectionsBackgroundColor());
  reloadData();
  // Must follow reloadData: selectRow ignores an index that has no row yet.
  selectRow(kFullDiskAccessRow);
}

int GASectionsTable::numberOfRows() const { return static_cast<int>(GASectionsTableTypes::allCases().size()); }

int GASectionsTable::heightOfRow(int) const { return kRowHeight; }

// Limits clicks alone; selectRow does not ask it and takes any existing row.
bool GASectionsTable::shouldSelectRow(int row) const { return row == kFullDiskAccessRow; }

// The cell is returned without a parent, so the caller must give it one. A row out of range gives
// null.
GASectionCellView* GASectionsTable::viewForRow(int row) const {
  if (row < 0 || row >= numberOfRows()) return nullptr;
  auto* cell = new GASectionCellView;
  cell->setObjectName(sectionCellViewCellIdentifier_);
  cell->setType(GASectionsTableTypes::allCases().at(static_cast<size_t>(row)));
  cell->update();
  return cell;
}

GASectionRowView* GASectionsTable::rowViewForRow(int) const { return new GASectionRowView; }

void GASectionsTable::reloadData() {
  if (!tableView_) return;
  // Deleting a row deletes its cell too, as its child.
  for (const QPointer<GASectionRowView>& row : std::as_const(rows_)) delete row.data();
  rows_.clear();
  for (int row = 0; row < numberOfRows(); ++row) {
    GASectionRowView* rowView = rowViewForRow(row);
    rowView->setParent(tableView_);
    // The cell joins the row before setSelected below, which reaches just the cells already
    // inside; otherwise the selected row's cell would keep its unselected look.
    if (GASectionCellView* cell = viewForRow(row)) cell->setParent(rowView);
    connect(rowView, &GASectionRowView::pressed, this, [this, row] { clickRow(row); });
    rowView->setSelected(row == selectedRow_);
    rowView->show();
    rows_.append(rowView);
  }
  layoutRows();
}

void GASectionsTable::selectRow(int row) {
  if (row < 0 || row >= rows_.size()) return;
  selectedRow_ = row;
  // Deselects the other rows in the same pass, so one row at most is selected.
  for (int index = 0; index < rows_.size(); ++index) {
    if (rows_[index]) rows_[index]->setSelected(index == row);
  }
}

void GASectionsTable::clickRow(int row) {
  if (shouldSelectRow(row)) selectRow(row);
}

GASectionRowView* GASectionsTable::rowView(int row) const {
  return row >= 0 && row < rows_.size() ? rows_[row].data() : nullptr;
}

GASectionCellView* GASectionsTable::cellView(int row) const {
  GASectionRowView* rowView = this->rowView(row);
  return rowView ? rowView->findChild<GASectionCellView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void GASectionsTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutRows();
}

void GASectionsTable::layoutRows() {
  if (!scrollView_ || !tableView_) return;
  scrollView_->setGeometry(rect());
  int top = 0;
  for (int row = 0; row < rows_.size(); ++row) {
    // A row deleted elsewhere is skipped and leaves no gap, as top does not advance.
    if (!rows_[row]) continue;
    rows_[row]->setGeometry(0, top, width(), heightOfRow(row));
    if (GASectionCellView* cell = cellView(row)) cell->setGeometry(rows_[row]->rect());
    top += heightOfRow(row);
  }
  // The scroll view does not resize its widget, so it is done here. Rows totalling 150 in a table
  // 200 high still give 200, so the background fills the view.
  tableView_->resize(width(), qMax(top, height()));
}
