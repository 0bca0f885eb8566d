#pragma once

#include <Qt>

// Horizontal alignment of a paragraph, numbered as the design numbers it;
// natural is the leading side.
enum class TextAlignment {
  left = 0,
  center = 1,
  right = 2,
  justified = 3,
  natural = 4,
};

// The alignment Qt lays a paragraph out with: left and right stay on their
// side whatever the writing direction, natural follows it.
Qt::Alignment qtAlignment(TextAlignment alignment);

// How a paragraph that does not fit its width is wrapped or cut.
enum class LineBreakMode {
  byWordWrapping = 0,
  byCharWrapping = 1,
  byClipping = 2,
  byTruncatingHead = 3,
  byTruncatingTail = 4,
  byTruncatingMiddle = 5,
};
