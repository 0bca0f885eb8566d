#pragma once

#include "uikit/AttributedString.h"

#include <QIcon>

// The checkbox of the config-driven alert window: its styled title and its
// images unticked and ticked (a null icon is none).
struct AlertWindowCheckboxConfig {
  AttributedString titleWithAttr;
  QIcon image;
  QIcon alternateImage;
};
