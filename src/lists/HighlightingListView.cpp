/*
 * Draws flat rows with an outline under the pointer, and works out which rows a click or command
 * acts on. Pointer events on the viewport go to the highlight controller first and reach the tree
 * view only when it does not take them; keys go to the listener in the same way. Scrolling and key
 * presses also update the outline, since they move rows without a pointer event. The row queries
 * build on selectedRowIndexes and rely on its ascending order without duplicates.
 */
#include "lists/HighlightingListView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "lists/HiglightedRowChangesListener.h"
#include "lists/TableViewHighlightController.h"

HighlightingListView::HighlightingListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  // The tree view takes one row's height for all rows, which spares it measuring each. Rows of
  // differing heights would be laid out wrongly.
  setUniformRowHeights(true);
  setHeaderHidden(true);
  // Without tracking, Qt sends moves only while a button is down, and those are the ones
  // viewportEvent leaves to the tree view: the highlight would not follow the pointer.
  viewport()->setMouseTracking(true);
}

HighlightingListView::~HighlightingListView() = default;

TableViewHighlightController& HighlightingListView::highlightController() {
  // The view passes itself twice, as the view and as the delegate that hears of row changes.
  if (!highlightController_) highlightController_ = std::make_unique<TableViewHighlightController>(*this, *this);
  return *highlightController_;
}

int HighlightingListView::highlightedRow() const {
  return highlightController_ ? highlightController_->higlightedRow() : -1;
}

OutlineListRowView HighlightingListView::rowViewFor(const QModelIndex& index) const {
  OutlineListRowView rowView;
  rowView.setShouldDrawBackground(index.row() % 2 == 0);
  rowView.setMode(rowViewMode_ ? rowViewMode_(index) : OutlineListRowView::Mode::common);
  return rowView;
}

std::vector<int> HighlightingListView::selectedRowIndexes() const {
  const QItemSelection selection = selectionModel()->selection();
  // The rows are counted first so that a large selection fills the vector without growing it.
  size_t count = 0;
  for (const QItemSelectionRange& range : selection) count += static_cast<size_t>(range.height());
  std::vector<int> rows;
  rows.reserve(count);
  for (const QItemSelectionRange& range : selection) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  // Ranges mostly come in order and apart (select all is one range): the
  // sort is needed only when they do not.
  if (std::adjacent_find(rows.begin(), rows.end(), std::greater_equal<int>()) != rows.end()) {
    std::sort(rows.begin(), rows.end());
    // A row covered by two ranges appears twice: rows 2 to 3 selected in two separate ranges give
    // 2, 3, 2, 3 and end as 2, 3. The check above uses greater_equal so that equal neighbours lead
    // here too.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  return rows;
}

int HighlightingListView::selectedRow() const {
  const QItemSelectionModel* selection = selectionModel();
  const QModelIndex current = selection->currentIndex();
  if (current.isValid() && selection->isRowSelected(current.row(), {})) return current.row();
  const std::vector<int> rows = selectedRowIndexes();
  // The rows ascend, so this is the highest row number, not the row selected most recently: with
  // 2, 5 and 9 selected it is 9.
  return rows.empty() ? -1 : rows.back();
}

std::vector<int> HighlightingListView::rowsForClickedRow(int clickedRow) const {
  std::vector<int> rows = selectedRowIndexes();
  // With rows 2, 4 and 5 selected, a click on 4 gives all three and a click on 3 gives 3 alone. A
  // click on no row (-1) gives an empty list.
  if (!std::binary_search(rows.begin(), rows.end(), clickedRow)) {
    rows.clear();
    if (clickedRow >= 0) rows.push_back(clickedRow);
  }
  return rows;
}

int HighlightingListView::rowForClickedRow(int clickedRow) const {
  if (!selectionModel()->isRowSelected(clickedRow, {})) return clickedRow;
  return selectedRow();
}

bool HighlightingListView::keyTakenByListener(QKeyEvent* event) {
  if (!listener_) {
    // Accepting the event keeps the dropped key from travelling on to the parent widget.
    event->accept();
    return true;
  }
  return listener_->processKeyDownWith(event);
}

// Tab and Backtab never reach keyPressEvent: the widget moves the focus
// first. The listener sees them here before that happens.
bool HighlightingListView::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // With no listener the key counts as taken, so Tab ends here and does not move the focus.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && keyTakenByListener(key)) return true;
  }
  return QTreeView::event(event);
}

void HighlightingListView::keyPressEvent(QKeyEvent* event) {
  // This comes before the listener is asked, so the highlight goes even when the listener takes
  // the key.
  if (tracksPointer()) highlightController().resetHighlight();
  if (!keyTakenByListener(event)) QTreeView::keyPressEvent(event);
}

void HighlightingListView::scrollContentsBy(int dx, int dy) {
  // The base class scrolls first, so that the pointer is then matched against the rows in their
  // new places.
  QTreeView::scrollContentsBy(dx, dy);
  // Scrolling only carries an existing highlight along; it does not start one.
  if (!tracksPointer() || highlightedRow() < 0) return;
  const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
  if (!viewport()->rect().contains(pointer) || !highlightController().mouseMoved(pointer)) {
    highlightController().resetHighlight();
  }
}

bool HighlightingListView::viewportEvent(QEvent* event) {
  if (tracksPointer()) {
    switch (event->type()) {
      case QEvent::Enter:
        if (highlightController().mouseEntered(static_cast<QEnterEvent*>(event)->position())) return true;
        break;
      case QEvent::Leave:
        if (highlightController().mouseExited()) return true;
        break;
      case QEvent::MouseMove: {
        // A move with a button down is a drag, which the owner handles.
        auto* move = static_cast<QMouseEvent*>(event);
        // A move the controller takes ends here, so mouseMoveEvent does not see it.
        if (move->buttons() == Qt::NoButton && highlightController().mouseMoved(move->position())) return true;
        break;
      }
      default:
        break;
    }
  }
  return QTreeView::viewportEvent(event);
}

void HighlightingListView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  // The base class has finished its own painter by now, which matters because a widget can have
  // only one active painter. Drawing last puts the outline over the rows.
  QPainter painter(viewport());
  highlightController().draw(painter);
}

// The row view first, then each column's cell over it, all at the row's
// opacity. The style's own row panel and focus frame are not drawn.
void HighlightingListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const OutlineListRowView rowView = rowViewFor(index);
  const bool selected = selectionModel() && selectionModel()->isSelected(index);
  painter->save();
  // The row's alpha is multiplied into the painter's opacity, not set in its place; save and
  // restore keep it from leaking into the next row.
  painter->setOpacity(painter->opacity() * rowView.alpha());
  // The background spans the whole viewport from x = 0, so it also covers space beyond the last
  // column and stays put when the columns scroll sideways.
  rowView.draw(*painter, QRect(0, option.rect.y(), viewport()->width(), option.rect.height()), selected, hasFocus());
  const int columns = model() ? model()->columnCount(index.parent()) : 0;
  for (int column = 0; column < columns; ++column) {
    if (isColumnHidden(column)) continue;
    const QModelIndex cellIndex = index.siblingAtColumn(column);
    QStyleOptionViewItem cell = option;
    cell.rect = QRect(columnViewportPosition(column), option.rect.y(), columnWidth(column), option.rect.height());
    // Every cell takes the selection state of the row's index, so the cells match the row
    // background drawn beneath them.
    cell.state.setFlag(QStyle::State_Selected, selected);
    cell.state.setFlag(QStyle::State_HasFocus, false);
    itemDelegateForIndex(cellIndex)->paint(painter, cell, cellIndex);
  }
  painter->restore();
}
