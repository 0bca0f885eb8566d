#pragma once

#include <optional>

#include "appstyle/MainMenuDelegate.h"

// The review list's item commands, in the context menu's numbering.
enum class RemoveListContextMenuType : int {
  getInfo = 0,
  quickLook = 1,
  showInFinder = 2
};

// The main menu's numbering (0 Show in Finder, 1 Quick Look, 2 Get Info)
// mapped onto the review list's; none for any other code.
std::optional<RemoveListContextMenuType> removeListContextMenuTypeFor(unsigned mainMenuAction);

// Which row a command acts on: the clicked one (context menu) or the
// selected one (main menu).
enum class RemoveListOutlineViewSelectionType : int {
  clicked = 0,
  selected = 1
};
