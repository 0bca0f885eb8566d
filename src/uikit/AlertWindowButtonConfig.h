#pragma once

#include "uikit/CustomButtonStyleModifier.h"
#include "uikit/HoverCustomButton.h"

#include <QString>
#include <optional>

// One control of the config-driven alert window: its title, the change of
// its style and, for a hover button, its three images.
struct AlertWindowButtonConfig {
  std::optional<QString> title;
  CustomButtonStyleModifierRef style;
  std::optional<HoverCustomButton::ImagesSet> imagesSet;
};
