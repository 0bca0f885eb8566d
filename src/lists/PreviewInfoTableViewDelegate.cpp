/*
 * Answers the information table's questions about row count, heights and cell views from one
 * stored list, so the answers agree with each other. Replacing the list through setInfo also
 * reloads an attached table. setUp has to come before rows can be shown, since the views are made
 * through the identifiers registered there.
 */
#include "lists/PreviewInfoTableViewDelegate.h"

#include "lists/PreviewInfoTableView.h"
#include "lists/PreviewParameterCellView.h"
#include "lists/PreviewTagCellView.h"

void PreviewInfoTableViewDelegate::setUp(PreviewInfoTableView* tableView) {
  setTableView(tableView);
  tableView->registerCell(PreviewParameterCellView::identifier(),
                          [](QWidget* parent) { return new PreviewParameterCellView(parent); });
  tableView->registerCell(PreviewTagCellView::identifier(),
                          [](QWidget* parent) { return new PreviewTagCellView(parent); });
}

void PreviewInfoTableViewDelegate::setTableView(PreviewInfoTableView* tableView) {
  tableView_ = tableView;
  // Attaching does not reload: a list set before the table came shows at the table's next
  // reloadData.
  if (tableView) tableView->setDataSource(this);
}

void PreviewInfoTableViewDelegate::setInfo(PreviewPatemetersList info) {
  info_ = std::move(info);
  // The list is stored first because the reload reads it back through the methods below. The
  // QPointer turns null when the table is destroyed; then the list is just kept.
  if (tableView_) tableView_->reloadData();
}

int PreviewInfoTableViewDelegate::numberOfRowsInTableView(const PreviewInfoTableView&) const {
  return static_cast<int>(info_.displayItems().size());
}

int PreviewInfoTableViewDelegate::heightOfRow(const PreviewInfoTableView&, int row) const {
  // at() throws for a row outside the list, so `row` must be below the reported row count.
  return info_.displayItems().at(static_cast<size_t>(row)).kind == PreviewParameter::Kind::tag ? kTagRowHeight
                                                                                               : kStringRowHeight;
}

bool PreviewInfoTableViewDelegate::shouldSelectRow(const PreviewInfoTableView&, int) const { return false; }

QWidget* PreviewInfoTableViewDelegate::viewForRow(PreviewInfoTableView& table, int row) {
  const PreviewParameter& parameter = info_.displayItems().at(static_cast<size_t>(row));
  if (parameter.kind == PreviewParameter::Kind::tag) {
    auto* cell = qobject_cast<PreviewTagCellView*>(table.makeView(PreviewTagCellView::identifier()));
    // The view may have shown another row before the reload, so its text is set again. It is null
    // when the identifier is not registered.
    if (cell) cell->configure(parameter.name);
    return cell;
  }
  auto* cell = qobject_cast<PreviewParameterCellView*>(table.makeView(PreviewParameterCellView::identifier()));
  if (cell) cell->configure(parameter.name, parameter.value);
  return cell;
}
