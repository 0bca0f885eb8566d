#pragma once

#include <QTreeView>
#include <functional>
#include <memory>

#include "lists/OutlineListRowView.h"
#include "lists/TableViewHighlightControllerDelegate.h"

class HiglightedRowChangesListener;
class TableViewHighlightController;

// The view inside a folder column: a flat list without disclosure marks or
// indentation. It outlines the row under the pointer after drawing the
// rows, offers every key press (Tab included) to its listener first, and
// has a disabled mode in which it takes no hover, no focus and no click:
// a press is reported to the listener instead and the pointer is a hand.
// Each row is drawn by an OutlineListRowView (the band on even rows, the
// selection, emphasized while the view has the focus) under its cells.
class FolderOutlineView : public QTreeView, public TableViewHighlightControllerDelegate {
  Q_OBJECT

 public:
  explicit FolderOutlineView(QWidget* parent = nullptr);
  ~FolderOutlineView() override;

  // Held weakly: the column that owns the view.
  HiglightedRowChangesListener* listener() const { return listener_; }
  void setListener(HiglightedRowChangesListener* listener) { listener_ = listener; }

  // Made on first use.
  TableViewHighlightController& highlightController();

  bool ignoreMouseEvents() const { return ignoreMouseEvents_; }
  // Entering the disabled mode clears the hover outline at once.
  void setIgnoreMouseEvents(bool ignore);
  void resetHighlight();

  // The mode each row is drawn in; common for every row when unset.
  using RowViewMode = std::function<OutlineListRowView::Mode(const QModelIndex&)>;
  void setRowViewMode(RowViewMode mode) { rowViewMode_ = std::move(mode); }
  // The row view of the row at `index`, as drawRow draws it.
  OutlineListRowView rowViewFor(const QModelIndex& index) const;

  void tableViewHighlightController(TableViewHighlightController& controller, int row) override;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // Whether the key ends with the listener: it handled it, or there is no
  // listener and the key is dropped.
  bool keyTakenByListener(QKeyEvent* event);
  void highlightedRowDidChange(int row);

  HiglightedRowChangesListener* listener_ = nullptr;
  std::unique_ptr<TableViewHighlightController> highlightController_;
  RowViewMode rowViewMode_;
  bool ignoreMouseEvents_ = false;
  Qt::FocusPolicy enabledFocusPolicy_ = Qt::StrongFocus;
};
