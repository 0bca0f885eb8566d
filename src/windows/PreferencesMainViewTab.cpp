/*
 * Converts toolbar indices to tabs and lists the tabs in order; a tab added to the enum needs an
 * entry in both functions.
 */
#include "windows/PreferencesMainViewTab.h"

std::optional<PreferencesMainViewTab> preferencesMainViewTabFromRawValue(int rawValue) {
  if (rawValue == 0) return PreferencesMainViewTab::general;
  if (rawValue == 1) return PreferencesMainViewTab::diskAccess;
  return std::nullopt;
}

const std::vector<PreferencesMainViewTab>& allPreferencesMainViewTabs() {
  static const std::vector<PreferencesMainViewTab> tabs{PreferencesMainViewTab::general,
                                                        PreferencesMainViewTab::diskAccess};
  return tabs;
}
