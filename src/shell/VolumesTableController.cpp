#include "shell/VolumesTableController.h"

#include "platform/UserDefaults.h"
#include "shell/VolumeItemCellView.h"
#include "shell/VolumesChooseFolderCellView.h"
#include "shell/VolumesSectionCellView.h"
#include "shell/VolumesTableLocalizable.h"

namespace {

QString groupTitle(VolumesTableRows::GroupKind kind) {
  using Kind = VolumesTableRows::GroupKind;
  switch (kind) {
    case Kind::networkDisks: return VolumesTableLocalizable::networkDisksSectionTitle();
    case Kind::diskImages: return VolumesTableLocalizable::diskImagesSectionTitle();
    case Kind::externalDisks: return VolumesTableLocalizable::externalDisksSectionTitle();
    case Kind::opticalDisks: return VolumesTableLocalizable::opticalDisksSectionTitle();
    case Kind::favoriteFolders: return VolumesTableLocalizable::favoriteFoldersSectionTitle();
    case Kind::folders: return VolumesTableLocalizable::foldersSectionTitle();
    case Kind::storages: break;
  }
  return VolumesTableLocalizable::storagesSectionTitle();
}

}  // namespace

VolumesTableController::VolumesTableController(VolumesTableView* table, QByteArray homePath)
    : disksTableList_(table), homePath_(std::move(homePath)), rows_(groupTitle) {}

void VolumesTableController::awakeFromNib() {
  disksTableList_->setListener(weak_from_this());
  disksTableList_->setSelectionDelegate(weak_from_this());
}

void VolumesTableController::fillRow(int row) {
  const auto& element = rows_.rows()[size_t(row)];
  disksTableList_->setRowHeight(row, static_cast<int>(rows_.heightOfRow(row)));
  auto* item = new QTableWidgetItem;
  if (auto entry = rows_.getItemByRow(row)) {
    auto* cell = new VolumeItemCellView;
    cell->setListener(weak_from_this());
    cell->configureWith(entry);
    disksTableList_->setCellWidget(row, 0, cell);
  } else if (const auto* group = std::get_if<std::shared_ptr<VolumeItemGrop>>(&element)) {
    // Headers and the choose-folder row are never selected.
    item->setFlags(Qt::ItemIsEnabled);
    auto* cell = new VolumesSectionCellView;
    cell->configureWithTitle((*group)->groupName);
    disksTableList_->setCellWidget(row, 0, cell);
  } else {
    item->setFlags(Qt::ItemIsEnabled);
    auto* cell = new VolumesChooseFolderCellView;
    cell->awakeFromNib();
    cell->setListener(weak_from_this());
    disksTableList_->setCellWidget(row, 0, cell);
  }
  disksTableList_->setItem(row, 0, item);
}

void VolumesTableController::reloadData(bool keep) {
  const QByteArray selected = getSelectedVolume();
  disksTableList_->clearContents();
  disksTableList_->setRowCount(rows_.count());
  for (int row = 0; row < rows_.count(); ++row) fillRow(row);
  if (keep) selectVolumeByNameOrAny(selected);
}

std::shared_ptr<TopLevelItem> VolumesTableController::getObjectForSelectedRow() const {
  return rows_.getItemByRow(disksTableList_->selectedRow());
}

QByteArray VolumesTableController::getSelectedVolume() const {
  if (auto entry = getObjectForSelectedRow()) return entry->getPathBytes();
  const QByteArray cached = cachedSelectedVolumeName();
  return cached.isNull() ? homePath_ : cached;
}

bool VolumesTableController::selectVolumeByName(const QByteArray& path) {
  const std::optional<int> row = rows_.rowForPath(path);
  if (!row) return false;
  disksTableList_->selectRow(*row, false);
  return true;
}

bool VolumesTableController::selectVolumeByNameOrAny(const QByteArray& path) {
  return selectVolumeByName(path) || selectOneifnotSelected();
}

bool VolumesTableController::selectOneifnotSelected() {
  if (disksTableList_->selectedRow() < 0) {
    // The first row holding an entry: a header is never selectable.
    const std::optional<int> row = rows_.firstEntryRow();
    if (!row) return false;
    disksTableList_->selectRow(*row, false);
    return true;
  }
  int row = disksTableList_->selectedRow();
  if (rows_.isGroupRow(row)) --row;
  if (!rows_.isRowValid(row)) return false;
  disksTableList_->selectRow(row, false);
  resetRadialRootToCurrVolume(row);
  return static_cast<bool>(rows_.getItemByRow(row));
}

QByteArray VolumesTableController::cachedSelectedVolumeName() const {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(kCachedSelectionKey));
  return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : QByteArray();
}

void VolumesTableController::setCachedSelectedVolumeName(const QByteArray& path) {
  if (path.isNull()) {
    UserDefaults::standard()->removeValue(QString::fromLatin1(kCachedSelectionKey));
  } else {
    UserDefaults::standard()->setValue(QString::fromLatin1(kCachedSelectionKey), QString::fromUtf8(path));
  }
}

void VolumesTableController::startScanItem(const std::shared_ptr<TopLevelItem>& item) {
  const std::optional<int> row = rows_.rowForItem(item.get());
  if (!row) return;
  disksTableList_->selectRow(*row, false);
  if (auto owner = pcontr_.lock()) {
    owner->simpleUpdateVolumesInfo(true);
    owner->startAction();
  }
}

void VolumesTableController::stopScanItem(const std::shared_ptr<TopLevelItem>& item) {
  const std::optional<int> row = rows_.rowForItem(item.get());
  if (!row) return;
  disksTableList_->selectRow(*row, false);
  if (auto owner = pcontr_.lock()) owner->stopAction();
}

bool VolumesTableController::hasProccessingVolume() const {
  const auto owner = pcontr_.lock();
  return owner && !owner->getProcessingVol().isNull();
}

void VolumesTableController::onChooseFolderPressed() {
  if (auto owner = pcontr_.lock()) owner->actionScanFolder();
}

void VolumesTableController::resetRadialRootToCurrVolume(int row) {
  auto entry = rows_.getItemByRow(row);
  if (!entry) return;
  if (auto owner = pcontr_.lock()) owner->didSelectionChange(entry);
}

void VolumesTableController::onTableViewSelectionChanged(VolumesTableView* table) {
  const int row = table->selectedRow();
  if (rows_.isRowValid(row)) resetRadialRootToCurrVolume(row);
  if (auto entry = rows_.getItemByRow(row)) {
    setCachedSelectedVolumeName(entry->getPathBytes());
    // The Quick Look panel refresh for the entry comes with the diagram's
    // controller.
  } else {
    setCachedSelectedVolumeName(QByteArray());
  }
}

bool VolumesTableController::processKeyDownWith(QKeyEvent*) {
  // Space (Quick Look) and Tab (the not-scanned view) come with the right
  // pane; every other key is the table's.
  return false;
}
