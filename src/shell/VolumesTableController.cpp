/*
 * Joins the row model, the table widget and the window's owner object. Rows are changed in the
 * model first and reach the screen when reloadData builds a cell widget for each. A selection
 * change comes back from the table, is passed to the owner as the entry to show and is cached as a
 * path for the next launch. Scan commands travel from a cell through the selection to the owner,
 * and scan results return through setScannedRootInfo. The owner and the folder lists are held
 * weakly, so each use locks them first and does without them when they are gone.
 */
#include "shell/VolumesTableController.h"

#include "desktop/DesktopOpener.h"
#include "diagram/DiagramCollection.h"
#include "diagram/RadialController.h"
#include "foundation/LinkManager.h"
#include "foundation/VSLLink.h"
#include "scan/FFoldersController.h"
#include "scan/FolderSystemItem.h"
#include "scan/RecentsController.h"
#include "settings/UserDefaults.h"
#include "shell/VolumeItemCellView.h"
#include "shell/VolumesChooseFolderCellView.h"
#include "shell/VolumesSectionCellView.h"
#include "shell/VolumesTableLocalizable.h"
#include "uikit/HoverCustomButton.h"

namespace {

// Gives the row model its header titles. The switch has no default; storages leaves it by break
// and shares the final return with any value outside the enum.
QString groupTitle(VolumesTableRows::GroupKind kind) {
  using Kind = VolumesTableRows::GroupKind;
  switch (kind) {
    case Kind::networkDisks:
      return VolumesTableLocalizable::networkDisksSectionTitle();
    case Kind::diskImages:
      return VolumesTableLocalizable::diskImagesSectionTitle();
    case Kind::externalDisks:
      return VolumesTableLocalizable::externalDisksSectionTitle();
    case Kind::opticalDisks:
      return VolumesTableLocalizable::opticalDisksSectionTitle();
    case Kind::favoriteFolders:
      return VolumesTableLocalizable::favoriteFoldersSectionTitle();
    case Kind::folders:
      return VolumesTableLocalizable::foldersSectionTitle();
    case Kind::storages:
      break;
  }
  return VolumesTableLocalizable::storagesSectionTitle();
}

}  // namespace

VolumesTableController::VolumesTableController(VolumesTableView* table, QByteArray homePath)
    : disksTableList_(table), homePath_(std::move(homePath)), rows_(groupTitle) {}

// Must run once a shared_ptr owns the controller, because weak_from_this is empty before that, as
// it is in the constructor. Call it once per table: another call would add a second double-click
// connection and run the action twice.
void VolumesTableController::awakeFromNib() {
  disksTableList_->setListener(weak_from_this());
  disksTableList_->setSelectionDelegate(weak_from_this());
  disksTableList_->setDelegate(weak_from_this());
  bSelectionChanging_ = false;
  std::weak_ptr<VolumesTableController> self = weak_from_this();
  QObject::connect(disksTableList_, &QTableWidget::cellDoubleClicked, disksTableList_, [self](int row, int) {
    if (auto controller = self.lock()) controller->doubleTabAction(row);
  });
}

// The button is both sender and receiver of the connection, which lets a later call find and drop
// it by receiver, as a lambda cannot be named to disconnect. Null just releases the earlier
// button.
void VolumesTableController::setLogoBtn(HoverCustomButton* button) {
  // The button's own click connection is the one made here.
  if (logoBtn_) QObject::disconnect(logoBtn_, &QAbstractButton::clicked, logoBtn_, nullptr);
  logoBtn_ = button;
  if (!button) return;
  std::weak_ptr<VolumesTableController> self = weak_from_this();
  QObject::connect(button, &QAbstractButton::clicked, button, [self] {
    if (auto controller = self.lock()) controller->onLogoPressed();
  });
}

HoverCustomButton* VolumesTableController::logoBtn() const { return logoBtn_; }

void VolumesTableController::onLogoPressed() {
  if (const std::optional<QUrl> mainPage = LinkManager::urlForLinkType(int(VSLLink::Case::mainPage))) {
    DesktopOpener::open(*mainPage);
  }
}

void VolumesTableController::resetVolumesArray() {
  // Unlike cleanVolumesArray, this also renews the table's selection delegate.
  disksTableList_->setSelectionDelegate(weak_from_this());
  rows_.resetVolumesArray();
}

void VolumesTableController::setVolumesArray(const std::vector<std::shared_ptr<VolumeItem>>& volumes,
                                             bool addOrReplace) {
  if (addOrReplace) resetVolumesArray();
  rows_.setVolumesArray(volumes);
}

void VolumesTableController::volumesCountChanged(bool added, const QByteArray& path,
                                                 const std::shared_ptr<VolumeItem>& volume) {
  const bool changed = added ? rows_.volumeAdded(volume) : rows_.volumeRemoved(path);
  // With keep false the rows are built again but no entry is selected here.
  if (changed) reloadData(false);
}

