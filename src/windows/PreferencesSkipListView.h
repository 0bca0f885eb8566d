#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class QStandardItemModel;
class QTableView;

// A preferences pane with Add and Remove buttons over a table of paths that
// also takes files and folders dropped on it. It keeps no list: the table
// has no rows, and the paths that Add or a drop collect are only announced
// through pathsCollected. Nothing shows the pane.
class PreferencesSkipListView : public QWidget {
  Q_OBJECT

 public:
  // Asks the user for files and folders; none when cancelled.
  using PathChooser = std::function<std::optional<QStringList>(QWidget* parent)>;
  static constexpr int rowHeight = 30;

  explicit PreferencesSkipListView(QWidget* parent = nullptr);

  QPushButton* addBtn() const { return addBtn_; }
  QPushButton* removeBtn() const { return removeBtn_; }
  QTableView* tableView() const { return tableView_; }

  // A non-native file dialog by default.
  void setPathChooser(PathChooser chooser) { chooser_ = std::move(chooser); }
  static std::optional<QStringList> choosePathsWithDialog(QWidget* parent);

  // The tab interface every preferences pane has.
  virtual void loadDefaultInformation() {}
  virtual void updateData() { reloadTable(); }

  virtual void reloadPaths() {}
  virtual void reloadTable();
  virtual void addPaths();
  virtual void removeSelectedPaths();

  // The row and cell views the table would use for its rows.
  QWidget* rowViewForRow(int row);
  QWidget* viewForTableColumn(int column, int row);

 signals:
  void pathsCollected(const QStringList& paths);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QPushButton* addBtn_;
  QPushButton* removeBtn_;
  QTableView* tableView_;
  QStandardItemModel* model_;
  QWidget* reusedRowView_ = nullptr;
  PathChooser chooser_;
};
