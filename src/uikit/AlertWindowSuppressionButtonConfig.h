#pragma once

#include "uikit/AttributedString.h"

#include <QIcon>

// The look of an alert's do-not-show-again checkbox: its styled title and
// its images unticked and ticked (a null icon is none).
struct AlertWindowSuppressionButtonConfig {
  AttributedString titleWithAttr;
  QIcon image;
  QIcon alternateImage;
};
