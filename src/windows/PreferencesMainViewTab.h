#pragma once

#include <optional>
#include <vector>

// The Preferences window's tabs, in toolbar order.
enum class PreferencesMainViewTab {
  general = 0,
  diskAccess = 1
};

// The tab of a raw value: only 0 and 1 name a tab.
std::optional<PreferencesMainViewTab> preferencesMainViewTabFromRawValue(int rawValue);
const std::vector<PreferencesMainViewTab>& allPreferencesMainViewTabs();
