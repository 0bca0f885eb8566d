#pragma once

#include "uikit/ZVCustomAlertWindowConfig.h"

// Gives the toolkit's alerts the application's look: the dark rounded
// popup background, the design's text styles, image buttons and the styled
// do-not-show-again checkbox. The application applies it once when it has
// finished launching, before any alert is shown.
class AlertsStylesApplyer {
 public:
  static ZVCustomAlertWindowConfig makeAlertConfig();
  // Builds the look and hands it to ZVAlertsManager, replacing any earlier.
  static void applyStylesToAlerts();
  static void applyStylesToAlers() { applyStylesToAlerts(); }
};
