#include "selected/SelectedCommands.h"

#include <QAbstractButton>
#include <QFile>
#include <QWidget>

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "diagram/CollectionOperationListener.h"
#include "files/FileStatus.h"
#include "foundation/PathsGenerator.h"
#include "operations/OperationItem.h"
#include "scan/FileSystemItem.h"
#include "scan/UtilmodPaths.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/ActionTypeContextMenuControllerLocalizable.h"
#include "selected/DoCollectionControllerLocalizable.h"
#include "selected/SelectedCommandsHost.h"
#include "selected/SelectedFolderPanel.h"
#include "selected/SelectedListAccess.h"
#include "selected/TrashRunFootprint.h"
#include "settings/UserDefaults.h"
#include "tasks/AppleScriptsManager2.h"

namespace {

const QString kSuppressAlertIsProcessing = QStringLiteral("suppressAlertIsProcessing");

// The alert of a menu command that arrives while a run goes on.
SelectedAlertRequest busyCommandAlert(CollectionAction action) {
  using Texts = DoCollectionControllerLocalizable;
  switch (action) {
    case CollectionAction::remove:
      return {Texts::cannotRemoveTheSelectedFilesM(), Texts::cannotRemoveTheSelectedFilesI(), {Texts::cannotRemoveTheSelectedFilesOkBtn()}};
    case CollectionAction::move:
      return {Texts::cannotMoveTheSelectedFilesM(), Texts::cannotMoveTheSelectedFilesI(), {Texts::cannotMoveTheSelectedFilesOkBtn()}};
    case CollectionAction::copy:
      return {Texts::cannotCopyTheSelectedFilesM(), Texts::cannotCopyTheSelectedFilesI(), {Texts::cannotCopyTheSelectedFilesOkBtn()}};
  }
  return {};
}

// The alert about a destination folder that is listed or taking part.
SelectedAlertRequest refusedFolderAlert(const QString& operation, const QByteArray& folder) {
  using Texts = DoCollectionControllerLocalizable;
  const QString path = MarkupTextStyler::prepareString(QFile::decodeName(folder));
  SelectedAlertRequest request;
  request.buttons = {Texts::cannotToTheChosenFolderChooseBtn(), Texts::cannotToTheChosenFolderCancelBtn()};
  if (operation == QLatin1String("copy")) {
    request.messageText = Texts::cannotCopyToTheChosenFolder();
    request.informativeText = Texts::cannotToTheChosenFolderICopiedForPath(path);
  } else {
    request.messageText = Texts::cannotMoveToTheChosenFolder();
    request.informativeText = Texts::cannotToTheChosenFolderIMovedForPath(path);
  }
  return request;
}

}  // namespace

SelectedCommands::OperationState SelectedCommands::operationStateFor(CollectionAction action) {
  switch (action) {
    case CollectionAction::remove:
      return OperationState::removing;
    case CollectionAction::move:
      return OperationState::moving;
    case CollectionAction::copy:
      return OperationState::copying;
  }
  return OperationState::none;
}

std::shared_ptr<SelectedCommands> SelectedCommands::create(SelectedListAccess& list) {
  auto commands = std::make_shared<SelectedCommands>(Key{}, list);
  commands->actionTypeMenuController_->addWithListener(commands);
  return commands;
}

SelectedCommands::SelectedCommands(Key, SelectedListAccess& list)
    : list_(list), actionTypeMenuController_(std::make_unique<ActionTypeContextMenuController>()) {}

SelectedCommands::~SelectedCommands() = default;

// ---------------------------------------------------------------- The panel

void SelectedCommands::updateState() {
  const auto host = host_.lock();
  const bool rootScanned = host && host->isRootScanned();
  const bool scanning = host && host->isProcessingVolume();
  const bool scanningRoot = host && host->isSelectedScanningRoot();
  if (rootScanned && !scanningRoot) {
    const bool listed = list_.getCollectedCount() > 0;
    if (chooseActionTypeBtn_) chooseActionTypeBtn_->setEnabled(listed && !scanning);
    // The button reviews the list: with nothing listed there is nothing to review.
    if (mainActionButton_) mainActionButton_->setEnabled(listed);
    updateMainActionButtonWithTitle(actionTypeMenuController_->currentActionButtonTitle());
  } else if (scanning && scanningRoot) {
    if (mainActionButton_) mainActionButton_->setEnabled(true);
    updateMainActionButtonWithTitle(ActionTypeContextMenuControllerLocalizable::stopScanButtonTitle());
  } else {
    if (mainActionButton_) mainActionButton_->setEnabled(!scanning);
    updateMainActionButtonWithTitle(ActionTypeContextMenuControllerLocalizable::startScanButtonTitle());
  }
  updateActionTypeBoxHiddenStateTo(true);
}

