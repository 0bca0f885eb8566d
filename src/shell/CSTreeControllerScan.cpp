// How the main window controller starts and stops scans, follows their
// progress and finishes them.

#include <QFile>
#include <cerrno>
#include <cstring>

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/PMProgressIndicator.h"
#include "appstyle/QMProgressIndicator.h"
#include "desktop/SystemSoundPlayer.h"
#include "diagram/DiagramCollection.h"
#include "diagram/RadialController.h"
#include "files/FileStatus.h"
#include "foundation/RateDialog.h"
#include "scan/BiggestFilesController.h"
#include "scan/CModel.h"
#include "scan/CollectedFlags.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeItem.h"
#include "settings/UserDefaults.h"
#include "shell/CSTreeController.h"
#include "shell/CSTreeControllerLocalizable.h"
#include "shell/CannotScanWarning.h"
#include "shell/MainRightPane.h"
#include "shell/ScanAccessAlerts.h"
#include "shell/StateSaverManager.h"
#include "shell/VolumesTableController.h"
#include "uikit/ZVAlert.h"

std::optional<QByteArray> CSTreeController::getProcessingVol() const {
  return dirwalker_ ? dirwalker_->startPath() : std::nullopt;
}

void CSTreeController::startAction() { performStartAction(); }

void CSTreeController::toggleStartStopScan() {
  if (isProcessing()) {
    stopAction();
  } else {
    startAction();
  }
}

void CSTreeController::leftPanelScanSelectedItem() {
  if (!isProcessing()) startAction();
}

void CSTreeController::startScanRootVolume() {
  if (outlets_.mVolsController) outlets_.mVolsController->selectVolumeByNameOrAny(QByteArrayLiteral("/"));
  startAction();
}

void CSTreeController::startScanHomeFolder() {
  if (outlets_.mVolsController) outlets_.mVolsController->selectHomeFolder();
  startAction();
}

void CSTreeController::startSoftScanHomeFolder(bool soft) {
  if (!soft) return startScanHomeFolder();
  const auto home = outlets_.mVolsController ? outlets_.mVolsController->selectHomeFolder() : nullptr;
  if (home && !home->isScanned()) startAction();
}

void CSTreeController::startScanFolder(const QByteArray& path) { doScanFolder(path); }

void CSTreeController::switch2BiggestTable() {
  if (outlets_.mRadialController) outlets_.mRadialController->switch2BiggestTable();
}

void CSTreeController::performStartAction() {
  RateDialog::onScanBegin();
  if (isProcessing() || !dirwalker_) return;
  // A stopped walk whose cancellation is still on its way is closed now, so
  // that its late notice cannot end the walk started here.
  if (!walkEnded_) walkEnd(false);
  const auto& radial = outlets_.mRadialController;
  const std::shared_ptr<VolumeFolderProtocol> oldRoot = radial ? radial->rootItem() : nullptr;
  if (auto scanned = std::dynamic_pointer_cast<ScannedFolderRoot>(oldRoot)) {
    stateSaverManager_->resetForRoot(scanned->folder());
  }
  const bool wasScanned = oldRoot && oldRoot->isScanned();
  const QByteArray path = selectedPath();
  // A volume that did not answer when it was last asked is not read here:
  // the window would wait for it.
  if (const auto volume = std::dynamic_pointer_cast<VolumeItem>(selectedItem()); volume && !volume->isAnswering()) {
    showNotAnsweringAlert(path);
    return;
  }
  if (!FileStatus::isFolder(path)) {
    showCannotScanAlert(path);
    return;
  }
  initstart();
  initSizeCaptions(path);
  const std::shared_ptr<BiggestFilesController> biggest =
      noScannedStateController_ ? noScannedStateController_->biggestVC() : nullptr;
  FolderSystemItem* root = dirwalker_->StartWalkWithPath(path, static_cast<uint64_t>(nvoloc_), biggest);
  ++currentWalk_;
  walkEnded_ = false;
  if (biggest) biggest->InitScanning(root);
  const std::shared_ptr<VolumeFolderProtocol> shown = ScannedFolderRoot::make(root);
  if (radial) radial->setRoot(shown, true, true);
  markSidebarRow(root, TopLevelItem::scanning);
  if (radial) radial->StartAnimation();
  if (outlets_.mVolsController) {
    outlets_.mVolsController->setCanStart(false);
    outlets_.mVolsController->reloadData(true);
  }
  if (!noScannedStateController_) return;
  if (wasScanned) {
    noScannedStateController_->updateWithItem(shown, true);
  } else {
    noScannedStateController_->animateSwitchToScannedStateWithItem(shown);
  }
}

