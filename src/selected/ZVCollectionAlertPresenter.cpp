/*
 * Copies an alert description into a fresh window, runs it modally and reads the answer back from
 * that window.
 */
#include "selected/ZVCollectionAlertPresenter.h"

#include <QCheckBox>

#include "uikit/ZVAlert.h"

CollectionAlertAnswer ZVCollectionAlertPresenter::runModal(const CollectionAlert& alert) {
  const std::shared_ptr<ZVAlert> window = ZVAlert::make();
  window->setMessageText(alert.messageText);
  window->setInformativeText(alert.informativeText);
  window->addButtons(alert.buttons);
  window->setShowsSuppressionButton(alert.showsSuppressionButton);
  CollectionAlertAnswer answer;
  answer.response = window->runModal();
  const QCheckBox* box = window->suppressionButton();
  // A checkbox the alert did not ask for, or one that is null, counts as unchecked.
  answer.suppressionChecked = alert.showsSuppressionButton && box && box->isChecked();
  return answer;
}
