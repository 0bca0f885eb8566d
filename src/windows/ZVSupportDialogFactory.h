#pragma once

#include "windows/ZVSupportDialogWC.h"

#include <memory>

// Builds the application's support dialog: its look, its name, the settings
// store's attach preference and the e-mail action of the promotion manager
// (the attach flag is not passed on: nothing is ever attached).
class ZVSupportDialogFactory {
 public:
  ZVSupportDialogFactory() = delete;

  // A new dialog, configured and on screen.
  static std::unique_ptr<ZVSupportDialogWC> generateSupportDialog();
  // The configuration the dialog gets.
  static ZVSupportDialogWC::Configurator makeConfigurator();
};
