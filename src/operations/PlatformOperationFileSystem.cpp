#include "operations/PlatformOperationFileSystem.h"

#include "files/FileStatus.h"
#include "transfer/HiddenCopy.h"
#include "transfer/ItemMover.h"
#include "transfer/TransferFolders.h"
#include "transfer/TransferTemporary.h"

bool PlatformOperationFileSystem::exists(const QByteArray& path) { return FileStatus::exists(path); }

FileOperationOutcome PlatformOperationFileSystem::trashItem(const QByteArray& path) { return trash_.trashItem(path); }

FileOperationOutcome PlatformOperationFileSystem::copyItem(const QByteArray& source, const QByteArray& destination) {
  // A killed copy's hidden partial is swept only from a recorded folder.
  if (!destinationRecorded_) return FileOperationOutcome::unrecorded(source, whyUnrecorded_);
  return HiddenCopy::copyItem(source, destination, &abandon_, &links_);
}

FileOperationOutcome PlatformOperationFileSystem::moveItem(const QByteArray& source, const QByteArray& destination) {
  return ItemMover::moveItem(source, destination, &abandon_, &links_);
}

void PlatformOperationFileSystem::prepareDestination(const QByteArray& folder) {
  destinationRecorded_ = TransferFolders::remember({folder}, &whyUnrecorded_);
  // With the other recorded folders as partners: a killed move whose copy
  // stands here is finished, not undone, whichever folder is swept first.
  TransferTemporary::sweep(folder, TransferFolders::recorded());
}
