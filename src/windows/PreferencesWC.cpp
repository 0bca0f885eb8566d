#include "windows/PreferencesWC.h"

namespace {
PreferencesWC::GrantAccessPanelFactory& grantAccessPanelFactory() {
  static PreferencesWC::GrantAccessPanelFactory factory;
  return factory;
}
}  // namespace

void PreferencesWC::setGrantAccessPanelFactory(GrantAccessPanelFactory factory) {
  grantAccessPanelFactory() = std::move(factory);
}

PreferencesWC::PreferencesWC() = default;

PreferencesWC& PreferencesWC::shared() {
  static PreferencesWC* instance = new PreferencesWC;
  return *instance;
}

void PreferencesWC::showPreferences(int) { show(PreferencesMainViewTab::general); }

void PreferencesWC::showPreferencesFullDiskAccess() { show(PreferencesMainViewTab::diskAccess); }

void PreferencesWC::show(PreferencesMainViewTab) {}

bool PreferencesWC::isVisible() { return false; }

QWidget* PreferencesWC::window() { return window_; }
