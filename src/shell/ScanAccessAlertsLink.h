#pragma once

#include <functional>

#include "shell/ScanAccessAlerts.h"

class GrantAccessAlertManager;
class PathsGenerator;

// The main window's access alerts over the real pieces: AccessChecker picks
// the protected folders, DiskAccessRestoreManager says whether a folder is
// readable now, GrantAccessAlertManager shows the sheets.
class ScanAccessAlertsLink : public ScanAccessAlerts {
 public:
  using ReadProbe = std::function<bool(const QByteArray& path)>;

  // The running user's folders, the shared probe and alerts.
  ScanAccessAlertsLink();
  // `paths` and `alerts` must outlive the link; an empty probe means the
  // shared DiskAccessRestoreManager's.
  ScanAccessAlertsLink(const PathsGenerator& paths, GrantAccessAlertManager& alerts, ReadProbe probe = {});

  bool shouldAskToGrantAccessForPath(const QByteArray& path) override;
  QStringList inaccessibleFoldersIn(FolderSystemItem* root) override;
  bool isPathAccessible(const QByteArray& path) override;

  void showGrantAccessRequiredToScanIn(QWidget* window, bool isVolume, const QByteArray& path,
                                       std::function<void(bool grant)> completion) override;
  void showGrantAccessIn(QWidget* window, const QStringList& notScannedFolders, bool showSuppress,
                         std::function<void(bool grant, bool suppress)> completion) override;
  void showRescanAdviceAfterGrantingAccessIn(QWidget* window, std::function<void(bool rescan)> completion) override;

 private:
  const PathsGenerator* paths_;
  GrantAccessAlertManager* alerts_;
  ReadProbe probe_;
};
