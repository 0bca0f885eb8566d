#pragma once

class QAction;

// The file commands of the main menu, as the views that perform them
// number them.
enum class MainMenuAction : unsigned {
  showInFinder = 0,
  quickLook = 1,
  getInfo = 2
};

// A view that can perform the main menu's file commands on what it has
// selected: the sidebar, the folder browser, the biggest-files list, the
// review sheet and the Selected list.
class MainMenuDelegate {
 public:
  virtual ~MainMenuDelegate() = default;
  // Whether the command can be performed now; `menuItem` is the item being
  // validated.
  virtual bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) = 0;
  virtual void performMainMenuAction(MainMenuAction action) = 0;
};
