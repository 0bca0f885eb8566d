#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class ZVAlert;

// The sheets that explain folders a scan could not read: the advice to scan
// again once access was granted, the start folder or volume that could not
// be read, and the protected folders left out of a scan. Each is a new
// ZVAlert on the window's sheet queue; its handler learns whether the first
// button ("Rescan" or "Grant Access", response 1000) ended it. Without a
// window nothing is shown and the handler gets false at once.
//
// Alert texts are markup: every path is decoded for display and escaped here,
// so a name with "<", "&" or bytes that are no UTF-8 shows as it is.
class GrantAccessAlertManager {
 public:
  // Folders listed by name in the not-scanned alert; the rest are counted.
  static constexpr qsizetype kListedFoldersLimit = 10;

  static GrantAccessAlertManager& shared();

  void showRescanAdviceAfterGrantingAccessIn(QWidget* window, std::function<void(bool rescan)> completion);
  // The path is the folder's or volume's full path, as raw bytes.
  void showGrantAccessRequiredToScanIn(QWidget* window, bool isVolume, const QByteArray& path,
                                       std::function<void(bool grant)> completion);
  // Folders as display text (full paths or their tilde forms). The
  // do-not-show-again box is offered only when showSuppress is set; the
  // handler's second value is whether it was ticked.
  void showGrantAccessIn(QWidget* window, const QStringList& notScannedFolders, bool showSuppress,
                         std::function<void(bool grant, bool suppress)> completion);

  // The not-scanned alert's list: one escaped folder a line, at most
  // kListedFoldersLimit of them, then a line counting the others.
  static QString folderListText(const QStringList& folders);

 private:
  static std::shared_ptr<ZVAlert> makeAlert(const QStringList& buttons, const QString& message,
                                            const QString& informative);
};