void SelectedCommands::updateMainActionButtonWithTitle(const QString& title) {
  if (!mainActionButton_) return;
  mainActionButton_->applyStandardTypeModifiers();
  mainActionButton_->setTitle(title);
}

void SelectedCommands::updateActionTypeBoxHiddenStateTo(bool) {
  // The action is chosen in the review sheet; the box never shows.
  if (actionTypeBox_) actionTypeBox_->setHidden(true);
}

void SelectedCommands::onMainActionButtonPressed() {
  const auto host = host_.lock();
  if (!host) return;
  if (!host->isRootScanned() || host->isSelectedScanningRoot()) {
    if (!host->isProcessingVolume()) {
      host->startAction();
    } else if (host->isSelectedScanningRoot()) {
      host->stopAction();
    }
    // Another volume is being scanned: nothing to do.
    return;
  }
  performAction(actionTypeMenuController_->action(), list_.items(), true);
}

void SelectedCommands::actionTypeMenuControllerDidChangeAction(ActionTypeMenu&) {
  updateMainActionButtonWithTitle(actionTypeMenuController_->currentActionButtonTitle());
  list_.updateSizesFromTree();
  // With a model the review sheet is open and follows the action itself.
  if (!operationsManager_) onMainActionButtonPressed();
}

// ---------------------------------------------------------------- Commands

void SelectedCommands::doRemoveFiles() { runMenuCommand(CollectionAction::remove); }
void SelectedCommands::doMoveFiles() { runMenuCommand(CollectionAction::move); }
void SelectedCommands::doCopyFiles() { runMenuCommand(CollectionAction::copy); }

void SelectedCommands::runMenuCommand(CollectionAction action) {
  if (isProcessingFiles()) {
    runAlert(busyCommandAlert(action));
    return;
  }
  const auto host = host_.lock();
  if (!host || !host->isProcessingVolume()) {
    appMenuExecuteOperationWith(list_.items(), action);
  } else {
    alertIsProcessing(action);
  }
}

void SelectedCommands::appMenuExecuteOperationWith(const std::vector<FileSystemItem*>& items,
                                                   CollectionAction action) {
  if (!isReviewWindowVisible()) {
    performAction(action, items, true);
    return;
  }
  // A finished run asked to start again under another action: its
  // successes would be reported as done by the new action, so the sheet goes
  // and a new review of the list opens.
  if (operationsManager_ && operationsManager_->state().isCompleted() && runAction_ && *runAction_ != action) {
    const auto sheet = removeListPresenter_;
    releaseModel();
    sheet->dismiss();
    performAction(action, items, true);
    return;
  }
  // The command's action is for this run only: the Selected list's own
  // action, which the panel's button reads and the next launch restores,
  // stays what the user chose for the list.
  operationsManager_->setAction(action);
  removeListPresenter_->startOperation();
}

void SelectedCommands::doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) {
  performAction(CollectionAction::remove, items, false);
}
void SelectedCommands::doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) {
  performAction(CollectionAction::move, items, false);
}
void SelectedCommands::doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) {
  performAction(CollectionAction::copy, items, false);
}

void SelectedCommands::performAction(CollectionAction action, const std::vector<FileSystemItem*>& items,
                                     bool withUI) {
  if (operationsManager_) return;
  std::vector<ItemRef> refs;
  refs.reserve(items.size());
  for (FileSystemItem* item : items) {
    if (item) refs.emplace_back(item);
  }
  // A run of nothing would only report that nothing was done.
  if (refs.empty()) return;
  runAction_.reset();
  const auto model = OperationsManager::create(refs, action, weak_from_this(), services_);
  operationsManager_ = model;
  actionTypeMenuController_->addWithListener(model);
  model->performOpeationsWithUI(withUI);
}

bool SelectedCommands::isProcessingFiles() const { return operationsManager_ && operationsManager_->isBusy(); }

void SelectedCommands::finishCurrentItem(std::function<void()> settled) {
  if (!isProcessingFiles()) {
    settled();
    return;
  }
  operationsManager_->finishCurrentItem(std::move(settled));
}

