/*
 * Builds each window on the heap, configures it and hands sole ownership to the caller, without
 * showing it.
 */
#include "uikit/AlertWindowFactory.h"

#include "uikit/ZVAlertWindowImpl.h"
#include "uikit/ZVCustomAlertWindowImpl.h"

std::unique_ptr<ZVAlertWindowImpl> AlertWindowFactory::makeAlertWindow(
    AlertWindowConfig config, std::weak_ptr<ZVAlertsControllerDelegate> controller) {
  auto window = std::make_unique<ZVAlertWindowImpl>();
  // The configuration is stored before applyConfig(), which takes no argument and so relies on
  // what the window already holds.
  window->setConfig(std::move(config));
  window->applyConfig();
  window->setController(std::move(controller));
  return window;
}

std::unique_ptr<ZVCustomAlertWindowImpl> AlertWindowFactory::makeCustomAlertWindow(
    const ZVCustomAlertWindowConfig& config) {
  auto window = std::make_unique<ZVCustomAlertWindowImpl>();
  window->apply(config);
  return window;
}
