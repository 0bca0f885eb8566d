/*
 * Stores the config before applying it, because applyConfig() builds the circles from the stored
 * copy.
 */
#include "accessview/GrantFDAccessViewFacade.h"

#include "accessview/GrantAccessHelpViewController.h"

QWidget* GrantFDAccessViewFacade::helpViewController(const GrantAccessHelpViewConfig& config) {
  auto* controller = new GrantAccessHelpViewController;
  controller->setConfig(config);
  controller->applyConfig();
  return controller;
}
