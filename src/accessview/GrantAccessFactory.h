#pragma once

#include "accessview/GrantAccessUIType.h"
#include "accessview/ZVGrantAccessVC.h"
#include "platform/DesktopOpener.h"

#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Builds the grant-access panel of the Preferences window's Disk Access tab,
// probing full disk access at that moment, and opens the settings when its
// button is pressed.
class GrantAccessFactory {
 public:
  GrantAccessFactory() = delete;

  // How long after the press the opening starts, and how long the desktop
  // gets to answer for each address.
  struct PaneOpeningTimes {
    std::chrono::milliseconds delay{200};
    std::chrono::milliseconds graceTime = DesktopOpener::kGraceTime;
  };
  static PaneOpeningTimes paneOpeningTimes();
  static void setPaneOpeningTimes(PaneOpeningTimes times);

  // A new panel with the record of this moment assigned. Blocking for as
  // long as the access probe takes.
  static std::unique_ptr<ZVGrantAccessVC> generateGrantAccessVC();
  static ZVGrantAccessVC::Configurator makeConfigurator();
  static ZVGrantAccessVC::LayoutConfigurator layoutConfigurator(GrantAccessUIType type, bool isGranted);

  // The action button's: after the delay, the settings' full-disk-access
  // address, else the help page's section on it; when neither opens, a sheet
  // on the Preferences window explains how folders become readable here.
  static void openFullDiskAccessPane();
  // The addresses tried, in order.
  static std::vector<QUrl> fullDiskAccessPaneAddresses();
  // The help page's section on full disk access; none without a configured
  // site.
  static std::optional<QUrl> fullDiskAccessHelpURL();
  static void explainFullDiskAccess();
};
