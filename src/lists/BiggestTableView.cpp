#include "lists/BiggestTableView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "lists/FTViewControllerProtocol.h"
#include "lists/HiglightedRowChangesListener.h"
#include "lists/OutlineListRowView.h"
#include "lists/TableViewHighlightController.h"

BiggestTableView::BiggestTableView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);  // the controller starts its own drags
  viewport()->setMouseTracking(true);
}

BiggestTableView::~BiggestTableView() = default;

TableViewHighlightController& BiggestTableView::highlightController() {
  if (!highlightController_) highlightController_ = std::make_unique<TableViewHighlightController>(*this, *this);
  return *highlightController_;
}

int BiggestTableView::getHilitedRow() const {
  return highlightController_ ? highlightController_->higlightedRow() : -1;
}

int BiggestTableView::hiliteRow(int row) {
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

bool BiggestTableView::keyTakenByListener(QKeyEvent* event) {
  if (!listener_) {
    event->accept();
    return true;
  }
  return listener_->processKeyDownWith(event);
}

// Tab and Backtab never reach keyPressEvent: the widget moves the focus
// first. The listener sees them here before that happens.
bool BiggestTableView::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && keyTakenByListener(key)) return true;
  }
  return QTreeView::event(event);
}

void BiggestTableView::keyPressEvent(QKeyEvent* event) {
  if (!keyTakenByListener(event)) QTreeView::keyPressEvent(event);
}

bool BiggestTableView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      if (highlightController().mouseEntered(static_cast<QEnterEvent*>(event)->position())) return true;
      break;
    case QEvent::Leave:
      if (highlightController().mouseExited()) return true;
      break;
    case QEvent::MouseMove: {
      // A move with a button down is a drag, which the controller handles.
      auto* move = static_cast<QMouseEvent*>(event);
      if (move->buttons() == Qt::NoButton && highlightController().mouseMoved(move->position())) return true;
      break;
    }
    default:
      break;
  }
  return QTreeView::viewportEvent(event);
}

void BiggestTableView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  QPainter painter(viewport());
  highlightController().draw(painter);
}

// The row painter first (the band on even rows), then the cell over it.
void BiggestTableView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  OutlineListRowView rowView;
  rowView.setShouldDrawBackground(index.row() % 2 == 0);
  const bool selected = selectionModel() && selectionModel()->isSelected(index);
  rowView.draw(*painter, QRect(0, option.rect.y(), viewport()->width(), option.rect.height()), selected, hasFocus());
  QStyleOptionViewItem cell = option;
  cell.rect = QRect(columnViewportPosition(0), option.rect.y(), columnWidth(0), option.rect.height());
  cell.state.setFlag(QStyle::State_Selected, selected);
  cell.state.setFlag(QStyle::State_HasFocus, false);
  itemDelegateForIndex(index)->paint(painter, cell, index);
}
