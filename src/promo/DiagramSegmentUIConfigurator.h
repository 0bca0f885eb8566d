#pragma once

#include "uikit/ButtonShadow.h"

#include <optional>

// The look of usage-bar segments: the shadow cast into a segment from its
// top edge. With `segmentTypeToApply` set it is meant for that category's
// segment alone, otherwise for every segment.
template <class Category>
struct DiagramSegmentUIConfigurator {
  std::optional<Category> segmentTypeToApply;
  std::optional<ButtonShadow> shadow;
};
