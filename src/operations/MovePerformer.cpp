/*
 * Runs a move by handing its items to an ItemTransfer set up with the move's file operation and
 * texts. perform() stores the listener, then queues the run and returns, so names are planned and
 * items moved on the transfer's own serial queue. The stored listener is weak and shared between
 * threads, so its accessors take the mutex.
 */
#include "operations/MovePerformer.h"

#include "operations/OperationsErrorsLocalizable.h"
#include "operations/PlatformOperationFileSystem.h"

namespace {
// The order must match the fields of ItemTransfer::Kind. Several neighbours have the same function
// type, so two swapped texts would still compile.
const ItemTransfer::Kind kMoveKind{"com.zelvane.moveperformer", &OperationFileSystem::moveItem,
                                   &OperationsErrorsLocalizable::cannotMoveFileNotExist,
                                   &OperationsErrorsLocalizable::movedFileWasRenamedWarningTitle,
                                   &OperationsErrorsLocalizable::movedFileRenamedWarningDescription,
                                   &OperationsErrorsLocalizable::movedItemHoldsMount,
                                   &OperationsErrorsLocalizable::movedItemFoldersUnrecorded,
                                   &OperationsErrorsLocalizable::movedItemFolderNotWritten, true};
}  // namespace

std::shared_ptr<MovePerformer> MovePerformer::create(QByteArray destinationFolder, PerformerTimings timings,
                                                     std::shared_ptr<OperationFileSystem> fileSystem) {
  // Callers that need no substitute pass null and get the platform's calls.
  if (!fileSystem) fileSystem = std::make_shared<PlatformOperationFileSystem>();
  // std::make_shared cannot reach the private constructor.
  return std::shared_ptr<MovePerformer>(
      new MovePerformer(std::move(destinationFolder), std::move(timings), std::move(fileSystem)));
}

MovePerformer::MovePerformer(QByteArray destinationFolder, PerformerTimings timings,
                             std::shared_ptr<OperationFileSystem> fileSystem)
    : transfer_(kMoveKind, std::move(destinationFolder), std::move(timings), std::move(fileSystem)) {}

std::weak_ptr<OperationPerformerListener> MovePerformer::listener() const {
  std::lock_guard lock(listenerMutex_);
  return listener_;
}

void MovePerformer::setListener(std::weak_ptr<OperationPerformerListener> listener) {
  std::lock_guard lock(listenerMutex_);
  listener_ = std::move(listener);
}

void MovePerformer::perform(std::vector<std::shared_ptr<OperationItem>> items,
                            std::shared_ptr<OperationPerformerListener> listener) {
  setListener(listener);
  // The run holds this shared pointer, which keeps transfer_ alive until completion even if the
  // caller lets go.
  transfer_.perform(std::move(items), std::move(listener), shared_from_this());
}
