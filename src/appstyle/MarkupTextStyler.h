#pragma once

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupStyle.h"
#include "uikit/AttributedStringGenerator.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

// Turns light markup ("Click <b>Start Scanning</b>") into styled text: one
// style for the whole text and one per tag name on top of it. A window
// configures a styler once and converts its texts through it.
//
// A plain value that goes into markup (a file name, a path, a size text)
// must pass through prepareString() first, or an "&" or "<" in it would be
// read as markup.
class MarkupTextStyler : public AttributedStringGenerator {
 public:
  using StyleTransform = std::function<void(TextAttributes&)>;

  MarkupTextStyler() = default;
  MarkupTextStyler(const MarkupTextStyler&) = delete;
  MarkupTextStyler& operator=(const MarkupTextStyler&) = delete;

  // Whether setFont() cancels the tracking the system font brings along at
  // its size. Process-wide, off until the application turns it on.
  static bool useSystemFontInterpolation();
  static void setUseSystemFontInterpolation(bool on);
  // The tag the ready stylers and apply() style by default; "" is the
  // whole text.
  static QString DefaultTag();
  static void setDefaultTag(const QString& tag);
  // Tracking of the system font by pixel size.
  static const QHash<double, float>& trackingTable();

  // The text with "&" written "&amp;" and "<" written "&lt;", so that it
  // shows literally once converted.
  static QString prepareString(const QString& text);
  static QString escapedForMarkup(const QString& text);

  const MarkupStyle& defaultStyle() const { return defaultStyle_; }
  void setDefaultStyle(const MarkupStyle& style) { defaultStyle_ = style; }
  const QHash<QString, MarkupStyle>& styles() const { return styles_; }
  void setStyles(const QHash<QString, MarkupStyle>& styles) { styles_ = styles; }
  const QHash<QString, float>& kernValues() const { return kernValues_; }
  void setKernValues(const QHash<QString, float>& values) { kernValues_ = values; }
  const QHash<QString, float>& interpolations() const { return interpolations_; }
  void setInterpolations(const QHash<QString, float>& values) { interpolations_ = values; }

  // A new styler with the same styles; its kern values and tracking
  // corrections start empty.
  std::shared_ptr<MarkupTextStyler> copy() const;

  // Changes the style of a tag; the empty tag also changes the whole text's
  // style.
  void updateStyle(const QString& tag, const StyleTransform& transform);
  void setFont(const QFont& font, const QString& tag);
  void setBaselineOffset(float offset, const QString& tag);
  void setStrikethrough(const QString& tag);
  void setForegroundColor(const QColor& color, const QString& tag);
  void setBackgroundColor(const QColor& color, const QString& tag);
  void setDefaultParagraphStyle(TextAlignment alignment, const QString& tag);
  void setParagraphStyle(const ParagraphStyle& style, const QString& tag);
  void setLink(const QUrl& url, const QString& tag);
  // The cursor a view shows while the pointer is over the tag's text.
  void setCursor(Qt::CursorShape cursor, const QString& tag);
  void setShadow(const TextShadow& shadow, const QString& tag);
  void setUnderlineStyle(int style, const QString& tag);
  void setKern(float kern, const QString& tag);
  // Sets the tag's kern to its kern value plus its tracking correction.
  void applyKern(const QString& tag);

  AttributedString convertString(const QString& markup) const;

  // Font and kern of a design text style on a tag, and its colour when one
  // is given.
  void apply(FigmaTextStyle figmaStyle, std::optional<FigmaColor> figmaColor = std::nullopt,
             const QString& tag = DefaultTag());
  void applyStyleAndColor(FigmaTextStyle figmaStyle, FigmaColor figmaColor, const QString& tag = DefaultTag());
  // apply() for callers that hold the tokens' numbers.
  void objcApply(int figmaStyle, int figmaColor, const QString& tag);

  AttributedString convert(const QString& text) const override;
  QString escape(const QString& text) const override;

 private:
  TextAttributes attributesInside(const QStringList& openTags) const;

  MarkupStyle defaultStyle_;
  QHash<QString, MarkupStyle> styles_;
  QHash<QString, float> kernValues_;
  QHash<QString, float> interpolations_;
};
