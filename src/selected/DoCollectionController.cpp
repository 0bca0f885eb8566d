#include "selected/DoCollectionController.h"

DoCollectionController::DoCollectionController() : commands_(SelectedCommands::create(*this)) {}
DoCollectionController::~DoCollectionController() = default;

// The panel, the commands and the hand-off to the operations engine.
bool DoCollectionController::isReviewWindowVisible() const { return commands_->isReviewWindowVisible(); }
void DoCollectionController::updateState() { commands_->updateState(); }
void DoCollectionController::setCurrentOperationListener(std::weak_ptr<CollectionOperationListener> listener) {
  commands_->setCurrentOperationListener(std::move(listener));
}
void DoCollectionController::doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items) {
  commands_->doDeleteItemsToTrash(items);
}
void DoCollectionController::doMoveFilesFromArray(const std::vector<FileSystemItem*>& items) {
  commands_->doMoveFilesFromArray(items);
}
void DoCollectionController::doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items) {
  commands_->doCopyFilesToFolderForItems(items);
}
void DoCollectionController::operationModelShowUI(OperationsManager& model) { commands_->operationModelShowUI(model); }
void DoCollectionController::operationModelDidStartAction(CollectionAction action) {
  commands_->operationModelDidStartAction(action);
}
std::optional<QByteArray> DoCollectionController::askDestinationFolderForAction(CollectionAction action) {
  return commands_->askDestinationFolderForAction(action);
}
void DoCollectionController::updateOnOperationComplete(const CreatedItemsMap& createdItems,
                                                       const QList<QByteArray>& removedPaths,
                                                       const QList<QByteArray>& processedPaths) {
  commands_->updateOnOperationComplete(createdItems, removedPaths, processedPaths);
}
void DoCollectionController::setSelected(bool selected, FileSystemItem& item) { commands_->setSelected(selected, item); }
void DoCollectionController::operationModelDidFinishWithUI(bool withUI) {
  commands_->operationModelDidFinishWithUI(withUI);
}
void DoCollectionController::actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) {
  commands_->actionTypeMenuControllerDidChangeAction(controller);
}
void DoCollectionController::onMainActionButtonPressed() { commands_->onMainActionButtonPressed(); }
void DoCollectionController::doRemoveFiles() { commands_->doRemoveFiles(); }
void DoCollectionController::doMoveFiles() { commands_->doMoveFiles(); }
void DoCollectionController::doCopyFiles() { commands_->doCopyFiles(); }
bool DoCollectionController::isProcessingFiles() const { return commands_->isProcessingFiles(); }
bool DoCollectionController::validateMenuItem(SelectedCommands::MenuCommand command) const {
  return commands_->validateMenuItem(command);
}
bool DoCollectionController::canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) {
  return commands_->canPerformMainMenuAction(action, menuItem);
}
void DoCollectionController::performMainMenuAction(MainMenuAction action) { commands_->performMainMenuAction(action); }

// The list itself, still empty.
int64_t DoCollectionController::getCollectedCount() const { return 0; }
int64_t DoCollectionController::getTotalSize() const { return 0; }
bool DoCollectionController::getPathsArray(QList<QByteArray>& paths) const { return !paths.isEmpty(); }
int64_t DoCollectionController::getIndexOfFileInCollection(const FileSystemItem&) const { return -1; }
bool DoCollectionController::isParentOfItemInCollection(const FileSystemItem&, FileSystemItem**) const { return false; }
bool DoCollectionController::isFilePathInCollection(const QByteArray&) const { return false; }
FileSystemItem* DoCollectionController::getFileItemByPath(const QByteArray&) const { return nullptr; }
std::vector<FileSystemItem*> DoCollectionController::items() const { return {}; }
bool DoCollectionController::addItemsToCollection(const std::vector<FileSystemItem*>&) { return false; }
bool DoCollectionController::addItemsByFilePaths(const QList<QByteArray>&) { return false; }
void DoCollectionController::removeFromCollectionItems(const std::vector<FileSystemItem*>&) {}
void DoCollectionController::removeFromCollectionItem(FileSystemItem*) {}
void DoCollectionController::removeChildrenOfFolderItem(FolderSystemItem*) {}
bool DoCollectionController::removeItemChildrenInCollection(const FileSystemItem&) { return false; }
void DoCollectionController::cleanRemovedFilesFromCollection(const QList<QByteArray>&) {}
void DoCollectionController::doEraseCollection() {}
void DoCollectionController::onAllowRemovingHiddenFilesStateChanged() {}
void DoCollectionController::setIsDragging(bool) {}
