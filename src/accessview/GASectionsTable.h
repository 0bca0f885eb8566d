#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "accessview/GASectionListScrollView.h"
#include "accessview/GASectionRowView.h"
#include "uikit/ColoredView.h"

class GASectionCellView;

// The illustration's list of privacy sections: nine rows of icon and name
// in a list that never scrolls, "Full Disk Access" (row 4) selected from the
// start, and a press on any other row changes nothing. The controller is the
// list's data source and delegate; the view is the controller.
class GASectionsTable : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 21;
  static constexpr int kFullDiskAccessRow = 4;

  explicit GASectionsTable(QWidget* parent = nullptr);

  // The list (its rows are children) and the scroll view around it.
  ColoredView* tableView() const { return tableView_; }
  GASectionListScrollView* scrollView() const { return scrollView_; }
  const QString& sectionCellViewCellIdentifier() const { return sectionCellViewCellIdentifier_; }

  // Data source and delegate.
  int numberOfRows() const;
  int heightOfRow(int row) const;
  bool shouldSelectRow(int row) const;
  // A new cell showing that row's section; null outside the rows.
  GASectionCellView* viewForRow(int row) const;
  GASectionRowView* rowViewForRow(int row) const;

  // Builds the rows anew, keeping the selection.
  void reloadData();
  // Selects the row as code does, without asking the delegate.
  void selectRow(int row);
  // Selects the row as a press on it does: only when the delegate allows it.
  void clickRow(int row);
  int selectedRow() const { return selectedRow_; }
  GASectionRowView* rowView(int row) const;
  GASectionCellView* cellView(int row) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutRows();

  QPointer<GASectionListScrollView> scrollView_;
  QPointer<ColoredView> tableView_;
  QList<QPointer<GASectionRowView>> rows_;
  QString sectionCellViewCellIdentifier_;
  int selectedRow_ = -1;
};