namespace {

// "Cannot scan the folder" with these buttons and an informative text about
// the path.
std::shared_ptr<ZVAlert> cannotScanAlert(const QStringList& buttons, QString (*informativeForPath)(const QString&),
                                         const QByteArray& path) {
  const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
  alert->addButtons(buttons);
  alert->setMessageText(CSTreeControllerLocalizable::cannotScanTheFolderM());
  // The alert's texts are markup: a "<" or "&" in the path must stay text.
  alert->setInformativeText(informativeForPath(MarkupTextStyler::prepareString(QFile::decodeName(path))));
  return alert;
}

}  // namespace

std::shared_ptr<ZVAlert> CSTreeController::cannotScanTheFolderAlert(const QByteArray& path) {
  return cannotScanAlert({CSTreeControllerLocalizable::cannotScanTheFolderYesBtn(),
                          CSTreeControllerLocalizable::cannotScanTheFolderNoBtn()},
                         CSTreeControllerLocalizable::cannotScanTheFolderIForPath, path);
}

void CSTreeController::showCannotScanAlert(const QByteArray& path) {
  const bool remove = cannotScanAlert_ ? cannotScanAlert_(path)
                                       : cannotScanTheFolderAlert(path)->runModal() ==
                                             ModalResponse::alertFirstButtonReturn;
  if (remove) removeFolderFromFavoriteWithPath(path);
}

std::shared_ptr<ZVAlert> CSTreeController::cannotReadTheFolderAlert(const QByteArray& path) {
  return cannotScanAlert({CSTreeControllerLocalizable::cannotReadTheFolderOkBtn()},
                         CSTreeControllerLocalizable::cannotReadTheFolderIForPath, path);
}

void CSTreeController::showCannotReadAlert(const QByteArray& path) {
  if (cannotReadAlert_) return cannotReadAlert_(path);
  if (outlets_.mainWindow) cannotReadTheFolderAlert(path)->beginSheet(*outlets_.mainWindow);
}

void CSTreeController::showNotAnsweringAlert(const QByteArray& path) {
  if (notAnsweringAlert_) return notAnsweringAlert_(path);
  // "Cannot scan the folder", with one button.
  const auto alert = cannotScanAlert({CSTreeControllerLocalizable::cannotReadTheFolderOkBtn()},
                                     CSTreeControllerLocalizable::volumeNotAnsweringIForPath, path);
  if (outlets_.mainWindow) alert->beginSheet(*outlets_.mainWindow);
}

std::shared_ptr<ZVAlert> CSTreeController::settingsNotSavedAlert(const QString& file, const QString& reason) {
  const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
  alert->addButtons({CSTreeControllerLocalizable::cannotReadTheFolderOkBtn()});
  alert->setMessageText(CSTreeControllerLocalizable::settingsNotSavedM());
  // The alert's texts are markup: the file's name and the reason stay text.
  alert->setInformativeText(CSTreeControllerLocalizable::settingsNotSavedIForFile(
      MarkupTextStyler::prepareString(file), MarkupTextStyler::prepareString(reason)));
  return alert;
}

