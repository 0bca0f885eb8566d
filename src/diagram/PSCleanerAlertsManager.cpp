/*
 * Shows the purgeable-space alerts as sheets and hands the user's answer to a completion callback.
 * The member methods forward to static ones with the stored window, and the single-button alerts
 * all go through one helper. A setting read through RateDialog decides whether the confirmation
 * appears at all.
 */
#include "diagram/PSCleanerAlertsManager.h"

#include <QCheckBox>
#include <QFile>

#include "appstyle/MarkupTextStyler.h"
#include "diagram/PSCleanerAlertsManagerLocalizable.h"
#include "files/FileDisplayName.h"
#include "foundation/Bundle.h"
#include "foundation/Geometrics.h"
#include "foundation/RateDialog.h"
#include "runtime/BuildInfo.h"
#include "uikit/ZVAlert.h"

using Texts = PSCleanerAlertsManagerLocalizable;

namespace {

// Negative sizes become 0 first, because the unsigned cast would turn -1 into
// 18446744073709551615.
QString sizeText(int64_t bytes) {
  return Geometrics::convertToStringFromFileSize(static_cast<quint64>(std::max<int64_t>(bytes, 0)));
}

QString appName() { return Bundle::main().bundleName().value_or(QString::fromUtf8(BuildInfo::kAppName)); }

// A sheet with one OK button.
void showInformation(QWidget* window, const QString& message, const QString& informative) {
  if (!window) return;
  const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
  alert->setMessageText(message);
  alert->setInformativeText(informative);
  alert->beginSheet(*window);
}

}  // namespace

PSCleanerAlertsManager::PSCleanerAlertsManager(QWidget* window, ActionTitle actionTitle)
    : window_(window), actionTitle_(std::move(actionTitle)) {}

void PSCleanerAlertsManager::showConfirmAlertIfNeed(QWidget* window, const QByteArray& volumePath, int64_t size,
                                                    std::function<void(bool)> completion) {
  // This test comes before the window check, so with the confirmation switched off the answer is
  // true even without a window.
  if (!RateDialog::showCleanPergeableSpaceAlert()) {
    completion(true);
    return;
  }
  if (!window) {
    completion(false);
    return;
  }
  const QString volumeName = FileDisplayName::displayNameAtPath(QFile::decodeName(volumePath));
  const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
  alert->setMessageText(Texts::pscaShowConfirmAlertIfNeedM());
  // The names are escaped because the text is read as markup; the size is built here and needs
  // none.
  alert->setInformativeText(Texts::pscaShowConfirmAlertIfNeedIWithAppName(
      MarkupTextStyler::prepareString(appName()), sizeText(size), MarkupTextStyler::prepareString(volumeName)));
  // Order matters: 1000 is the AppKit response for the first button added, so Free Up must stay
  // ahead of Cancel.
  alert->addButtonWithTitle(Texts::pscaShowConfirmAlertIfNeedFreeUp());
  alert->addButtonWithTitle(Texts::pscaShowConfirmAlertIfNeedCancel());
  alert->setShowsSuppressionButton(true);
  // The handler is given to the alert itself, so a strong pointer in it could keep the alert alive
  // through its own handler.
  const std::weak_ptr<ZVAlert> weak = alert;
  alert->beginSheet(*window, [weak, completion = std::move(completion)](NSModalResponse result) {
    const std::shared_ptr<ZVAlert> ended = weak.lock();
    const QCheckBox* box = ended ? ended->suppressionButton() : nullptr;
    // The choice is stored before the answer is passed on, whichever button closed the sheet.
    if (box && box->isChecked()) RateDialog::setShowCleanPergeableSpaceAlert(false);
    completion(result == 1000);
  });
}

void PSCleanerAlertsManager::showRecoveryResult(QWidget* window, int64_t freedBytes) {
  showInformation(window, Texts::pscaShowRecoveryReseltTitleFor(sizeText(freedBytes)),
                  Texts::pscaShowRecoveryReseltMessage());
}

void PSCleanerAlertsManager::showError(QWidget* window, const QString& message) {
  // The system's description may quote a path.
  showInformation(window, Texts::pscaShowErrorTitle(), MarkupTextStyler::prepareString(message));
}

void PSCleanerAlertsManager::showCanPerformAlert(QWidget* window, const QString& actionTitle) {
  // Lower case fits the title into the middle of a sentence: "Move" gives "Cannot move files" in
  // English.
  showInformation(window, Texts::pscaShowCanPerformTitleFor(MarkupTextStyler::prepareString(actionTitle.toLower())),
                  Texts::pscaShowCanPerformMessage());
}

void PSCleanerAlertsManager::showConfirmAlertIfNeed(const QByteArray& volumePath, int64_t size,
                                                    std::function<void(bool)> completion) {
  // The stored QPointer turns null when the window is destroyed, and the static method then takes
  // its no-window path.
  showConfirmAlertIfNeed(window_, volumePath, size, std::move(completion));
}
void PSCleanerAlertsManager::showRecoveryResult(int64_t freedBytes) { showRecoveryResult(window_, freedBytes); }
void PSCleanerAlertsManager::showError(const QString& message) { showError(window_, message); }
void PSCleanerAlertsManager::showCanPerformAlert(int action) {
  // Calling an empty std::function would throw, so a missing title source gives an empty title
  // instead.
  showCanPerformAlert(window_, actionTitle_ ? actionTitle_(action) : QString());
}
void PSCleanerAlertsManager::showNothingFreedError() { showError(window_, Texts::pscaNothingFreedMessage()); }
