#pragma once

#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

// The review sheet's outline of the run's items and sections. It draws no
// indentation and no disclosure arrows of its own: sections open and close
// through their header's arrow and the outline's keyboard commands. A
// context menu acts on the row it was opened on (the clicked row), which is
// outlined rather than filled while the menu is open.
class ReviewOpearionsOutlineView : public QTreeView {
 public:
  explicit ReviewOpearionsOutlineView(QWidget* parent = nullptr);

  // The row the last context menu was opened on; invalid when it was opened
  // below the rows.
  QModelIndex clickedIndex() const { return clickedIndex_; }
  // Opened on a right click, at the pointer.
  void setContextMenu(QMenu* menu);
  QMenu* contextMenu() const { return contextMenu_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

 private:
  static void drawContextMenuHighlightForRow(QPainter& painter, const QRect& row);

  QPointer<QMenu> contextMenu_;
  QPersistentModelIndex clickedIndex_;
  bool contextMenuOpen_ = false;
};
