#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <vector>

class PreviewInfoTableDataSource;

// A small table of rows of fixed heights, one view per row, stacked from
// the top at the table's width. Row views are made by identifier and reused
// across reloads. A click selects a row only when the data source allows.
class PreviewInfoTableView : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewInfoTableView(QWidget* parent = nullptr);

  PreviewInfoTableDataSource* dataSource() const { return dataSource_; }
  void setDataSource(PreviewInfoTableDataSource* source) { dataSource_ = source; }

  using CellFactory = std::function<QWidget*(QWidget* parent)>;
  void registerCell(const QString& identifier, CellFactory factory);
  // A view of that identifier not yet used in this reload, made when none is
  // free; null for an identifier nobody registered.
  QWidget* makeView(const QString& identifier);

  // Asks the data source anew for every row.
  void reloadData();
  int numberOfRows() const { return static_cast<int>(rows_.size()); }
  // The view shown in `row`, or null.
  QWidget* viewAtRow(int row) const;
  int rowAt(int y) const;
  int selectedRow() const { return selectedRow_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Row {
    QWidget* view;
    int top;
    int height;
  };
  struct Cells {
    CellFactory factory;
    std::vector<QWidget*> made;
    size_t used = 0;
  };
  void layoutRows();

  PreviewInfoTableDataSource* dataSource_ = nullptr;
  QHash<QString, Cells> cells_;
  std::vector<Row> rows_;
  int selectedRow_ = -1;
};
