#include "selected/DoCollectionController.h"

DoCollectionController::DoCollectionController() = default;
DoCollectionController::~DoCollectionController() = default;

// The hand-off to the operations engine does nothing yet.
bool DoCollectionController::isReviewWindowVisible() const { return false; }
void DoCollectionController::updateState() {}
void DoCollectionController::setCurrentOperationListener(std::weak_ptr<CollectionOperationListener>) {}
void DoCollectionController::doDeleteItemsToTrash(const std::vector<FileSystemItem*>&) {}
void DoCollectionController::doMoveFilesFromArray(const std::vector<FileSystemItem*>&) {}
void DoCollectionController::doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>&) {}
void DoCollectionController::operationModelShowUI(OperationsManager&) {}
void DoCollectionController::operationModelDidStartAction(CollectionAction) {}
std::optional<QByteArray> DoCollectionController::askDestinationFolderForAction(CollectionAction) {
  return std::nullopt;
}
void DoCollectionController::updateOnOperationComplete(const CreatedItemsMap&, const QList<QByteArray>&,
                                                       const QList<QByteArray>&) {}
void DoCollectionController::setSelected(bool, FileSystemItem&) {}
void DoCollectionController::operationModelDidFinishWithUI(bool) {}
void DoCollectionController::actionTypeMenuControllerDidChangeAction(ActionTypeMenu&) {}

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
