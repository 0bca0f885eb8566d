/*
 * Makes a copying run out of the general transfer by giving it a constant table that names the
 * file system call and the messages to use. After create has filled in a missing file system,
 * perform stores the listener and passes the items, the listener and a shared pointer to this
 * object on to the transfer. The listener accessors share one mutex.
 */
#include "operations/CopyPerformer.h"

#include "operations/OperationsErrorsLocalizable.h"
#include "operations/PlatformOperationFileSystem.h"

namespace {
const ItemTransfer::Kind kCopyKind{"com.zelvane.copyperformer", &OperationFileSystem::copyItem,
                                   &OperationsErrorsLocalizable::cannotCopyFileNotExist,
                                   &OperationsErrorsLocalizable::copiedFileWasRenamedWarningTitle,
                                   &OperationsErrorsLocalizable::copiedFileRenamedWarningDescription,
                                   &OperationsErrorsLocalizable::copiedItemHoldsMount,
                                   &OperationsErrorsLocalizable::copiedItemFolderUnrecorded,
                                   &OperationsErrorsLocalizable::copiedItemFolderNotWritten, false};
}  // namespace

std::shared_ptr<CopyPerformer> CopyPerformer::create(QByteArray destinationFolder, PerformerTimings timings,
                                                     std::shared_ptr<OperationFileSystem> fileSystem) {
  if (!fileSystem) fileSystem = std::make_shared<PlatformOperationFileSystem>();
  // The constructor is private, so make_shared cannot reach it. The object has to be owned by a
  // shared_ptr, since perform calls shared_from_this, which throws on an object that has no such
  // owner.
  return std::shared_ptr<CopyPerformer>(
      new CopyPerformer(std::move(destinationFolder), std::move(timings), std::move(fileSystem)));
}

CopyPerformer::CopyPerformer(QByteArray destinationFolder, PerformerTimings timings,
                             std::shared_ptr<OperationFileSystem> fileSystem)
    : transfer_(kCopyKind, std::move(destinationFolder), std::move(timings), std::move(fileSystem)) {}

std::weak_ptr<OperationPerformerListener> CopyPerformer::listener() const {
  std::lock_guard lock(listenerMutex_);
  return listener_;
}

void CopyPerformer::setListener(std::weak_ptr<OperationPerformerListener> listener) {
  std::lock_guard lock(listenerMutex_);
  listener_ = std::move(listener);
}

void CopyPerformer::perform(std::vector<std::shared_ptr<OperationItem>> items,
                            std::shared_ptr<OperationPerformerListener> listener) {
  // This must come before the next line, which moves `listener` away; after that move only an
  // empty pointer would be stored.
  setListener(listener);
  transfer_.perform(std::move(items), std::move(listener), shared_from_this());
}