// Once a session: a save that fails once fails again as a rule, and every
// change after it would tell the same.
void CSTreeController::showSettingsNotSavedAlert() {
  const std::optional<UserDefaults::SaveFailure> failure = UserDefaults::standard()->lastSaveFailure();
  if (settingsNotSavedTold_ || !failure) return;
  settingsNotSavedTold_ = true;
  if (settingsNotSavedAlert_) return settingsNotSavedAlert_(failure->file, failure->reason);
  if (outlets_.mainWindow) settingsNotSavedAlert(failure->file, failure->reason)->beginSheet(*outlets_.mainWindow);
}

void CSTreeController::initstart() {
  if (outlets_.pVertelka) {
    outlets_.pVertelka->setHidden(false);
    outlets_.pVertelka->setAnimate(true);
  }
  nposition_ = 0;
  if (outlets_.mStatus) outlets_.mStatus->clear();
  dirwalker_->ClearResultsTree();
  if (auto* progress = outlets_.dockProgress.data()) {
    progress->setHidden(false);
    progress->setDoubleValue(progress->minValue());
    progress->setDrawDockProgress(true);
    progress->setIndeterminate(!std::dynamic_pointer_cast<VolumeItem>(selectedItem()));
  }
  progressDelayTimer_.start();
}

void CSTreeController::initSizeCaptions(const QByteArray& path) {
  // Only a volume row measures progress against its used space; any other
  // folder, even one whose path names a mount point, is measured against
  // nothing (the bar runs indeterminate).
  const auto volume = std::dynamic_pointer_cast<VolumeItem>(selectedItem());
  nvoloc_ = volume && volume->getPathBytes() == path ? volume->getsize() - volume->getfsize() : 0;
}

void CSTreeController::updateProgress(int64_t countedBytes) {
  ++nposition_;
  mdProgress_ = countedBytes;
  updateProgressDelay();
  // The walk attached more of its tree: a listed folder of it may have grown.
  if (auto collection = getCollection()) collection->updateSizesFromTree();
}

void CSTreeController::updateProgressDelay() {
  if (nvoloc_ >= 1) {
    if (outlets_.dockProgress) {
      outlets_.dockProgress->setDoubleValue(
          std::trunc(static_cast<double>(mdProgress_) / static_cast<double>(nvoloc_) * kProgressMaximum));
    }
    if (outlets_.mStatus) outlets_.mStatus->setText(CSTreeControllerLocalizable::progressUpdatesCount(nposition_));
  }
  scheduleRadialGrowth();
  updateSummeryControllerResultInfo();
}

void CSTreeController::scheduleRadialGrowth() {
  if (!outlets_.mRadialController || radialGrowthTimer_.isActive()) return;
  // Queued (never run inside the notice), and coalesced by time rather than
  // run for each notice.
  const qint64 since = sinceRadialGrowth_.isValid() ? sinceRadialGrowth_.elapsed() : delays_.radialGrowthMs;
  radialGrowthTimer_.start(static_cast<int>(std::max<qint64>(0, delays_.radialGrowthMs - since)));
}

void CSTreeController::growRadialDuringScan() {
  sinceRadialGrowth_.start();
  if (outlets_.mRadialController && dirwalker_) {
    outlets_.mRadialController->UpdateRadialStructureDuringProcessByRoot(dirwalker_->getRootItem());
  }
}

void CSTreeController::updateSummeryControllerResultInfo() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (lastGeneralInfoUpdateDate_ && lastGeneralInfoUpdateDate_->msecsTo(now) <= delays_.rightPaneThrottleMs) return;
  FolderSystemItem* root = dirwalker_ ? dirwalker_->getRootItem() : nullptr;
  if (root && noScannedStateController_ && selectedPath() == root->getFullPath()) {
    noScannedStateController_->refreshItemInfoWithTopLevelItem(selectedItem());
  }
  lastGeneralInfoUpdateDate_ = now;
}

void CSTreeController::walkfinished() {
  progressDelayTimer_.stop();
  if (walkEnded_) return;
  if (outlets_.dockProgress && outlets_.dockProgress->doubleValue() == kProgressMaximum) {
    walkEnd(true);
    return;
  }
  finalizeTimer_.start();
}

