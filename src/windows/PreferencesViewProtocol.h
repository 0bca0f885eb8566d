#pragma once

// What the Preferences window asks of each tab's view.
class PreferencesViewProtocol {
 public:
  virtual ~PreferencesViewProtocol() = default;
  // Once, when the window loads.
  virtual void loadDefaultInformation() = 0;
  // Each time the view is put into the tab container.
  virtual void updateData() = 0;
};
