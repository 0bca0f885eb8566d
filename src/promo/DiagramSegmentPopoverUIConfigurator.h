#pragma once

#include "uikit/AttributedStringGenerator.h"

#include <QColor>
#include <memory>
#include <optional>

// The look of a usage-bar segment's popover: the corner radius of its
// content, the style its text is set in and the fill behind it.
struct DiagramSegmentPopoverUIConfigurator {
  double cornerRadius = 0;
  std::shared_ptr<const AttributedStringGenerator> labelStyle;
  std::optional<QColor> backgroundColor;
};