void CSTreeController::ProgressFinalizeTimer() {
  PMProgressIndicator* progress = outlets_.dockProgress;
  const double value = std::max((progress ? progress->doubleValue() : 0.0) + 75.0, 500.0);
  if (value <= kProgressMaximum) {
    if (progress) progress->setDoubleValue(value);
    return;
  }
  // The bar reaches its end, then rests as after every other walk.
  finalizeTimer_.stop();
  if (progress) progress->setDoubleValue(kProgressMaximum);
  walkEnd(true);
}

void CSTreeController::walkcanceled() {
  progressDelayTimer_.stop();
  if (!awaitedCancels_.empty()) {
    const uint64_t walk = awaitedCancels_.front();
    awaitedCancels_.pop_front();
    if (walk != currentWalk_) return;
  }
  if (!walkEnded_) walkEnd(false);
}

void CSTreeController::stopAction() {
  if (!dirwalker_) return;
  if (isProcessing()) {
    if (outlets_.mVolsController) outlets_.mVolsController->setCanStart(false);
  }
  // Only a walk still reading answers with a cancellation.
  if (dirwalker_->StopWalking()) awaitedCancels_.push_back(currentWalk_);
}

void CSTreeController::walkEnd(bool finished) {
  // A walk ends once, however its ends cross (a stop during the finishing).
  if (walkEnded_) return;
  walkEnded_ = true;
  finalizeTimer_.stop();
  progressDelayTimer_.stop();
  if (outlets_.mRadialController) outlets_.mRadialController->StopAnimation();
  dirwalker_->setStartPath(std::nullopt);
  if (auto* progress = outlets_.dockProgress.data()) {
    progress->setDrawDockProgress(false);
    // A bar at rest: an empty track, not a running stripe, and no count
    // beside it, whatever was scanned.
    progress->setIndeterminate(false);
    progress->setDoubleValue(progress->minValue());
    // The bar's room goes to the text beside it until the next walk.
    progress->setHidden(true);
  }
  if (outlets_.mStatus) outlets_.mStatus->clear();
  if (outlets_.pVertelka) {
    outlets_.pVertelka->setAnimate(false);
    outlets_.pVertelka->setHidden(true);
  }
  if (outlets_.mVolsController) {
    outlets_.mVolsController->reloadData(true);
    outlets_.mVolsController->setCanStart(true);
  }
  FolderSystemItem* root = dirwalker_->getRootItem();
  if (root) root->initSizesByLevels();
  if (noScannedStateController_) {
    if (auto biggest = noScannedStateController_->biggestVC()) biggest->StopScanning();
  }
  // A start folder that could not be opened gave nothing: no finished scan.
  const bool unread = root && root->accessDenied();
  // A finished walk that could not open some folders says how many, beside
  // the bar and on its row, instead of plain success.
  const int unreadFolders = finished && !unread ? static_cast<int>(dirwalker_->foldersWithDenied().size()) : 0;
  markSidebarRow(root, finished && !unread ? TopLevelItem::scanFinished : TopLevelItem::scanStopped, unreadFolders);
  showUnreadFoldersOfShownEntry();
  showSomeFoldersWereNotScannedAlertForItem(nullptr);
  if (auto collection = getCollection()) {
    QList<QByteArray> paths;
    if (root && collection->getPathsArray(paths)) CollectedFlags::updateAddedItemsToCollection(root, paths);
    // Listed items of the walked tree have their final sizes now.
    collection->updateSizesFromTree();
  }
  if (root && selectedPath() == root->getFullPath()) setRootForRadial(ScannedFolderRoot::make(root), selectedItem());
  if (outlets_.mRadialController) outlets_.mRadialController->applyRootForLists();
  BBScanedNotify();
  if (RateDialog::playSoundOnTheFinishOfScanning()) {
    if (auto player = SystemSoundPlayer::shared()) player->playSystemSound(QString::fromLatin1(kFinishSound));
  }
}

