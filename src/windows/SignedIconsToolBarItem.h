#pragma once

#include <QIcon>
#include <QString>

// One tab of the icon tab toolbar: an icon (tinted for the tab's state when
// it is a template image, see ImageExtensions) and a title.
struct SignedIconsToolBarItem {
  QIcon templateIcon;
  QString title;

  // What a tab's look depends on; all false for a new tab.
  struct State {
    bool isSelected = false;
    bool isInKeyWindow = false;
    bool isHovered = false;
    bool isPressed = false;
    bool operator==(const State&) const = default;
  };
};
