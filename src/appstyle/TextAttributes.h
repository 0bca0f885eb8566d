#pragma once

#include "appstyle/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QTextCharFormat>
#include <QUrl>
#include <optional>

// A shadow drawn under text.
struct TextShadow {
  QPointF offset;
  qreal blurRadius = 0;
  QColor color;

  bool operator==(const TextShadow&) const = default;
};

// The attributes of a stretch of text. Every attribute is optional: a missing
// one leaves what lies underneath (the whole text's style, or Qt's default).
struct TextAttributes {
  std::optional<QFont> font;
  std::optional<float> kern;  // extra spacing between characters, in pixels
  std::optional<QColor> foregroundColor;
  std::optional<QColor> backgroundColor;
  std::optional<ParagraphStyle> paragraphStyle;
  std::optional<QUrl> link;
  std::optional<Qt::CursorShape> cursor;
  std::optional<TextShadow> shadow;
  std::optional<int> underlineStyle;  // 0 none, any other value a single line
  std::optional<float> baselineOffset;  // pixels, upwards
  std::optional<int> strikethroughStyle;  // 0 none, any other value a single line

  // These attributes with every attribute that `inner` has put over them.
  TextAttributes overriddenBy(const TextAttributes& inner) const;
  bool isEmpty() const;
  // The attributes as a Qt character format; the kern becomes absolute
  // letter spacing, the link an anchor, the cursor, shadow and paragraph
  // style the properties of TextFormatProperty.h.
  QTextCharFormat charFormat() const;
  // The cursor shape a view shows over text of this format, if any.
  static std::optional<Qt::CursorShape> cursorIn(const QTextCharFormat& format);

  bool operator==(const TextAttributes&) const = default;
};
