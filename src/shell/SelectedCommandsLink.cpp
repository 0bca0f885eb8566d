#include "shell/SelectedCommandsLink.h"

#include <QFile>

#include "diagram/RadialController.h"
#include "scan/VolumeFolderProtocol.h"
#include "shell/CSTreeController.h"

bool SelectedCommandsLink::isRootScanned() const {
  const auto radial = radial_.lock();
  return radial && radial->rootItem() && radial->rootItem()->isScanned();
}

bool SelectedCommandsLink::isProcessingVolume() const {
  const auto radial = radial_.lock();
  return radial && radial->isProcessingVolume();
}

bool SelectedCommandsLink::isSelectedScanningRoot() const {
  const auto radial = radial_.lock();
  return radial && radial->isSelectedScanningRoot();
}

void SelectedCommandsLink::startAction() {
  if (const auto tree = tree_.lock()) tree->startAction();
}

void SelectedCommandsLink::stopAction() {
  if (const auto tree = tree_.lock()) tree->stopAction();
}

bool SelectedCommandsLink::updateAllAfterRemovingFiles(const QList<QByteArray>& paths) {
  const auto tree = tree_.lock();
  std::vector<ItemRef> removed;
  return tree && tree->updateAllAfterRemovingFiles(paths, removed);
}

bool SelectedCommandsLink::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                       const QByteArray& destinationFolder) {
  const auto tree = tree_.lock();
  std::vector<ItemRef> created;
  return tree && tree->updateAllAfterCreatingFiles(items, destinationFolder, created);
}

void SelectedCommandsLink::startCutAnimation() {
  // The diagram has no cut animation yet: it draws the changed tree.
  if (const auto radial = radial_.lock()) radial->setNeedsDisplayRadialViewandSelection();
}

void SelectedCommandsLink::showQuickLookFor(const QByteArray& path) {
  const auto tree = tree_.lock();
  if (!tree) return;
  tree->setFileItemByPath(QFile::decodeName(path));
  if (!QuickLookController::isVisible()) tree->showPreviewPanel();
}
