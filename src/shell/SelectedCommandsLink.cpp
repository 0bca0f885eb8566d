/*
 * Answers the Selected list's commands by locking one of two weak pointers for each call and
 * forwarding to it. The diagram's controller answers for the shown root, the updates after files
 * are removed or created, and the cut animation; the main window's controller takes the start and
 * stop of an action, the record of what was made on disk and the preview. When the controller
 * needed is gone, questions give false or an empty path and actions do nothing.
 */
#include "shell/SelectedCommandsLink.h"

#include <QFile>

#include "diagram/RadialController.h"
#include "scan/VolumeFolderProtocol.h"
#include "shell/CSTreeController.h"

bool SelectedCommandsLink::isRootScanned() const {
  // The local shared_ptr keeps the controller alive through the whole chain of calls below.
  const auto radial = radial_.lock();
  return radial && radial->rootItem() && radial->rootItem()->isScanned();
}

QByteArray SelectedCommandsLink::shownRootPath() const {
  const auto radial = radial_.lock();
  // An empty path stands both for a diagram without a root and for a controller that is gone.
  return radial && radial->rootItem() ? radial->rootItem()->getFullPath() : QByteArray();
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
  const auto radial = radial_.lock();
  // False can also mean that the controller is gone, not only that its update returned false.
  return radial && radial->updateAllAfterRemovingFiles(paths);
}

bool SelectedCommandsLink::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                       const QByteArray& destinationFolder) {
  const auto radial = radial_.lock();
  return radial && radial->updateAllAfterCreatingFiles(items, destinationFolder);
}

bool SelectedCommandsLink::recordMadeOnDisk(const MadeOnDisk& made) {
  const auto tree = tree_.lock();
  return tree && tree->recordMadeOnDisk(made);
}

void SelectedCommandsLink::startCutAnimation() {
  if (const auto radial = radial_.lock()) radial->startCutAnimation();
}

void SelectedCommandsLink::showQuickLookFor(const QByteArray& path) {
  const auto tree = tree_.lock();
  if (!tree) return;
  // The file is set even when the preview is already visible, and before the panel is asked to
  // show.
  tree->setFileItemByPath(QFile::decodeName(path));
  if (!QuickLookController::isVisible()) tree->showPreviewPanel();
}