bool SelectedCommands::validateMenuItem(MenuCommand command) const {
  const bool listed = list_.getCollectedCount() > 0;
  switch (command) {
    case MenuCommand::removeFiles:
    case MenuCommand::moveFiles:
    case MenuCommand::copyFiles: {
      const auto host = host_.lock();
      const bool scanning = host && host->isProcessingVolume();
      return listed && !scanning && !isProcessingFiles();
    }
    case MenuCommand::eraseCollection:
      return listed;
    case MenuCommand::other:
      return false;
  }
  return false;
}

QString SelectedCommands::messageTextAlertIsProcessingOperationType(int action) {
  const auto known = collectionActionFromRawValue(action);
  if (!known) return {};
  switch (*known) {
    case CollectionAction::remove:
      return DoCollectionControllerLocalizable::cannotActionTheSelectedFilesMRemove();
    case CollectionAction::move:
      return DoCollectionControllerLocalizable::cannotActionTheSelectedFilesMMove();
    case CollectionAction::copy:
      return DoCollectionControllerLocalizable::cannotActionTheSelectedFilesMCopy();
  }
  return {};
}

void SelectedCommands::alertIsProcessing(CollectionAction action) {
  const auto defaults = UserDefaults::standard();
  if (defaults->value(kSuppressAlertIsProcessing).toBool()) return;
  SelectedAlertRequest request;
  request.messageText = messageTextAlertIsProcessingOperationType(static_cast<int>(action));
  request.informativeText = DoCollectionControllerLocalizable::cannotActionTheSelectedFilesI();
  request.buttons = {DoCollectionControllerLocalizable::cannotActionTheSelectedFilesOkBtn()};
  request.showsSuppressionButton = true;
  if (runAlert(request).suppress) defaults->setValue(kSuppressAlertIsProcessing, true);
}

SelectedAlertAnswer SelectedCommands::runAlert(const SelectedAlertRequest& request) const {
  return alertRunner_ ? alertRunner_(request) : runSelectedAlert(request);
}

// ---------------------------------------------------------------- The destination

std::optional<QByteArray> SelectedCommands::askDestinationFolderForAction(CollectionAction action) {
  switch (action) {
    case CollectionAction::remove:
      if (trashFolder_) return trashFolder_;
      return QFile::encodeName(PathsGenerator::GetInstance().buildTrashDirectory());
    case CollectionAction::move:
      return askFolderToOperation(QStringLiteral("move"), DoCollectionControllerLocalizable::selectFolderToMoveFiles());
    case CollectionAction::copy:
      return askFolderToOperation(QStringLiteral("copy"), DoCollectionControllerLocalizable::selectFolderToCopyFiles());
  }
  return std::nullopt;
}

std::optional<QByteArray> SelectedCommands::askFolderToOperation(const QString& operation, const QString& title) {
  const FolderPanel panel = folderPanel_ ? folderPanel_ : FolderPanel(&SelectedFolderPanel::chooseFolder);
  const QByteArray start = folderPanelStart();
  for (;;) {
    const std::optional<QByteArray> chosen = panel(title, DoCollectionControllerLocalizable::selectButtonTitle(), start);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    const std::optional<QByteArray> holder = itemHolding(*chosen);
    if (!holder) return chosen;
    // The alert names what is listed: the chosen folder may lie deep inside it.
    if (runAlert(refusedFolderAlert(operation, *holder)).response != ModalResponse::alertFirstButtonReturn) {
      return std::nullopt;
    }
  }
}

// The panel opens in the folder the diagram shows, where the user is
// working, rather than wherever the process happened to start; in the home
// folder when no folder is shown.
QByteArray SelectedCommands::folderPanelStart() const {
  const auto host = host_.lock();
  const QByteArray shown = host ? host->shownRootPath() : QByteArray();
  if (!shown.isEmpty() && FileStatus::isFolder(shown)) return shown;
  return QFile::encodeName(PathsGenerator::GetInstance().getHomeDirectory());
}

