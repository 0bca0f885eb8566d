/*
 * Measures text by laying it out line by line in a QTextLayout and uniting the rectangles of the
 * lines that fit. The overloads all lead to one layout function: a font is wrapped into a
 * character format, and a plain string with a format becomes an AttributedString with a single
 * range. The height and width variants leave the other side unlimited and take one side of the
 * resulting size.
 */
#include "uikit/GeometricsTextMeasuring.h"

#include <QRectF>
#include <QTextLayout>
#include <algorithm>

namespace Geometrics {
namespace {

// Beyond this, the layout's fixed-point coordinates overflow; such a side
// counts as unlimited.
constexpr double kLargestLayoutLength = 1.0e7;

QSizeF usedSizeOfLayout(const AttributedString& text, float width, float height) {
  QString layoutText = text.text;
  // QTextLayout breaks lines at the line separator character, not at a newline.
  layoutText.replace(QLatin1Char('\n'), QChar::LineSeparator);  // one for one: ranges stay valid
  QTextLayout layout(layoutText, QFont());
  layout.setFormats(text.formats);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);

  // An unlimited width, the largest float, becomes 1.0e7 here, and a negative one becomes 0. The
  // height needs no such limit because it is only compared and never handed to the layout.
  const qreal lineWidth = std::clamp<qreal>(width, 0.0, kLargestLayoutLength);
  QRectF used;
  qreal top = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(0, top));
    top += line.height();
    const QRectF lineRect = line.naturalTextRect();
    const bool first = line.lineNumber() == 0;
    if (!first && lineRect.bottom() > height) break;
    // The natural rectangle covers the text itself and not the whole line width, so the result can
    // be narrower than the box.
    used = first ? lineRect : used.united(lineRect);
  }
  layout.endLayout();
  return used.size();
}

}  // namespace

QSizeF sizeForWidth(const AttributedString& text, float width, float height) {
  if (text.text.isEmpty()) return QSizeF(0, 0);
  return usedSizeOfLayout(text, width, height);
}

float heightForWidth(const AttributedString& text, float width) {
  return static_cast<float>(sizeForWidth(text, width, kUnlimitedLength).height());
}

float widthForHeight(const AttributedString& text, float height) {
  return static_cast<float>(sizeForWidth(text, kUnlimitedLength, height).width());
}

QSizeF sizeForWidth(const QString& text, float width, float height, const QTextCharFormat& attributes) {
  // The one range spans the whole string, counted in UTF-16 units as QString does, so no character
  // falls back to the default font settings.
  return sizeForWidth(AttributedString{text, {QTextLayout::FormatRange{0, int(text.size()), attributes}}}, width,
                      height);
}

float heightForWidth(const QString& text, float width, const QTextCharFormat& attributes) {
  return static_cast<float>(sizeForWidth(text, width, kUnlimitedLength, attributes).height());
}

float widthForHeight(const QString& text, float height, const QTextCharFormat& attributes) {
  return static_cast<float>(sizeForWidth(text, kUnlimitedLength, height, attributes).width());
}

QSizeF sizeForWidth(const QString& text, float width, float height, const std::optional<QFont>& font) {
  if (!font) return QSizeF(0, 0);
  QTextCharFormat attributes;
  attributes.setFont(*font);
  return sizeForWidth(text, width, height, attributes);
}

float heightForWidth(const QString& text, float width, const std::optional<QFont>& font) {
  return static_cast<float>(sizeForWidth(text, width, kUnlimitedLength, font).height());
}

float widthForHeight(const QString& text, float height, const std::optional<QFont>& font) {
  return static_cast<float>(sizeForWidth(text, kUnlimitedLength, height, font).width());
}

}  // namespace Geometrics
