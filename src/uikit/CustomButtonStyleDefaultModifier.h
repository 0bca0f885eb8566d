#pragma once

#include "uikit/ButtonShadow.h"
#include "uikit/CustomButtonStyleModifier.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <utility>
#include <variant>

// A modifier that changes exactly one thing of a style, named by its case.
// No case clears the font, kern, shadows or alternate text colour, and none
// touches alignment, line breaking, background style, content sizing or the
// paragraph style: those are set on the style directly.
class CustomButtonStyleDefaultModifier : public CustomButtonStyleModifier {
 public:
  enum class Case {
    font,
    kern,
    baseLineOffset,
    textColor,
    alternateTextColor,
    alphaValueForDisabledState,
    textMargin,
    customHeadIndent,
    customTailIndent,
    tighteningFactorForTruncation,
    customImage,
    customAlternateImage,
    shadow,
    alternateShadow,
    underlineStyle,
  };

  static CustomButtonStyleDefaultModifier font(const QFont& font) { return {Case::font, font}; }
  static CustomButtonStyleDefaultModifier kern(float kern) { return {Case::kern, kern}; }
  static CustomButtonStyleDefaultModifier baseLineOffset(float offset) { return {Case::baseLineOffset, offset}; }
  static CustomButtonStyleDefaultModifier textColor(const QColor& color) { return {Case::textColor, color}; }
  static CustomButtonStyleDefaultModifier alternateTextColor(const QColor& color) {
    return {Case::alternateTextColor, color};
  }
  static CustomButtonStyleDefaultModifier alphaValueForDisabledState(double alpha) {
    return {Case::alphaValueForDisabledState, alpha};
  }
  // The head indent first, then the tail indent.
  static CustomButtonStyleDefaultModifier textMargin(double head, double tail) {
    return {Case::textMargin, std::pair(head, tail)};
  }
  static CustomButtonStyleDefaultModifier customHeadIndent(double indent) { return {Case::customHeadIndent, indent}; }
  static CustomButtonStyleDefaultModifier customTailIndent(double indent) { return {Case::customTailIndent, indent}; }
  static CustomButtonStyleDefaultModifier tighteningFactorForTruncation(float factor) {
    return {Case::tighteningFactorForTruncation, factor};
  }
  // A null icon clears the image.
  static CustomButtonStyleDefaultModifier customImage(const QIcon& image) { return {Case::customImage, image}; }
  static CustomButtonStyleDefaultModifier customAlternateImage(const QIcon& image) {
    return {Case::customAlternateImage, image};
  }
  static CustomButtonStyleDefaultModifier shadow(const ButtonShadow& shadow) { return {Case::shadow, shadow}; }
  static CustomButtonStyleDefaultModifier alternateShadow(const ButtonShadow& shadow) {
    return {Case::alternateShadow, shadow};
  }
  static CustomButtonStyleDefaultModifier underlineStyle(int style) { return {Case::underlineStyle, style}; }

  Case kind() const { return case_; }
  void apply(CustomButtonStyle& style) const override;

 private:
  using Payload = std::variant<QFont, float, double, QColor, std::pair<double, double>, QIcon, ButtonShadow, int>;

  CustomButtonStyleDefaultModifier(Case kind, Payload payload) : case_(kind), payload_(std::move(payload)) {}

  Case case_;
  Payload payload_;
};
