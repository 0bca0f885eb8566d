/*
 * Paints each row across the full viewport width through its item delegate, and marks the row a
 * context menu was opened on. A right click stores that row and raises a flag before the popup;
 * drawRow reads both to add the outline, and the menu's aboutToHide lowers the flag. Both changes
 * of the flag ask the viewport to repaint, since the outline depends on it.
 */
#include "selected/ReviewOpearionsOutlineView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "appstyle/FigmaColor.h"

ReviewOpearionsOutlineView::ReviewOpearionsOutlineView(QWidget* parent) : QTreeView(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(0);
  setExpandsOnDoubleClick(false);
  setUniformRowHeights(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
}

void ReviewOpearionsOutlineView::setContextMenu(QMenu* menu) {
  // Without this, a replaced menu that hides later would still clear the flag while the new one is
  // open.
  if (contextMenu_) disconnect(contextMenu_, nullptr, this, nullptr);
  contextMenu_ = menu;
  if (!menu) return;
  connect(menu, &QMenu::aboutToHide, this, [this] {
    contextMenuOpen_ = false;
    viewport()->update();
  });
}

void ReviewOpearionsOutlineView::contextMenuEvent(QContextMenuEvent* event) {
  // Stored even when no menu is set; being persistent, the index follows its row if the model
  // changes meanwhile.
  clickedIndex_ = indexAt(event->pos());
  if (!contextMenu_) return;
  contextMenuOpen_ = true;
  viewport()->update();
  contextMenu_->popup(event->globalPos());
}

void ReviewOpearionsOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  // The rows draw their own cards and selection: the delegate paints the
  // whole row, without the style's highlight.
  QStyleOptionViewItem row = option;
  row.rect = QRect(0, option.rect.y(), viewport()->width(), option.rect.height());
  if (selectionModel() && selectionModel()->isSelected(index))
    row.state |= QStyle::State_Selected;
  else
    row.state &= ~QStyle::State_Selected;
  if (QAbstractItemDelegate* delegate = itemDelegateForIndex(index)) delegate->paint(painter, row, index);
  if (contextMenuOpen_ && index == clickedIndex_) drawContextMenuHighlightForRow(*painter, row.rect);
}

void ReviewOpearionsOutlineView::drawContextMenuHighlightForRow(QPainter& painter, const QRect& row) {
  QPainterPath path;
  // A row 300 wide and 40 high gets an outline 252 by 37, starting at x 24.
  path.addRoundedRect(QRectF(row).adjusted(24, 1.5, -24, -1.5), 12, 12);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(path, QPen(nsColor(FigmaColor::stroke_context_menu), 1));
  painter.restore();
}
