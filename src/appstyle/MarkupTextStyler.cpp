/*
 * Turns light markup into plain text with character formats. The setters collect attributes for
 * each tag name, and convertString() parses the text and lays the styles of the open tags over the
 * default style. Styles are read at conversion, so they have to be set before it. Kern is held in
 * two parts, the value asked for and a correction for system fonts, which applyKern() adds
 * together. Plain text that goes into markup has to be escaped first, or its "<" and "&" may be
 * read as markup.
 */
#include "appstyle/MarkupTextStyler.h"

#include "appstyle/MarkupParser.h"
#include "uikit/FontLookup.h"

#include <QDebug>
#include <atomic>

namespace {

// One switch for the whole process, atomic so that threads can read and set it without a data
// race. setFont() reads it at the moment of the call, so turning it on later does not touch fonts
// already set.
std::atomic<bool> systemFontInterpolation{false};

// A function-local static is built on first use, so the tag can be asked for while other static
// objects are still being set up.
QString& defaultTagStorage() {
  static QString tag;
  return tag;
}

// A stretch of the result text with one set of attributes, counted in QString's UTF-16 units.
struct StyledRun {
  qsizetype start;
  qsizetype length;
  TextAttributes attributes;
};

}  // namespace

bool MarkupTextStyler::useSystemFontInterpolation() {
  return systemFontInterpolation.load();
}

void MarkupTextStyler::setUseSystemFontInterpolation(bool on) {
  systemFontInterpolation.store(on);
}

QString MarkupTextStyler::DefaultTag() {
  return defaultTagStorage();
}

void MarkupTextStyler::setDefaultTag(const QString& tag) {
  defaultTagStorage() = tag;
}

// Keyed by the font's pixel size and matched exactly: sizes without a row, such as 55 or 80, get
// no correction, and nothing is estimated between rows. setFont() uses the values with their sign
// reversed.
const QHash<double, float>& MarkupTextStyler::trackingTable() {
  static const QHash<double, float> table = {
      {6, 0.24f},
      {7, 0.23f},
      {8, 0.21f},
      {9, 0.17f},
      {10, 0.12f},
      {11, 0.06f},
      {12, 0.0f},
      {13, -0.08f},
      {14, -0.15f},
      {15, -0.23f},
      {16, -0.31f},
      {17, -0.43f},
      {18, -0.44f},
      {19, -0.45f},
      {20, -0.45f},
      {21, -0.36f},
      {22, -0.26f},
      {23, -0.1f},
      {24, 0.07f},
      {25, 0.15f},
      {26, 0.22f},
      {27, 0.29f},
      {28, 0.38f},
      {29, 0.4f},
      {30, 0.4f},
      {31, 0.39f},
      {32, 0.41f},
      {33, 0.4f},
      {34, 0.4f},
      {35, 0.38f},
      {36, 0.37f},
      {37, 0.36f},
      {38, 0.37f},
      {39, 0.38f},
      {40, 0.37f},
      {41, 0.36f},
      {42, 0.37f},
      {43, 0.38f},
      {44, 0.37f},
      {45, 0.35f},
      {46, 0.36f},
      {47, 0.37f},
      {48, 0.35f},
      {49, 0.33f},
      {50, 0.34f},
      {51, 0.35f},
      {52, 0.31f},
      {53, 0.33f},
      {54, 0.32f},
      {56, 0.3f},
      {58, 0.28f},
      {60, 0.26f},
      {62, 0.24f},
      {64, 0.22f},
      {66, 0.19f},
      {68, 0.17f},
      {70, 0.14f},
      {72, 0.14f},
      {76, 0.07f},
  };
  return table;
}

// The "&" must be replaced first. The other way round, the "&" of a fresh "&lt;" would be escaped
// again and the reader would see "&lt;" instead of "<". A ">" needs no escape, as the parser takes
// it for text outside a tag.
QString MarkupTextStyler::prepareString(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  return escaped;
}

QString MarkupTextStyler::escapedForMarkup(const QString& text) {
  return prepareString(text);
}

std::shared_ptr<MarkupTextStyler> MarkupTextStyler::copy() const {
  auto styler = std::make_shared<MarkupTextStyler>();
  styler->defaultStyle_ = defaultStyle_;
  styler->styles_ = styles_;
  return styler;
}

// The setters change a style through here. An empty tag reaches the default style, which lies
// under the whole text. An unknown tag gets a style without attributes first, so the setters can
// come in any order.
void MarkupTextStyler::updateStyle(const QString& tag, const StyleTransform& transform) {
  if (tag.isEmpty()) {
    transform(defaultStyle_.attributes);
  }
  auto entry = styles_.find(tag);
  if (entry == styles_.end()) {
    entry = styles_.insert(tag, MarkupStyle{tag, {}});
  }
  transform(entry->attributes);
}

void MarkupTextStyler::setFont(const QFont& font, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.font = font; });
  if (!useSystemFontInterpolation() || !FontLookup::isSystemFont(font)) {
    return;
  }
  // A font given in points reports a pixel size of -1, which has no row, so it gets no correction.
  const auto tracking = trackingTable().constFind(static_cast<double>(font.pixelSize()));
  if (tracking == trackingTable().constEnd()) {
    return;
  }
  // Stored apart from the kern asked for, so that a later setKern() does not lose it. At 13 pixels
  // the table has -0.08, so the correction is 0.08, and with a kern of 0.5 the style gets 0.58.
  interpolations_.insert(tag, -*tracking);
  applyKern(tag);
}

