#include "windows/PreferencesSkipListView.h"

#include "windows/SkipListPathCellView.h"
#include "windows/SkipListPathRowView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

PreferencesSkipListView::PreferencesSkipListView(QWidget* parent)
    : QWidget(parent),
      addBtn_(new QPushButton(QStringLiteral("+"), this)),
      removeBtn_(new QPushButton(QStringLiteral("−"), this)),
      tableView_(new QTableView(this)),
      model_(new QStandardItemModel(0, 1, this)),
      chooser_(&PreferencesSkipListView::choosePathsWithDialog) {
  tableView_->setModel(model_);
  tableView_->verticalHeader()->setDefaultSectionSize(rowHeight);
  tableView_->verticalHeader()->hide();
  tableView_->horizontalHeader()->hide();
  tableView_->horizontalHeader()->setStretchLastSection(true);
  tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addBtn_);
  buttons->addWidget(removeBtn_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tableView_, 1);
  layout->addLayout(buttons);

  connect(addBtn_, &QPushButton::clicked, this, [this] { addPaths(); });
  connect(removeBtn_, &QPushButton::clicked, this, [this] { removeSelectedPaths(); });
  // Only file and folder addresses are taken.
  setAcceptDrops(true);
}

std::optional<QStringList> PreferencesSkipListView::choosePathsWithDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Add"));
  // The non-native dialog selects folders along with files only when its
  // views allow several rows at once.
  for (auto* view : dialog.findChildren<QAbstractItemView*>())
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles();
}

void PreferencesSkipListView::reloadTable() {
  // Rows would come from a kept list; there is none, so the table stays empty.
  model_->setRowCount(0);
}

void PreferencesSkipListView::addPaths() {
  const std::optional<QStringList> chosen = chooser_ ? chooser_(this) : std::nullopt;
  if (!chosen) return;
  emit pathsCollected(*chosen);
}

void PreferencesSkipListView::removeSelectedPaths() {
  const QModelIndexList selected = tableView_->selectionModel()->selectedRows();
  Q_UNUSED(selected);  // nothing to remove them from
  reloadTable();
}

QWidget* PreferencesSkipListView::rowViewForRow(int) {
  if (!reusedRowView_) reusedRowView_ = new SkipListPathRowView(tableView_->viewport());
  return reusedRowView_;
}

QWidget* PreferencesSkipListView::viewForTableColumn(int, int) {
  // Handed out unconfigured, as a new row would get it.
  return new SkipListPathCellView(tableView_->viewport());
}

void PreferencesSkipListView::dragEnterEvent(QDragEnterEvent* event) {
  // Every operation is taken as a copy, which the drag shows with its cursor.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void PreferencesSkipListView::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

void PreferencesSkipListView::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths << QUrl::fromLocalFile(url.toLocalFile()).adjusted(QUrl::NormalizePathSegments).toLocalFile();
  }
  emit pathsCollected(paths);
}
