/*
 * Shows one styled modal alert built from two literal texts and calls back once the alert is gone.
 */
#include "selected/ZVAlertOperationAlerts.h"

#include "appstyle/MarkupTextStyler.h"
#include "selected/SelectedAlertRunner.h"

void ZVAlertOperationAlerts::showModal(const QString& messageText, const QString& informativeText,
                                       std::function<void()> afterDismissal) {
  SelectedAlertRequest request;
  request.messageText = MarkupTextStyler::prepareString(messageText);
  request.informativeText = MarkupTextStyler::prepareString(informativeText);
  runSelectedAlert(request);
  // The callback may be empty, and calling an empty std::function would throw.
  if (afterDismissal) afterDismissal();
}
