/*
 * Stacks the data source's rows from top to bottom and reuses their views between reloads.
 * reloadData() returns the views of each identifier to their pool, then asks the source for each
 * row's height and view; the source draws on the pool through makeView(). The resulting tops and
 * heights serve layout, hit testing and the size hint.
 */
#include "lists/PreviewInfoTableView.h"

#include "lists/PreviewInfoTableDataSource.h"

#include <QMouseEvent>

PreviewInfoTableView::PreviewInfoTableView(QWidget* parent) : QWidget(parent) {}

void PreviewInfoTableView::registerCell(const QString& identifier, CellFactory factory) {
  cells_[identifier].factory = std::move(factory);
}

QWidget* PreviewInfoTableView::makeView(const QString& identifier) {
  auto found = cells_.find(identifier);
  if (found == cells_.end() || !found->factory) return nullptr;
  Cells& cells = *found;
  // The factory runs only when the pool is used up. If three views exist and the next reload asks
  // for two, the first two are handed out again and the third stays hidden.
  if (cells.used == cells.made.size()) cells.made.push_back(cells.factory(this));
  return cells.made[cells.used++];
}

void PreviewInfoTableView::reloadData() {
  for (Cells& cells : cells_) {
    cells.used = 0;
    // Hidden first, so a view that no row claims this time doesn't linger on screen; layoutRows()
    // shows the claimed ones.
    for (QWidget* view : cells.made) view->hide();
  }
  rows_.clear();
  selectedRow_ = -1;
  const int count = dataSource_ ? dataSource_->numberOfRowsInTableView(*this) : 0;
  int top = 0;
  for (int row = 0; row < count; ++row) {
    const int height = dataSource_->heightOfRow(*this, row);
    QWidget* view = dataSource_->viewForRow(*this, row);
    rows_.push_back({view, top, height});
    top += height;
  }
  layoutRows();
  // The size hint follows the last row's bottom edge, so the parent layout must be told.
  updateGeometry();
}

void PreviewInfoTableView::layoutRows() {
  for (const Row& row : rows_) {
    if (!row.view) continue;
    row.view->setGeometry(0, row.top, width(), row.height);
    row.view->show();
  }
}

QWidget* PreviewInfoTableView::viewAtRow(int row) const {
  if (row < 0 || row >= numberOfRows()) return nullptr;
  return rows_[static_cast<size_t>(row)].view;
}

int PreviewInfoTableView::rowAt(int y) const {
  for (int row = 0; row < numberOfRows(); ++row) {
    const Row& r = rows_[static_cast<size_t>(row)];
    // The bottom edge belongs to the next row: with two rows of height 20, y = 20 is row 1.
    if (y >= r.top && y < r.top + r.height) return row;
  }
  return -1;
}

QSize PreviewInfoTableView::sizeHint() const {
  const int height = rows_.empty() ? 0 : rows_.back().top + rows_.back().height;
  return {QWidget::sizeHint().width(), height};
}

void PreviewInfoTableView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutRows();
}

void PreviewInfoTableView::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  // A click on a refused row or below the last one leaves the earlier selection in place.
  if (row >= 0 && dataSource_ && dataSource_->shouldSelectRow(*this, row)) selectedRow_ = row;
  QWidget::mousePressEvent(event);
}
