#include "lists/FolderOutlineView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "lists/HiglightedRowChangesListener.h"
#include "lists/TableViewHighlightController.h"

FolderOutlineView::FolderOutlineView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setHeaderHidden(true);
  enabledFocusPolicy_ = focusPolicy();
  viewport()->setMouseTracking(true);
}

FolderOutlineView::~FolderOutlineView() = default;

TableViewHighlightController& FolderOutlineView::highlightController() {
  if (!highlightController_) highlightController_ = std::make_unique<TableViewHighlightController>(*this, *this);
  return *highlightController_;
}

void FolderOutlineView::setIgnoreMouseEvents(bool ignore) {
  if (ignore == ignoreMouseEvents_) {
    if (ignore) resetHighlight();
    return;
  }
  ignoreMouseEvents_ = ignore;
  if (ignore) {
    enabledFocusPolicy_ = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    viewport()->setCursor(Qt::PointingHandCursor);
    resetHighlight();
  } else {
    setFocusPolicy(enabledFocusPolicy_);
    viewport()->unsetCursor();
  }
}

void FolderOutlineView::resetHighlight() { highlightController().resetHighlight(); }

void FolderOutlineView::tableViewHighlightController(TableViewHighlightController&, int row) {
  highlightedRowDidChange(row);
}

void FolderOutlineView::highlightedRowDidChange(int row) {
  if (listener_) listener_->outlineViewDidChange(row);
}

bool FolderOutlineView::keyTakenByListener(QKeyEvent* event) {
  if (!listener_) {
    event->accept();
    return true;
  }
  return listener_->processKeyDownWith(event);
}

// Tab and Backtab never reach keyPressEvent: the widget moves the focus
// first. The listener sees them here before that happens.
bool FolderOutlineView::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && keyTakenByListener(key)) return true;
  }
  return QTreeView::event(event);
}

void FolderOutlineView::keyPressEvent(QKeyEvent* event) {
  if (!keyTakenByListener(event)) QTreeView::keyPressEvent(event);
}

bool FolderOutlineView::viewportEvent(QEvent* event) {
  if (!ignoreMouseEvents_) {
    switch (event->type()) {
      case QEvent::Enter:
        if (highlightController().mouseEntered(static_cast<QEnterEvent*>(event)->position())) return true;
        break;
      case QEvent::Leave:
        if (highlightController().mouseExited()) return true;
        break;
      case QEvent::MouseMove: {
        // A move with a button down is a drag, which the list itself handles.
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton && highlightController().mouseMoved(move->position())) return true;
        break;
      }
      default:
        break;
    }
  }
  return QTreeView::viewportEvent(event);
}

void FolderOutlineView::mousePressEvent(QMouseEvent* event) {
  if (!ignoreMouseEvents_) {
    QTreeView::mousePressEvent(event);
    return;
  }
  event->accept();
  if (event->button() == Qt::LeftButton && listener_) listener_->onDisabledOutlinePressed();
}

// A double click's second press arrives as this event.
void FolderOutlineView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (ignoreMouseEvents_) {
    mousePressEvent(event);
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void FolderOutlineView::mouseReleaseEvent(QMouseEvent* event) {
  if (ignoreMouseEvents_) {
    event->accept();
    return;
  }
  QTreeView::mouseReleaseEvent(event);
}

void FolderOutlineView::mouseMoveEvent(QMouseEvent* event) {
  if (ignoreMouseEvents_) {
    event->accept();
    return;
  }
  QTreeView::mouseMoveEvent(event);
}

void FolderOutlineView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  QPainter painter(viewport());
  highlightController().draw(painter);
}

OutlineListRowView FolderOutlineView::rowViewFor(const QModelIndex& index) const {
  OutlineListRowView rowView;
  rowView.setShouldDrawBackground(index.row() % 2 == 0);
  rowView.setMode(rowViewMode_ ? rowViewMode_(index) : OutlineListRowView::Mode::common);
  return rowView;
}

// The row view first, then each column's cell over it, all at the row's
// opacity. The style's own row panel and focus frame are not drawn.
void FolderOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const OutlineListRowView rowView = rowViewFor(index);
  const bool selected = selectionModel() && selectionModel()->isSelected(index);
  painter->save();
  painter->setOpacity(painter->opacity() * rowView.alpha());
  rowView.draw(*painter, QRect(0, option.rect.y(), viewport()->width(), option.rect.height()), selected, hasFocus());
  const int columns = model() ? model()->columnCount(index.parent()) : 0;
  for (int column = 0; column < columns; ++column) {
    if (isColumnHidden(column)) continue;
    const QModelIndex cellIndex = index.siblingAtColumn(column);
    QStyleOptionViewItem cell = option;
    cell.rect = QRect(columnViewportPosition(column), option.rect.y(), columnWidth(column), option.rect.height());
    cell.state.setFlag(QStyle::State_Selected, selected);
    cell.state.setFlag(QStyle::State_HasFocus, false);
    itemDelegateForIndex(cellIndex)->paint(painter, cell, cellIndex);
  }
  painter->restore();
}
