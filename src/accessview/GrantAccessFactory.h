#pragma once

#include "accessview/GrantAccessUIType.h"
#include "accessview/ZVGrantAccessVC.h"

#include <chrono>
#include <memory>

// Builds the grant-access panel of the Preferences window's Disk Access tab,
// probing full disk access at that moment; its button and its link open the
// explanation of how folders become readable here.
class GrantAccessFactory {
 public:
  GrantAccessFactory() = delete;

  // How long after the press the explanation opens.
  static std::chrono::milliseconds paneOpeningDelay();
  static void setPaneOpeningDelay(std::chrono::milliseconds delay);

  // A new panel with the record of this moment assigned. Blocking for as
  // long as the access probe takes.
  static std::unique_ptr<ZVGrantAccessVC> generateGrantAccessVC();
  static ZVGrantAccessVC::Configurator makeConfigurator();
  static ZVGrantAccessVC::LayoutConfigurator layoutConfigurator(GrantAccessUIType type, bool isGranted);

  // The action button's: after the delay, the explanation that stands in
  // for the system's privacy settings here.
  static void openFullDiskAccessPane();
  // The link's: the same explanation, at once.
  static void showDiskAccessExplanation();
};
