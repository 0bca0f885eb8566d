#pragma once

#include "uikit/ButtonParagraphStyle.h"
#include "uikit/ButtonShadow.h"
#include "uikit/CustomButtonStyleModifier.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <optional>
#include <vector>

class CustomButtonAttributedStringGenerator;
class CustomButtonStyleDefaultModifier;

// The look of a custom button's titles and images: one mutable record per
// button, shared by reference with everybody who holds it and changed in
// place by modifiers. It is the sum of everything applied to it.
class CustomButtonStyle {
 public:
  // How the button's cell draws on its background, numbered as the design
  // numbers it.
  enum class BackgroundStyle {
    normal = 0,
    emphasized = 1,
    raised = 2,
    lowered = 3
  };

  CustomButtonStyle() = default;

  const std::optional<QFont>& font() const { return font_; }
  void setFont(std::optional<QFont> font) { font_ = std::move(font); }
  const QColor& textColor() const { return textColor_; }
  void setTextColor(const QColor& color) { textColor_ = color; }
  const std::optional<QColor>& alternateTextColor() const { return alternateTextColor_; }
  void setAlternateTextColor(std::optional<QColor> color) { alternateTextColor_ = color; }
  float fontBaselineOffset() const { return fontBaselineOffset_; }
  void setFontBaselineOffset(float offset) { fontBaselineOffset_ = offset; }
  double horizontalContentSizeIncrease() const { return horizontalContentSizeIncrease_; }
  void setHorizontalContentSizeIncrease(double increase) { horizontalContentSizeIncrease_ = increase; }
  const std::optional<double>& minContentWidth() const { return minContentWidth_; }
  void setMinContentWidth(std::optional<double> width) { minContentWidth_ = width; }
  double headIndent() const { return headIndent_; }
  void setHeadIndent(double indent) { headIndent_ = indent; }
  // Counted inward from the trailing edge: a positive value narrows the text.
  double tailIndent() const { return tailIndent_; }
  void setTailIndent(double indent) { tailIndent_ = indent; }
  ButtonParagraphStyle::Alignment alignment() const { return alignment_; }
  void setAlignment(ButtonParagraphStyle::Alignment alignment) { alignment_ = alignment; }
  ButtonParagraphStyle::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(ButtonParagraphStyle::LineBreakMode mode) { lineBreakMode_ = mode; }
  bool allowsDefaultTighteningForTruncation() const { return allowsDefaultTighteningForTruncation_; }
  void setAllowsDefaultTighteningForTruncation(bool allows) { allowsDefaultTighteningForTruncation_ = allows; }
  float tighteningFactorForTruncation() const { return tighteningFactorForTruncation_; }
  void setTighteningFactorForTruncation(float factor) { tighteningFactorForTruncation_ = factor; }
  double alphaValueForDisabledState() const { return alphaValueForDisabledState_; }
  void setAlphaValueForDisabledState(double alpha) { alphaValueForDisabledState_ = alpha; }
  // A null icon is no image.
  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image) { image_ = image; }
  const QIcon& alternateImage() const { return alternateImage_; }
  void setAlternateImage(const QIcon& image) { alternateImage_ = image; }
  BackgroundStyle backgroundStyle() const { return backgroundStyle_; }
  void setBackgroundStyle(BackgroundStyle style) { backgroundStyle_ = style; }
  int underlineStyle() const { return underlineStyle_; }
  void setUnderlineStyle(int style) { underlineStyle_ = style; }
  const std::optional<float>& kern() const { return kern_; }
  void setKern(std::optional<float> kern) { kern_ = kern; }
  const std::optional<ButtonShadow>& shadow() const { return shadow_; }
  void setShadow(std::optional<ButtonShadow> shadow) { shadow_ = std::move(shadow); }
  const std::optional<ButtonShadow>& alternateShadow() const { return alternateShadow_; }
  void setAlternateShadow(std::optional<ButtonShadow> shadow) { alternateShadow_ = std::move(shadow); }
  // Rebuilt from the alignment, indents, line breaking and tightening each
  // time the style is applied.
  const ButtonParagraphStyle& paragraphStyle() const { return paragraphStyle_; }

  // Writes the style into a button's normal and alternate title generators.
  void apply(CustomButtonAttributedStringGenerator& normal, CustomButtonAttributedStringGenerator& alternate);

  // One modifier made of the given changes, applied in order.
  static CustomButtonStyleModifierRef compoundModifier(const std::vector<CustomButtonStyleDefaultModifier>& modifiers);

 private:
  std::optional<QFont> font_;
  QColor textColor_ = Qt::black;
  std::optional<QColor> alternateTextColor_;
  float fontBaselineOffset_ = 0;
  double horizontalContentSizeIncrease_ = 0;
  std::optional<double> minContentWidth_;
  double headIndent_ = 0;
  double tailIndent_ = 0;
  ButtonParagraphStyle::Alignment alignment_ = ButtonParagraphStyle::Alignment::natural;
  ButtonParagraphStyle::LineBreakMode lineBreakMode_ = ButtonParagraphStyle::LineBreakMode::byClipping;
  bool allowsDefaultTighteningForTruncation_ = false;
  float tighteningFactorForTruncation_ = 1.0f;
  double alphaValueForDisabledState_ = 0.5;
  QIcon image_;
  QIcon alternateImage_;
  BackgroundStyle backgroundStyle_ = BackgroundStyle::normal;
  int underlineStyle_ = 0;
  std::optional<float> kern_;
  std::optional<ButtonShadow> shadow_;
  std::optional<ButtonShadow> alternateShadow_;
  ButtonParagraphStyle paragraphStyle_;
};
