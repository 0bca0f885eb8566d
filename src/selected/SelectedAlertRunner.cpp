/*
 * Turns a request into a ZVAlert, blocks in runModal, then reads the answer from the same alert.
 */
#include "selected/SelectedAlertRunner.h"

#include <QCheckBox>

#include "uikit/ZVAlert.h"

SelectedAlertAnswer runSelectedAlert(const SelectedAlertRequest& request) {
  const auto alert = ZVAlert::make();
  alert->setMessageText(request.messageText);
  alert->setInformativeText(request.informativeText);
  alert->addButtons(request.buttons);
  alert->setShowsSuppressionButton(request.showsSuppressionButton);
  SelectedAlertAnswer answer;
  answer.response = alert->runModal();
  // Looked up only when requested, so suppress is false for an alert without the box.
  const QCheckBox* box = request.showsSuppressionButton ? alert->suppressionButton() : nullptr;
  answer.suppress = box && box->isChecked();
  return answer;
}
