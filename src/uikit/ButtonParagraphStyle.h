#pragma once

#include "uikit/TextAlignment.h"

// The paragraph layout of a button title.
struct ButtonParagraphStyle {
  using Alignment = TextAlignment;
  using LineBreakMode = ::LineBreakMode;

  Alignment alignment = Alignment::natural;
  double headIndent = 0;
  double firstLineHeadIndent = 0;
  // 0 or less: the distance of the line's end from the trailing edge, counted
  // as a negative number; above 0: the line's width from the leading edge.
  double tailIndent = 0;
  LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
  float tighteningFactorForTruncation = 0.05f;
  bool allowsDefaultTighteningForTruncation = false;

  // The plain paragraph every button style is rebuilt from.
  static ButtonParagraphStyle defaultParagraphStyle() { return ButtonParagraphStyle{}; }

  bool operator==(const ButtonParagraphStyle&) const = default;
};