// A run acts on its own items whether or not they are listed (a context
// menu's run): nothing may go into one of them either.
std::optional<QByteArray> SelectedCommands::itemHolding(const QByteArray& path) const {
  const auto holds = [&path](const QByteArray& itemPath) {
    return itemPath == path || UtilmodPaths::isFolderParent(itemPath, nullptr, path, nullptr);
  };
  if (list_.isFilePathInCollection(path)) {
    for (const FileSystemItem* item : list_.items()) {
      if (item && holds(item->path())) return item->path();
    }
    return path;
  }
  if (!operationsManager_) return std::nullopt;
  for (const auto& item : operationsManager_->items()) {
    if (holds(item->path())) return item->path();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- The model's callbacks

void SelectedCommands::updateOnOperationComplete(const CreatedItemsMap& createdItems,
                                                 const QList<QByteArray>& removedPaths,
                                                 const QList<QByteArray>& processedPaths) {
  list_.cleanRemovedFilesFromCollection(processedPaths);
  const auto host = host_.lock();
  if (!host) return;
  bool changed = host->updateAllAfterRemovingFiles(removedPaths);
  for (auto it = createdItems.cbegin(); it != createdItems.cend(); ++it) {
    const std::vector<CopiedFileItem> created(it.value().cbegin(), it.value().cend());
    changed = host->updateAllAfterCreatingFiles(created, it.key()) || changed;
  }
  if (runAction_ == CollectionAction::remove) changed = recordTrashRunFootprint(*host, createdItems) || changed;
  if (changed) host->startCutAnimation();
}

// A Trash writes an info file for each item and may make its folders, and
// a retry as root the application's own folder: the trees count them too,
// or their totals fall short of the disk's until a rescan.
bool SelectedCommands::recordTrashRunFootprint(SelectedCommandsHost& host, const CreatedItemsMap& createdItems) {
  const QList<QByteArray> ownFolders{QFile::encodeName(AppleScriptsManager2::shared().scriptsFolder())};
  return host.recordMadeOnDisk(TrashRunFootprint::of(createdItems, ownFolders));
}

void SelectedCommands::operationModelShowUI(OperationsManager& model) {
  if (const auto listener = currentOperationListener_.lock()) listener->onCollectionWillShowReviewWindow();
  const std::shared_ptr<OperationsManager> shown = model.shared_from_this();
  std::shared_ptr<ReviewSheet> sheet;
  if (reviewSheetOpener_ && shown == operationsManager_) {
    // The dismissal releases this model only: a new one may be running by
    // the time the sheet has slid out.
    sheet = reviewSheetOpener_(shown, *actionTypeMenuController_,
                               [weak = weak_from_this(), raw = shown.get()] {
                                 const auto self = weak.lock();
                                 if (self && self->operationsManager_.get() == raw) self->releaseModel();
                               });
  }
  if (!sheet) {
    // No sheet host: let the model go as a run without the sheet does, or
    // no operation could start again.
    if (shown == operationsManager_) operationModelDidFinishWithUI(false);
    return;
  }
  removeListPresenter_ = std::move(sheet);
}

void SelectedCommands::operationModelDidStartAction(CollectionAction action) {
  runAction_ = action;
  tellOperationState(operationStateFor(action));
}

void SelectedCommands::operationModelDidFinishWithUI(bool withUI) {
  if (!withUI) releaseModel();
  tellOperationState(OperationState::none);
}

void SelectedCommands::releaseModel() {
  operationsManager_.reset();
  removeListPresenter_.reset();
  runAction_.reset();
}

void SelectedCommands::tellOperationState(OperationState state) {
  if (const auto listener = currentOperationListener_.lock())
    listener->doCollectionDidChangeOperationStateTo(static_cast<int>(state));
}

// A review row's check box: the list follows, and so does the review, whose
// button acts only on ticked items.
void SelectedCommands::setSelected(bool selected, FileSystemItem& item) {
  if (selected) {
    list_.addItemsToCollection({&item});
  } else {
    list_.removeFromCollectionItems({&item});
  }
  if (operationsManager_) operationsManager_->onSelectionChanged();
}

bool SelectedCommands::isReviewWindowVisible() const {
  return removeListPresenter_ && removeListPresenter_->isViewInHierarchy();
}

void SelectedCommands::removeListPresenterWantsShowQuickLookFor(const std::optional<QByteArray>& path) {
  if (!path) return;
  if (const auto host = host_.lock()) host->showQuickLookFor(*path);
}

bool SelectedCommands::canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) {
  return removeListPresenter_ && removeListPresenter_->canPerformMainMenuAction(action, menuItem);
}

void SelectedCommands::performMainMenuAction(MainMenuAction action) {
  if (removeListPresenter_) removeListPresenter_->performMainMenuAction(action);
}
