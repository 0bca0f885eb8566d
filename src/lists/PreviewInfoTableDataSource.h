#pragma once

class QWidget;
class PreviewInfoTableView;

// What the preview's information table asks of the object that serves it.
class PreviewInfoTableDataSource {
 public:
  virtual ~PreviewInfoTableDataSource() = default;
  virtual int numberOfRowsInTableView(const PreviewInfoTableView& table) const = 0;
  virtual int heightOfRow(const PreviewInfoTableView& table, int row) const = 0;
  virtual bool shouldSelectRow(const PreviewInfoTableView& table, int row) const = 0;
  // The row's view, made through the table's makeView(); null leaves the
  // row empty.
  virtual QWidget* viewForRow(PreviewInfoTableView& table, int row) = 0;
};