// The row must lie within the model, and the table must already have that many rows. Row kinds are
// tried in order: an entry, then a group header, and what remains is the choose-folder row.
void VolumesTableController::fillRow(int row) {
  const auto& element = rows_.rows()[size_t(row)];
  disksTableList_->setRowHeight(row, static_cast<int>(heightOfRow(row)));
  // An entry's item keeps the default flags, which include selectable; the other two branches
  // narrow them.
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
  // The table takes ownership of the item, as it does of the cell widget set above.
  disksTableList_->setItem(row, 0, item);
}

void VolumesTableController::reloadData(bool keep) {
  // Read before clearContents, which drops the selection: afterwards no row would be left to ask,
  // and a reported empty selection removes the cached path too.
  const QByteArray selected = getSelectedVolume();
  disksTableList_->clearContents();
  disksTableList_->setRowCount(rows_.count());
  for (int row = 0; row < rows_.count(); ++row) fillRow(row);
  if (keep) selectVolumeByNameOrAny(selected);
}

std::shared_ptr<TopLevelItem> VolumesTableController::getObjectForSelectedRow() const {
  return rows_.getItemByRow(disksTableList_->selectedRow());
}

// Falls back in steps: the selected entry's path, then the path cached by an earlier selection,
// then the home folder.
QByteArray VolumesTableController::getSelectedVolume() const {
  if (auto entry = getObjectForSelectedRow()) return entry->getPathBytes();
  const QByteArray cached = cachedSelectedVolumeName();
  return cached.isNull() ? homePath_ : cached;
}

bool VolumesTableController::selectVolumeByName(const QByteArray& path) {
  const std::optional<int> row = rows_.rowForPath(path);
  if (!row) return false;
  // Entries are compared as objects, not by path. If the model was rebuilt with a new object for
  // the same path, the entry counts as not yet shown and is selected in full.
  const std::shared_ptr<TopLevelItem> shown = shownEntry_.lock();
  if (shown && rows_.getItemByRow(*row) == shown) {
    // The rows were filled again and the shown entry is still there: showing
    // it again would end a drill under way and reset what the pane shows.
    disksTableList_->selectRowOfShownEntry(*row);
  } else {
    disksTableList_->selectRow(*row, false);
  }
  return true;
}

std::shared_ptr<TopLevelItem> VolumesTableController::selectHomeFolder() {
  return selectVolumeByName(homePath_) ? getObjectForSelectedRow() : nullptr;
}

void VolumesTableController::makeSelectedVolumeVisible() {
  const int row = disksTableList_->selectedRow();
  if (row >= 0) disksTableList_->scrollTo(disksTableList_->model()->index(row, 0));
}

bool VolumesTableController::selectVolumeByNameOrAny(const QByteArray& path) {
  return selectVolumeByName(path) || selectOneifnotSelected();
}

// Returns true when an entry ends up selected, and false when the model has no entry row or the
// row found holds none.
bool VolumesTableController::selectOneifnotSelected() {
  if (disksTableList_->selectedRow() < 0) {
    // The first row holding an entry: a header is never selectable.
    const std::optional<int> row = rows_.firstEntryRow();
    if (!row) return false;
    disksTableList_->selectRow(*row, false);
    return true;
  }
  int row = disksTableList_->selectedRow();
  // A header gives way to the row above it, so a header at row 4 leads to row 3. At row 0 the step
  // gives -1, hence the validity check after it.
  if (rows_.isGroupRow(row)) --row;
  if (!rows_.isRowValid(row)) return false;
  disksTableList_->selectRow(row, false);
  // The row may be the selected one already, where selecting it again need not report a change, so
  // the owner is told directly.
  resetRadialRootToCurrVolume(row);
  return static_cast<bool>(rows_.getItemByRow(row));
}

QByteArray VolumesTableController::cachedSelectedVolumeName() const {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(kCachedSelectionKey));
  // A missing value or one of another type gives a null array, which getSelectedVolume takes as
  // nothing cached.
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
  // startAction is given no item, so the row is selected first to make this entry the current one.
  // An entry without a row was ignored above.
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
  // A null path from the owner means that no scan is running.
  return owner && !owner->getProcessingVol().isNull();
}

bool VolumesTableController::isOperatingItem(QWidget*, const TopLevelItem* data) const {
  const auto owner = pcontr_.lock();
  return data && owner && data->getPathBytes() == owner->getProcessingVol();
}

// The first match wins: a path that is both a favourite and a recent yields the favourite, and the
// recent entry is not updated.
std::shared_ptr<TopLevelItem> VolumesTableController::entryWithPath(const QByteArray& path) const {
  if (auto volume = rows_.volumeWithPath(path)) return volume;
  if (const auto favourites = mFFoldersController_.lock()) {
    if (auto favourite = favourites->getFolderItemByPath(path)) return favourite;
  }
  const auto recents = mRecentsController_.lock();
  return recents ? recents->getFolderItemByPath(path) : nullptr;
}

