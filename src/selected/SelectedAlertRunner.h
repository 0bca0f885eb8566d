#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "uikit/ModalResponse.h"

// One alert of the Selected list, run modally for the application. The
// texts are markup: a name or path must pass through
// MarkupTextStyler::prepareString before it is put into them.
struct SelectedAlertRequest {
  QString messageText;
  QString informativeText;
  QStringList buttons;
  bool showsSuppressionButton = false;
};

// How it ended: the button pressed (1000 + its index) and whether the
// do-not-show-again box was ticked.
struct SelectedAlertAnswer {
  NSModalResponse response = 0;
  bool suppress = false;
};

using SelectedAlertRunner = std::function<SelectedAlertAnswer(const SelectedAlertRequest& request)>;

// Runs the request as a ZVAlert.
SelectedAlertAnswer runSelectedAlert(const SelectedAlertRequest& request);
