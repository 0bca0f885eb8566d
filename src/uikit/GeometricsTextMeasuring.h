#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <limits>
#include <optional>

#include "uikit/AttributedString.h"

// Text measuring, beside the byte-count texts of foundation/Geometrics.h.
//
// Styled text is an AttributedString (text outside its ranges in the
// application's default font); a plain string is measured with a
// QTextCharFormat (its text attributes) or with a font.
namespace Geometrics {

// The value to pass for an unlimited side of the measuring box.
inline constexpr float kUnlimitedLength = std::numeric_limits<float>::max();

// The size the styled text uses when laid out in a box of width × height,
// wrapping at word boundaries (inside a word when it does not fit alone) and
// without hyphenation. Lines that do not fit in the height are left out,
// except the first. An empty text gives the zero size.
QSizeF sizeForWidth(const AttributedString& text, float width, float height);
// The height the text needs at `width` with unlimited height.
float heightForWidth(const AttributedString& text, float width);
// The width the text needs at `height` with unlimited width.
float widthForHeight(const AttributedString& text, float height);

// The same for a plain string with text attributes.
QSizeF sizeForWidth(const QString& text, float width, float height, const QTextCharFormat& attributes);
float heightForWidth(const QString& text, float width, const QTextCharFormat& attributes);
float widthForHeight(const QString& text, float height, const QTextCharFormat& attributes);

// The same for a plain string in one font; no font gives the zero size.
QSizeF sizeForWidth(const QString& text, float width, float height, const std::optional<QFont>& font);
float heightForWidth(const QString& text, float width, const std::optional<QFont>& font);
float widthForHeight(const QString& text, float height, const std::optional<QFont>& font);

}  // namespace Geometrics
