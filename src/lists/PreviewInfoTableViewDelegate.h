#pragma once

#include "lists/PreviewInfoTableDataSource.h"
#include "lists/PreviewInfoTableView.h"
#include "lists/PreviewPatemetersList.h"

#include <QPointer>

// Serves the preview's information table: the rows of the current list, 20
// pixels high for a value and 44 for a note, none selectable. Replacing the
// list reloads an attached table at once.
class PreviewInfoTableViewDelegate : public PreviewInfoTableDataSource {
 public:
  static constexpr int kStringRowHeight = 20;
  static constexpr int kTagRowHeight = 44;

  // Attaches the table and registers the two cell kinds with it.
  void setUp(PreviewInfoTableView* tableView);
  PreviewInfoTableView* tableView() const { return tableView_; }
  void setTableView(PreviewInfoTableView* tableView);

  const PreviewPatemetersList& info() const { return info_; }
  void setInfo(PreviewPatemetersList info);

  int numberOfRowsInTableView(const PreviewInfoTableView& table) const override;
  int heightOfRow(const PreviewInfoTableView& table, int row) const override;
  bool shouldSelectRow(const PreviewInfoTableView& table, int row) const override;
  QWidget* viewForRow(PreviewInfoTableView& table, int row) override;

 private:
  QPointer<PreviewInfoTableView> tableView_;
  PreviewPatemetersList info_;
};
