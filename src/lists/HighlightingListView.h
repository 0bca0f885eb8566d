#pragma once

#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

#include "lists/OutlineListRowView.h"
#include "lists/TableViewHighlightControllerDelegate.h"

class HiglightedRowChangesListener;
class TableViewHighlightController;

// What the lists' tables have in common: a flat tree view without
// disclosure marks or indentation whose rows are drawn by an
// OutlineListRowView (the band on even rows, the selection, emphasized
// while the view has the focus) under their cells, with the row under the
// pointer outlined over them. Every key press (Tab included) goes to the
// listener first; with no listener the key is dropped. Main thread only.
class HighlightingListView : public QTreeView, public TableViewHighlightControllerDelegate {
  Q_OBJECT

 public:
  explicit HighlightingListView(QWidget* parent = nullptr);
  ~HighlightingListView() override;

  // Held weakly: the controller that owns the view.
  HiglightedRowChangesListener* listener() const { return listener_; }
  void setListener(HiglightedRowChangesListener* listener) { listener_ = listener; }

  // Made on first use.
  TableViewHighlightController& highlightController();
  // The outlined row, -1 for none (and before the controller is made).
  int highlightedRow() const;

  // The mode each row is drawn in; common for every row when unset.
  using RowViewMode = std::function<OutlineListRowView::Mode(const QModelIndex&)>;
  void setRowViewMode(RowViewMode mode) { rowViewMode_ = std::move(mode); }
  // The row view of the row at `index`, as drawRow draws it.
  OutlineListRowView rowViewFor(const QModelIndex& index) const;

  // The selected rows, ascending.
  std::vector<int> selectedRowIndexes() const;
  // The current row when it is selected, else the last selected; -1 for none.
  int selectedRow() const;
  // What a click on `clickedRow` (-1 for none) acts on: the selection when
  // the row is in it, else the row alone.
  std::vector<int> rowsForClickedRow(int clickedRow) const;
  // The one row a click on `clickedRow` acts on: the selected row when the
  // clicked row is in the selection, else the clicked row.
  int rowForClickedRow(int clickedRow) const;

 protected:
  // Whether the row under the pointer follows the pointer now.
  virtual bool tracksPointer() const { return true; }

  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  // Moving by keys leaves the row under the pointer behind: its highlight
  // (and the diagram's panel that follows it) goes until the pointer moves.
  void keyPressEvent(QKeyEvent* event) override;
  // Rows scrolled under a resting pointer: the highlight follows them.
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // Whether the key ends with the listener: it handled it, or there is no
  // listener and the key is dropped.
  bool keyTakenByListener(QKeyEvent* event);

  HiglightedRowChangesListener* listener_ = nullptr;
  std::unique_ptr<TableViewHighlightController> highlightController_;
  RowViewMode rowViewMode_;
};
