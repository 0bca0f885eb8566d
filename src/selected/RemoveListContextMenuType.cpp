/*
 * Translates main menu action codes into review list commands, whose numbering runs the other way:
 * 0 becomes 2, 2 becomes 0.
 */
#include "selected/RemoveListContextMenuType.h"

std::optional<RemoveListContextMenuType> removeListContextMenuTypeFor(unsigned mainMenuAction) {
  switch (mainMenuAction) {
    case 0:
      return RemoveListContextMenuType::showInFinder;
    case 1:
      return RemoveListContextMenuType::quickLook;
    case 2:
      return RemoveListContextMenuType::getInfo;
    default:
      return std::nullopt;
  }
}
