#pragma once

#include "uikit/AttributedString.h"

#include <QColor>
#include <QString>
#include <optional>

// The illustration's texts: the system font at a small pixel size, regular
// weight, in one colour, with an optional kern.
class GATextStyle {
 public:
  GATextStyle() = delete;

  static AttributedString attributed(const QString& text, int pixelSize, const QColor& color,
                                     std::optional<float> kern = std::nullopt);
};
