#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>

class FolderSystemItem;
class QWidget;

// The disk-access probes and the grant-access alerts the main window shows
// after a scan. Every alert is a sheet on the given window.
class ScanAccessAlerts {
 public:
  virtual ~ScanAccessAlerts() = default;

  // Whether a folder that could not be read is one the user can grant
  // access to (the protected user folders).
  virtual bool shouldAskToGrantAccessForPath(const QByteArray& path) = 0;
  // The protected folders of the tree that could not be read.
  virtual QStringList inaccessibleFoldersIn(FolderSystemItem* root) = 0;
  // Whether the path can be read now.
  virtual bool isPathAccessible(const QByteArray& path) = 0;

  // The handlers get true when the user chose to grant access (or to scan
  // again); the second also gets the state of the suppression box.
  virtual void showGrantAccessRequiredToScanIn(QWidget* window, bool isVolume, const QByteArray& path,
                                               std::function<void(bool grant)> completion) = 0;
  virtual void showGrantAccessIn(QWidget* window, const QStringList& notScannedFolders, bool showSuppress,
                                 std::function<void(bool grant, bool suppress)> completion) = 0;
  virtual void showRescanAdviceAfterGrantingAccessIn(QWidget* window, std::function<void(bool rescan)> completion) = 0;
};
