#pragma once

// The two fills of the popup windows' background.
enum class PopupWindowBackgroundStyle {
  style_1,
  style_2
};
