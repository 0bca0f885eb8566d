#pragma once

#include "uikit/AlertWindowStyleConfig.h"
#include "uikit/AttributedString.h"

#include <QIcon>

// Everything the config-driven alert window shows: the icon (null shows the
// application icon), the title and text exactly as given, and the look.
struct AlertWindowConfig {
  QIcon icon;
  AttributedString title;
  AttributedString text;
  AlertWindowStyleConfig styleConfig;
};
