#pragma once

#include "uikit/AlertWindowConfig.h"
#include "uikit/ZVCustomAlertWindowConfig.h"

#include <memory>

class ZVAlertWindowImpl;
class ZVAlertsControllerDelegate;
class ZVCustomAlertWindowImpl;

// Makes either alert window ready to show: set up from its configuration,
// the config-driven one also with its controller.
class AlertWindowFactory {
 public:
  static std::unique_ptr<ZVAlertWindowImpl> makeAlertWindow(AlertWindowConfig config,
                                                            std::weak_ptr<ZVAlertsControllerDelegate> controller);
  static std::unique_ptr<ZVCustomAlertWindowImpl> makeCustomAlertWindow(const ZVCustomAlertWindowConfig& config);
};
