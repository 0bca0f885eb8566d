#pragma once

#include "windows/PreferencesMainViewTab.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class PreferencesMainView;
class PreferencesWindow;
class QKeyEvent;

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

  // The tab a key press selects: Ctrl (other modifiers allowed) with the 1
  // or 2 key of the main row. Where the window system gives its scan codes
  // (xcb: 10 and 11) they decide, whatever the keyboard layout makes of the
  // keys; otherwise the keys Qt::Key_1 and Qt::Key_2, never from the keypad.
  static std::optional<PreferencesMainViewTab> tabForKeyDown(const QKeyEvent& event, bool useNativeScanCodes);
  static bool windowSystemGivesScanCodes();

  // The window, loaded on first use.
  QWidget* window();
  PreferencesMainView* mainView();

 private:
  PreferencesWC();
  void loadWindow();
  void windowDidLoad();
  bool keyDown(const QKeyEvent& event);

  QPointer<PreferencesWindow> window_;
  QPointer<PreferencesMainView> mainView_;
  bool placed_ = false;
};
