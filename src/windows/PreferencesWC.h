#pragma once

#include "windows/PreferencesMainViewTab.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The one Preferences window of the process, made on first use and kept
// until the process ends; closing it only hides it.
class PreferencesWC : public QObject {
  Q_OBJECT

 public:
  // The grant-access panel the Disk Access tab shows; made afresh on every
  // rebuild of the tab. Without one the tab stays empty.
  using GrantAccessPanelFactory = std::function<QWidget*()>;
  static void setGrantAccessPanelFactory(GrantAccessPanelFactory factory);

  static PreferencesWC& shared();

  // Shows the window on General (the argument is not used).
  static void showPreferences(int unused = 0);
  static void showPreferencesFullDiskAccess();
  // An open window only comes to the front and keeps its tab.
  static void show(PreferencesMainViewTab tab);
  // Whether the window is on screen; loads it on first use.
  static bool isVisible();

  QWidget* window();

 private:
  PreferencesWC();
  QPointer<QWidget> window_;
};
