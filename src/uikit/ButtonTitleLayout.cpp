/*
 * Measures and draws a title through QTextLayout. Drawing takes the attributes of the first range,
 * turns the indents into a line rectangle, shortens the text to that width, lays it out, then
 * paints the shadow and the text over it. Measuring uses the same layOut step without wrapping or
 * a width limit. Lines are placed from y 0 downwards, and the final position comes in only as the
 * origin given to the layout's draw call.
 */
#include "uikit/ButtonTitleLayout.h"

#include "uikit/ButtonTitleAttributes.h"
#include "uikit/GaussianBlur.h"
#include "uikit/TextAlignment.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace ButtonTitleLayout {
namespace {

// The first range counts even when it does not start at the first character; a title without
// ranges gets no attributes.
ButtonTitleAttributes attributesOf(const AttributedString& title) {
  return title.formats.isEmpty() ? ButtonTitleAttributes{} : ButtonTitleAttributes::from(title.formats.first().format);
}

// Modes that do not truncate give ElideNone, which makes truncated() return the title untouched
// and leaves any cutting to the clip in draw().
Qt::TextElideMode elideModeOf(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::byTruncatingHead:
      return Qt::ElideLeft;
    case LineBreakMode::byTruncatingTail:
      return Qt::ElideRight;
    case LineBreakMode::byTruncatingMiddle:
      return Qt::ElideMiddle;
    default:
      return Qt::ElideNone;
  }
}

bool wraps(LineBreakMode mode) {
  return mode == LineBreakMode::byWordWrapping || mode == LineBreakMode::byCharWrapping;
}

// The title cut to `width` by its truncation mode, keeping the first range's
// format over the shortened text.
AttributedString truncated(const AttributedString& title, const QFont& font, LineBreakMode mode, qreal width) {
  const Qt::TextElideMode elide = elideModeOf(mode);
  if (elide == Qt::ElideNone) return title;
  const QString text = QFontMetricsF(font).elidedText(title.text, elide, width);
  // A title that fits keeps all its ranges. Only a shortened one is reduced to a single range,
  // because the old positions no longer match its text.
  if (text == title.text) return title;
  AttributedString result{text, {}};
  if (!title.formats.isEmpty()) {
    result.formats.append(QTextLayout::FormatRange{0, static_cast<int>(text.size()), title.formats.first().format});
  }
  return result;
}

// A line width no title reaches, for measuring on one line.
constexpr qreal kUnlimitedWidth = 1e6;

// Lays the title out in lines of `width` (one unlimited line when `width` is
// not positive) and answers the height used.
qreal layOut(QTextLayout& layout, const AttributedString& title, const QFont& font, qreal width, bool wrap,
             Qt::Alignment alignment) {
  QString text = title.text;
  // QTextLayout breaks a line at the Unicode line separator, not at a newline character, so
  // newlines are exchanged first. The length stays the same, which keeps the format ranges valid.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(text);
  layout.setFont(font);
  layout.setFormats(title.formats);
  QTextOption option(alignment);
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  qreal top = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width > 0 ? width : kUnlimitedWidth);
    line.setPosition(QPointF(0, top));
    top += line.height();
  }
  layout.endLayout();
  return top;
}

// The title drawn in the shadow's colour, blurred, into an image the size of
// `bounds`, to be laid under the title.
QImage shadowImage(const QTextLayout& layout, const QPointF& origin, const QRectF& bounds, const ButtonShadow& shadow,
                   qreal ratio) {
  // The image is sized in device pixels: bounds of 100 by 30 at a ratio of 2 give 200 by 60.
  // Setting the ratio on the image lets the drawing below go on in logical units.
  QImage image((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  layout.draw(&painter, origin - bounds.topLeft());
  // SourceIn keeps the fill only where the text left coverage, so the glyphs take the shadow's
  // colour whatever colours their ranges have.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(QRectF(QPointF(0, 0), bounds.size()), shadow.color);
  // Painting has to end before the image is handed on to be blurred.
  painter.end();
  return GaussianBlur::blurred(image, shadow.blurRadius);
}

}  // namespace

QSizeF size(const AttributedString& title, const QFont& baseFont) {
  // An empty title has no width but still the height of one line, so a button does not shrink when
  // its title is cleared.
  if (title.text.isEmpty()) return QSizeF(0, QFontMetricsF(attributesOf(title).font.value_or(baseFont)).height());
  QTextLayout layout;
  layOut(layout, title, baseFont, 0, false, Qt::AlignLeading);
  qreal width = 0;
  qreal height = 0;
  for (int index = 0; index < layout.lineCount(); ++index) {
    // The natural width is that of the text itself; the line's own width would be the unlimited
    // one.
    width = std::max(width, layout.lineAt(index).naturalTextWidth());
    height += layout.lineAt(index).height();
  }
  return QSizeF(width, height);
}

void draw(QPainter& painter, const AttributedString& title, const QFont& baseFont, const QRectF& rect) {
  if (title.text.isEmpty()) return;
  const ButtonTitleAttributes attributes = attributesOf(title);
  const ButtonParagraphStyle paragraph = attributes.paragraphStyle.value_or(ButtonParagraphStyle{});
  const qreal start = rect.left() + paragraph.headIndent;
  // With a rectangle from 10 to 110, a tail indent of -5 ends the line at 105, and one of 40 ends
  // it at 50.
  const qreal end = paragraph.tailIndent > 0 ? rect.left() + paragraph.tailIndent : rect.right() + paragraph.tailIndent;
  // Indents that cross each other give a width of 0 instead of a negative one.
  const QRectF lineRect(start, rect.top(), std::max<qreal>(0, end - start), rect.height());
  const QFont font = attributes.font.value_or(baseFont);
  const AttributedString shown = truncated(title, font, paragraph.lineBreakMode, lineRect.width());

  QTextLayout layout;
  const qreal height = layOut(layout, shown, baseFont, lineRect.width(), wraps(paragraph.lineBreakMode),
                              qtAlignment(paragraph.alignment));
  // The design's baseline offset lifts the text; Qt's y axis points down.
  const qreal lift = attributes.baselineOffset.value_or(0);
  // Half the spare height goes above the text: 16 pixels of text in a height of 30 start 7 below
  // the top, or 5 with a baseline offset of 2.
  const QPointF origin(lineRect.left(), lineRect.top() + (lineRect.height() - height) / 2 - lift);

  // Saving and restoring keeps the clip and pen set here from reaching the caller's later drawing.
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  // The pen colours text whose format has no foreground of its own.
  painter.setPen(Qt::black);
  if (attributes.shadow && attributes.shadow->color.alpha() > 0) {
    const ButtonShadow& shadow = *attributes.shadow;
    // Room for the blur to fade out beyond the rectangle: a radius of 2.5 gives 8 pixels on each
    // side. Without it the blur would be cut at the image's edge.
    const qreal margin = std::ceil(shadow.blurRadius * 3);
    const QRectF bounds = rect.adjusted(-margin, -margin, margin, margin);
    const QImage image = shadowImage(layout, origin, bounds, shadow, painter.device()->devicePixelRatioF());
    painter.drawImage(bounds.topLeft() + QPointF(shadow.offset.x(), -shadow.offset.y()), image);
  }
  layout.draw(&painter, origin);
  painter.restore();
}

}  // namespace ButtonTitleLayout