void CSTreeController::showUnreadFoldersOfShownEntry() {
  if (!outlets_.mStatus || !walkEnded_) return;
  const std::shared_ptr<TopLevelItem> entry = selectedItem();
  const int unread = entry && entry->scanningState() == TopLevelItem::scanFinished ? entry->unreadFolders() : 0;
  outlets_.mStatus->setText(unread > 0 ? CSTreeControllerLocalizable::foldersNotReadCount(unread) : QString());
}

void CSTreeController::recountUnreadFolders() {
  const std::shared_ptr<TopLevelItem> entry = selectedItem();
  const ItemRef root = entry ? entry->scannedRoot() : ItemRef();
  if (root && root->isDir() && entry->scanningState() == TopLevelItem::scanFinished) {
    entry->setUnreadFolders(static_cast<const FolderSystemItem*>(root.get())->unreadFoldersBelow());
  }
}

void CSTreeController::markSidebarRow(FolderSystemItem* root, int state, int unreadFolders) {
  if (root && outlets_.mVolsController) outlets_.mVolsController->setScannedRootInfo(ItemRef(root), state, unreadFolders);
}

bool CSTreeController::showSomeFoldersWereNotScannedAlertForItem(FolderSystemItem* item) {
  return item ? showAccessAlertForItem(item) : showEndOfScanAccessAlert();
}

bool CSTreeController::showEndOfScanAccessAlert() {
  FolderSystemItem* root = dirwalker_ ? dirwalker_->getRootItem() : nullptr;
  if (!root) return false;
  QPointer<CSTreeController> self(this);
  const QByteArray path = root->getFullPath();
  const bool grantable = accessAlerts_ && accessAlerts_->shouldAskToGrantAccessForPath(path);
  // A folder that could not be read at all is told on standard error too,
  // whichever of the two alerts says so in the window.
  if (root->accessDenied()) CannotScanWarning::print(path, QString::fromLocal8Bit(std::strerror(EACCES)).toLower());
  if (root->accessDenied() && !grantable) {
    // Nothing was read: the user learns why the result is empty, whatever
    // folder it is.
    showCannotReadAlert(path);
    return true;
  }
  if (!accessAlerts_) return false;
  if (root->accessDenied()) {
    accessAlerts_->showGrantAccessRequiredToScanIn(outlets_.mainWindow, root->isVol(), path, [self](bool grant) {
      if (self && grant) self->showGrantFullDiskAccess();
    });
    return true;
  }
  const QStringList folders = accessAlerts_->inaccessibleFoldersIn(root);
  if (folders.isEmpty() || RateDialog::suppressSomeFoldersNotScannedAlert()) return false;
  accessAlerts_->showGrantAccessIn(outlets_.mainWindow, folders, true, [self](bool grant, bool suppress) {
    if (self && grant) self->showGrantFullDiskAccess();
    RateDialog::setSuppressSomeFoldersNotScannedAlert(suppress);
  });
  return true;
}

bool CSTreeController::showAccessAlertForItem(FolderSystemItem* item) {
  const QByteArray path = item->getFullPath();
  if (!accessAlerts_ || path.isEmpty() || !accessAlerts_->shouldAskToGrantAccessForPath(path)) return false;
  QPointer<CSTreeController> self(this);
  if (accessAlerts_->isPathAccessible(path)) {
    accessAlerts_->showRescanAdviceAfterGrantingAccessIn(outlets_.mainWindow, [self](bool rescan) {
      if (self && rescan && !self->isProcessing()) self->performStartAction();
    });
    return true;
  }
  accessAlerts_->showGrantAccessIn(outlets_.mainWindow, {QFile::decodeName(path)}, false, [self](bool grant, bool) {
    if (self && grant) self->showGrantFullDiskAccess();
  });
  return true;
}

void CSTreeController::showGrantFullDiskAccess() {
  if (windows_.showPreferencesFullDiskAccess) windows_.showPreferencesFullDiskAccess();
}
