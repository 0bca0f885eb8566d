/*
 * Keeps the candidate list of a running scan and passes table refreshes to a weakly held hook.
 * InitScanning opens a pass, tryAddtoScanArray feeds it and StopScanning ends it; between passes
 * the list pointer is null and offers are refused.
 */
#include "scan/BiggestFilesController.h"

#include "runtime/MainThread.h"
#include "scan/BiggestFilesTableHook.h"
#include "scan/FolderSystemItem.h"

std::shared_ptr<BiggestFilesController> BiggestFilesController::create() {
  // The constructor is private, out of make_shared's reach. A shared_ptr must own the object for
  // weak_from_this to work.
  return std::shared_ptr<BiggestFilesController>(new BiggestFilesController());
}

void BiggestFilesController::InitScanning(FolderSystemItem* root) {
  CleanScanningFiles();
  scanningRoot_ = ItemRef(root);
  // A new vector rather than the old one emptied, so a table still sharing the previous list keeps
  // its rows.
  scanningFiles_ = std::make_shared<List>();
}

void BiggestFilesController::StopScanning() { CleanScanningFiles(); }

void BiggestFilesController::CleanScanningFiles() {
  if (scanningFiles_ && displayRoot_ && displayRoot_.get() != scanningRoot_.get()) scanningFiles_->clear();
  scanningFiles_.reset();
  scanningRoot_ = ItemRef();
}

const BiggestFilesController::List& BiggestFilesController::scanningFiles() const {
  static const List none;
  return scanningFiles_ ? *scanningFiles_ : none;
}

FolderSystemItem* BiggestFilesController::displayRoot() const {
  return static_cast<FolderSystemItem*>(displayRoot_.get());
}

FolderSystemItem* BiggestFilesController::scanningRoot() const {
  return static_cast<FolderSystemItem*>(scanningRoot_.get());
}

int64_t BiggestFilesController::getPorogforScan() const {
  if (!scanningFiles_ || scanningFiles_->size() < FileSystemItem::kBiggestFilesLimit) return 0;
  return scanningFiles_->back()->gettotalsize();
}

bool BiggestFilesController::tryAddtoScanArray(FileSystemItem* item, int64_t*, bool checkForExist) {
  if (!scanningFiles_) return false;
  if (auto hook = hook_.lock()) hook->willInsertDuringScan();
  return checkForExist ? item->insert2BiggestFilesArrayWithCheck_Added(*scanningFiles_)
                       : item->insert2BiggestFilesArray(*scanningFiles_);
}

void BiggestFilesController::tryUpdateTableByScanning() {
  auto hook = hook_.lock();
  if (!hook || !hook->isViewInWindow() || m_bWaitUpdate_) return;
  m_bWaitUpdate_ = true;
  // The weak reference lets a refresh that arrives after the controller is gone do nothing.
  hook->prepareDuringScan([weak = weak_from_this()] {
    MainThread::dispatchAsync([weak] {
      if (auto self = weak.lock()) self->doUpdateTableByScanning();
    });
  });
}

void BiggestFilesController::doUpdateTableByScanning() {
  if (isDisplayScanning()) {
    if (auto hook = hook_.lock()) hook->reloadDuringScan();
  }
  // Cleared even when the reload was skipped, since a flag left set would block every later
  // refresh.
  m_bWaitUpdate_ = false;
}

void BiggestFilesController::setViewNeedsDisplay(bool needsDisplay) {
  if (auto hook = hook_.lock()) hook->setViewNeedsDisplay(needsDisplay);
}

bool BiggestFilesController::isDisplayScanning() const {
  return displayRoot_ && displayRoot_.get() == scanningRoot_.get();
}