void VolumesTableController::setScannedRootInfo(const ItemRef& root, int state, int unreadFolders) {
  if (!root) return;
  const std::shared_ptr<TopLevelItem> entry = entryWithPath(root->getFullPath());
  if (!entry) return;
  setScannedRoot(root, entry);
  entry->setScanningState(state);
  entry->setUnreadFolders(unreadFolders);
  // The row shows the new state at once (its view keeps what it was given).
  if (const std::optional<int> row = rows_.rowForItem(entry.get())) {
    if (auto* cell = dynamic_cast<VolumeItemCellView*>(disksTableList_->cellWidget(*row, 0))) cell->configureWith(entry);
  }
}

void VolumesTableController::setScannedRoot(const ItemRef& root, const std::shared_ptr<TopLevelItem>& entry) {
  if (!entry) return;
  const ItemRef earlier = entry->scannedRoot();
  // Reports about the same tree stop here. A scan that sends state 1 and later state 3 with one
  // root therefore keeps the user's collected items.
  if (earlier == root) return;
  // Nothing from the replaced tree may stay selected.
  const auto owner = pcontr_.lock();
  const auto collection = owner ? owner->getCollection() : nullptr;
  // The cast below is unchecked, and isDir() is what guards it.
  if (earlier && earlier->isDir() && collection) {
    collection->removeChildrenOfFolderItem(static_cast<FolderSystemItem*>(earlier.get()));
  }
  entry->setScannedRoot(root);
}

void VolumesTableController::doubleTabAction(int clickedRow) {
  const std::shared_ptr<TopLevelItem> entry = rows_.getItemByRow(clickedRow);
  // A header or the choose-folder row has no entry, so a double click there does nothing.
  if (entry && entry->scanningState() != TopLevelItem::scanning) startScanItem(entry);
}

void VolumesTableController::onChooseFolderPressed() {
  if (auto owner = pcontr_.lock()) owner->actionScanFolder();
}

void VolumesTableController::resetRadialRootToCurrVolume(int row) {
  auto entry = rows_.getItemByRow(row);
  if (!entry) return;
  // Recorded before the owner is called, so a selectVolumeByName made from within that call
  // already sees this entry as shown.
  shownEntry_ = entry;
  if (auto owner = pcontr_.lock()) owner->didSelectionChange(entry);
}

void VolumesTableController::onTableViewSelectionChanged(VolumesTableView* table) {
  const int row = table->selectedRow();
  if (rows_.isRowValid(row)) resetRadialRootToCurrVolume(row);
  if (auto entry = rows_.getItemByRow(row)) {
    setCachedSelectedVolumeName(entry->getPathBytes());
    if (const auto radial = radialController()) {
      radial->openQuickLookInFinderIfVisible({DiagramObject::forEntry(entry)});
    }
  } else {
    // A selection without an entry removes the stored path, so the next lookup falls back to the
    // home folder.
    setCachedSelectedVolumeName(QByteArray());
  }
}

bool VolumesTableController::shouldTrackCell(VolumesTableView* table, int row) {
  // Between the table's "is changing" and "did change" calls a press is refused, so it cannot
  // switch the shown entry midway.
  if (bSelectionChanging_) return false;
  if (row == table->selectedRow()) resetRadialRootToCurrVolume(row);
  return true;
}

// True means the key is used up. Space and Tab count as used even when there is no entry to
// preview or no owner to ask.
bool VolumesTableController::processKeyDownWith(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      performMainMenuAction(MainMenuAction::quickLook);
      return true;
    case Qt::Key_Tab:
      if (const auto owner = pcontr_.lock()) owner->makeNotScannedViewActive();
      return true;
    default:
      return false;
  }
}

std::shared_ptr<RadialController> VolumesTableController::radialController() const {
  const auto owner = pcontr_.lock();
  return owner ? owner->radialController() : nullptr;
}

bool VolumesTableController::tableHasFocus() const {
  // Asks the window for its focus widget instead of calling hasFocus(), so the answer holds while
  // the window itself is inactive.
  return disksTableList_->window()->focusWidget() == disksTableList_;
}

bool VolumesTableController::canPerformMainMenuAction(MainMenuAction action, QAction*) {
  // The cast turns a negative value into a very large one, so a single comparison admits just 0, 1
  // and 2.
  return unsigned(action) < 3 && tableHasFocus();
}

void VolumesTableController::performMainMenuAction(MainMenuAction action) {
  if (!tableHasFocus()) return;
  const std::shared_ptr<TopLevelItem> entry = getObjectForSelectedRow();
  // Looked up only when an entry is selected, so the one null check below covers both a missing
  // entry and a missing controller.
  const auto radial = entry ? radialController() : nullptr;
  if (!radial) return;
  const std::vector<DiagramObject> objects{DiagramObject::forEntry(entry)};
  switch (action) {
    case MainMenuAction::showInFinder:
      radial->openFileItemsInFinder(objects);
      break;
    case MainMenuAction::quickLook:
      radial->openQuickLookInFinder(objects);
      break;
    case MainMenuAction::getInfo:
      radial->openItemInfoInFinder(objects);
      break;
  }
}
