#pragma once

#include "uikit/ButtonParagraphStyle.h"
#include "uikit/ButtonShadow.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <optional>

// The attributes a button title generator puts on a whole title. Each is
// optional: an absent one is not set on the text at all.
struct ButtonTitleAttributes {
  std::optional<QFont> font;
  std::optional<QColor> foregroundColor;
  std::optional<float> baselineOffset;  // pixels, upwards
  std::optional<int> underlineStyle;  // 0 none, any other value one line
  std::optional<ButtonParagraphStyle> paragraphStyle;
  std::optional<float> kern;  // extra space after each character, pixels
  std::optional<ButtonShadow> shadow;

  bool isEmpty() const { return *this == ButtonTitleAttributes{}; }

  // The attributes as a character format, and back. A format holds only what
  // was present.
  QTextCharFormat charFormat() const;
  static ButtonTitleAttributes from(const QTextCharFormat& format);

  bool operator==(const ButtonTitleAttributes&) const = default;
};
