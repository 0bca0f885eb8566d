/*
 * Forwards the main window's access questions and alerts to the pieces that answer them, holding
 * only two borrowed pointers and a read probe. Questions about protected folders go to a fresh
 * AccessChecker over the given paths, and readability goes to the probe. The sheets go to the
 * alert manager, with the caller's completion moved along, so the answer reaches the caller
 * without passing through this class again.
 */
#include "shell/ScanAccessAlertsLink.h"

#include "access/AccessChecker.h"
#include "access/DiskAccessRestoreManager.h"
#include "accessview/GrantAccessAlertManager.h"
#include "foundation/PathsGenerator.h"

ScanAccessAlertsLink::ScanAccessAlertsLink()
    : ScanAccessAlertsLink(PathsGenerator::GetInstance(), GrantAccessAlertManager::shared()) {}

ScanAccessAlertsLink::ScanAccessAlertsLink(const PathsGenerator& paths, GrantAccessAlertManager& alerts,
                                           ReadProbe probe)
    : paths_(&paths), alerts_(&alerts), probe_(std::move(probe)) {
  // Calling an empty std::function throws std::bad_function_call. Filling in the default here lets
  // isPathAccessible() call the probe without a check.
  if (!probe_) {
    // The shared manager is looked up at each question, not when the link is built.
    probe_ = [](const QByteArray& path) { return DiskAccessRestoreManager::sharedManager().isPathAccessible(path); };
  }
}

// A checker is made for each question, as it keeps nothing between them.
bool ScanAccessAlertsLink::shouldAskToGrantAccessForPath(const QByteArray& path) {
  return AccessChecker(*paths_).shouldAskToGrantAccessForPath(path);
}

QStringList ScanAccessAlertsLink::inaccessibleFoldersIn(FolderSystemItem* root) {
  return AccessChecker(*paths_).inaccessibleFoldersIn(root);
}

bool ScanAccessAlertsLink::isPathAccessible(const QByteArray& path) { return probe_(path); }

void ScanAccessAlertsLink::showGrantAccessRequiredToScanIn(QWidget* window, bool isVolume, const QByteArray& path,
                                                           std::function<void(bool grant)> completion) {
  alerts_->showGrantAccessRequiredToScanIn(window, isVolume, path, std::move(completion));
}

void ScanAccessAlertsLink::showGrantAccessIn(QWidget* window, const QStringList& notScannedFolders,
                                             bool showSuppress,
                                             std::function<void(bool grant, bool suppress)> completion) {
  alerts_->showGrantAccessIn(window, notScannedFolders, showSuppress, std::move(completion));
}

void ScanAccessAlertsLink::showRescanAdviceAfterGrantingAccessIn(QWidget* window,
                                                                 std::function<void(bool rescan)> completion) {
  alerts_->showRescanAdviceAfterGrantingAccessIn(window, std::move(completion));
}