void MarkupTextStyler::setBaselineOffset(float offset, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.baselineOffset = offset; });
}

void MarkupTextStyler::setStrikethrough(const QString& tag) {
  updateStyle(tag, [](TextAttributes& attributes) { attributes.strikethroughStyle = 1; });
}

void MarkupTextStyler::setForegroundColor(const QColor& color, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.foregroundColor = color; });
}

void MarkupTextStyler::setBackgroundColor(const QColor& color, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.backgroundColor = color; });
}

// Starts from the default paragraph style, so anything else set earlier through
// setParagraphStyle() for this tag is replaced, not kept.
void MarkupTextStyler::setDefaultParagraphStyle(TextAlignment alignment, const QString& tag) {
  ParagraphStyle style = ParagraphStyle::defaultParagraphStyle();
  style.alignment = alignment;
  setParagraphStyle(style, tag);
}

void MarkupTextStyler::setParagraphStyle(const ParagraphStyle& style, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.paragraphStyle = style; });
}

void MarkupTextStyler::setLink(const QUrl& url, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.link = url; });
}

void MarkupTextStyler::setCursor(Qt::CursorShape cursor, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.cursor = cursor; });
}

void MarkupTextStyler::setShadow(const TextShadow& shadow, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.shadow = shadow; });
}

void MarkupTextStyler::setUnderlineStyle(int style, const QString& tag) {
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.underlineStyle = style; });
}

void MarkupTextStyler::setKern(float kern, const QString& tag) {
  kernValues_.insert(tag, kern);
  applyKern(tag);
}

// Works out the sum anew from both stored parts, with 0 for a missing one. Repeated calls
// therefore do not add up, and font and kern may be set in either order.
void MarkupTextStyler::applyKern(const QString& tag) {
  const float kern = kernValues_.value(tag, 0.0f) + interpolations_.value(tag, 0.0f);
  updateStyle(tag, [&](TextAttributes& attributes) { attributes.kern = kern; });
}

// Works in two steps: it first joins the segments' text and notes the styled runs, then turns each
// run into a format range. Empty markup gives empty text without formats.
AttributedString MarkupTextStyler::convertString(const QString& markup) const {
  AttributedString result;
  QList<StyledRun> runs;
  for (const MarkupSegment& segment : MarkupParser::parse(markup)) {
    // Taken before the text is appended, so it is the segment's first position in the result.
    const qsizetype start = result.text.size();
    result.text += segment.text;
    TextAttributes attributes = attributesInside(segment.openTags);
    // Text without attributes gets no run and so no format range.
    if (attributes.isEmpty()) {
      continue;
    }
    // Neighbours with equal attributes share one range: two adjacent tagged words "one" and "two"
    // in the same style give a single run from 0 with length 6. The position test is needed
    // because unstyled text adds no run, so the last run may end before this segment.
    if (!runs.isEmpty() && runs.last().attributes == attributes && runs.last().start + runs.last().length == start) {
      runs.last().length += segment.text.size();
    } else {
      runs.append({start, segment.text.size(), std::move(attributes)});
    }
  }
  for (const StyledRun& run : runs) {
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(run.start);
    range.length = static_cast<int>(run.length);
    range.format = run.attributes.charFormat();
    result.formats.append(range);
  }
  return result;
}

// The tags come outermost first, so the innermost style is applied last. A tag without a style
// changes nothing here, though the parser has already taken it out of the text.
TextAttributes MarkupTextStyler::attributesInside(const QStringList& openTags) const {
  TextAttributes attributes = defaultStyle_.attributes;
  for (const QString& tag : openTags) {
    const auto style = styles_.constFind(tag);
    if (style != styles_.constEnd()) {
      attributes = attributes.overriddenBy(style->attributes);
    }
  }
  return attributes;
}

void MarkupTextStyler::apply(FigmaTextStyle figmaStyle, std::optional<FigmaColor> figmaColor, const QString& tag) {
  const TextStyleData& data = textStyleData(figmaStyle);
  setFont(data.font(), tag);
  if (data.kern()) {
    setKern(*data.kern(), tag);
  }
  // Without a colour the tag keeps the one it had.
  if (figmaColor) {
    setForegroundColor(nsColor(*figmaColor), tag);
  }
}

void MarkupTextStyler::applyStyleAndColor(FigmaTextStyle figmaStyle, FigmaColor figmaColor, const QString& tag) {
  apply(figmaStyle, figmaColor, tag);
}

// Takes plain numbers and checks both before setting anything, so a known style with an unknown
// colour is not applied by half.
void MarkupTextStyler::objcApply(int figmaStyle, int figmaColor, const QString& tag) {
  const auto style = figmaTextStyleFromRawValue(figmaStyle);
  const auto color = figmaColorFromRawValue(figmaColor);
  if (!style || !color) {
    qWarning() << "MarkupTextStyler: unknown text style" << figmaStyle << "or colour" << figmaColor
               << "- tag" << tag << "left unchanged";
    return;
  }
  applyStyleAndColor(*style, *color, tag);
}

AttributedString MarkupTextStyler::convert(const QString& text) const {
  return convertString(text);
}

QString MarkupTextStyler::escape(const QString& text) const {
  return prepareString(text);
}
