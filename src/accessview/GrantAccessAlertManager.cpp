/*
 * Builds window-modal sheets and turns the button pressed into a boolean for the caller. Each show
 * method first settles the case of no window, then picks its texts, has makeAlert() assemble the
 * alert and begins the sheet with a handler that owns the completion. Button order is the contract
 * between these steps: the first title added is the one that means yes. The manager itself keeps
 * no state between calls.
 */
#include "accessview/GrantAccessAlertManager.h"

#include <QCheckBox>
#include <QFile>
#include <QWidget>

#include "accessview/GrantAccessAlertManagerLocalizable.h"
#include "appstyle/MarkupTextStyler.h"
#include "uikit/ModalResponse.h"
#include "uikit/ZVAlert.h"

using Texts = GrantAccessAlertManagerLocalizable;

namespace {

// "Grant Access" must stay first, since the handlers take only the first button as consent.
QStringList grantOrLaterButtons() {
  return {Texts::gaamShowGrantAccessRequiredToScanGrantAccessBtn(),
          Texts::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()};
}

}  // namespace

GrantAccessAlertManager& GrantAccessAlertManager::shared() {
  static GrantAccessAlertManager manager;
  return manager;
}

// Titles are added in list order, and that order decides which button answers as
// alertFirstButtonReturn.
std::shared_ptr<ZVAlert> GrantAccessAlertManager::makeAlert(const QStringList& buttons, const QString& message,
                                                            const QString& informative) {
  const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
  for (const QString& title : buttons) alert->addButtonWithTitle(title);
  alert->setMessageText(message);
  alert->setInformativeText(informative);
  return alert;
}

void GrantAccessAlertManager::showRescanAdviceAfterGrantingAccessIn(QWidget* window,
                                                                    std::function<void(bool rescan)> completion) {
  if (!window) {
    // Calling an empty std::function throws std::bad_function_call, hence the test before each
    // call.
    if (completion) completion(false);
    return;
  }
  const auto alert = makeAlert({Texts::gaamshowRescanAdviceAfterGrantingAccessRescanBtn(),
                                Texts::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()},
                               Texts::gaamshowRescanAdviceAfterGrantingAccessM(),
                               Texts::gaamshowRescanAdviceAfterGrantingAccessI());
  alert->beginSheetModalForWindow(*window, [completion = std::move(completion)](NSModalResponse response) {
    // A response other than the first button's, such as that of "Later", reports false.
    if (completion) completion(response == ModalResponse::alertFirstButtonReturn);
  });
}

void GrantAccessAlertManager::showGrantAccessRequiredToScanIn(QWidget* window, bool isVolume, const QByteArray& path,
                                                              std::function<void(bool grant)> completion) {
  if (!window) {
    if (completion) completion(false);
    return;
  }
  // Decoding comes first because escaping works on text, not bytes. The result fills only the
  // informative text; the message names just the kind, volume or folder.
  const QString name = MarkupTextStyler::prepareString(QFile::decodeName(path));
  const auto alert = isVolume ? makeAlert(grantOrLaterButtons(), Texts::gaamShowGrantAccessRequiredToScanMVolume(),
                                          Texts::gaamShowGrantAccessRequiredToScanIVolumeForName(name))
                              : makeAlert(grantOrLaterButtons(), Texts::gaamShowGrantAccessRequiredToScanMFolder(),
                                          Texts::gaamShowGrantAccessRequiredToScanIFolderForName(name));
  alert->beginSheetModalForWindow(*window, [completion = std::move(completion)](NSModalResponse response) {
    if (completion) completion(response == ModalResponse::alertFirstButtonReturn);
  });
}

void GrantAccessAlertManager::showGrantAccessIn(QWidget* window, const QStringList& notScannedFolders,
                                                bool showSuppress,
                                                std::function<void(bool grant, bool suppress)> completion) {
  if (!window) {
    if (completion) completion(false, false);
    return;
  }
  // Already escaped line by line, so it must not be escaped again before it is filled in.
  const QString list = folderListText(notScannedFolders);
  // Only a list of exactly one takes the singular texts; an empty list takes the plural ones.
  const bool one = notScannedFolders.size() == 1;
  const auto alert = one ? makeAlert(grantOrLaterButtons(), Texts::gaamShowGrantAccessMOneFolder(),
                                     Texts::gaamShowGrantAccessIOneFolderForPath(list))
                         : makeAlert(grantOrLaterButtons(), Texts::gaamShowGrantAccessManyFoldersM(),
                                     Texts::gaamShowGrantAccessIManyFolderForPath(list));
  alert->setShowsSuppressionButton(showSuppress);
  // The alert outlives its sheet only through its handler; a weak reference
  // reads the box without keeping the alert alive.
  std::weak_ptr<ZVAlert> weakAlert = alert;
  alert->beginSheetModalForWindow(
      *window, [weakAlert, showSuppress, completion = std::move(completion)](NSModalResponse response) {
        // The box is read when the sheet ends, as the user can change it until then. If the alert
        // is already gone, lock() gives null and suppress is false; showSuppress is tested first,
        // so a box that was not offered never counts.
        const auto ended = weakAlert.lock();
        const bool suppress = showSuppress && ended && ended->suppressionButton() &&
                              ended->suppressionButton()->isChecked();
        if (completion) completion(response == ModalResponse::alertFirstButtonReturn, suppress);
      });
}

QString GrantAccessAlertManager::folderListText(const QStringList& folders) {
  QStringList lines;
  // mid() stops at the end of a shorter list. With 13 folders this gives ten names and a last line
  // counting 3; with exactly 10 there is no counting line.
  for (const QString& folder : folders.mid(0, kListedFoldersLimit)) lines << MarkupTextStyler::prepareString(folder);
  if (folders.size() > kListedFoldersLimit) {
    lines << Texts::gaamShowGrantAccessMoreFoldersForCount(folders.size() - kListedFoldersLimit);
  }
  return lines.join(u'\n');
}
