/*
 * Gives each title attribute a getter and a setter on top of two virtual methods, attributes() and
 * setAttributes(), so that a subclass decides how the set is kept. Getters read straight from the
 * set that attributes() returns; each setter goes through change(), which hands setAttributes() a
 * complete new set. Passing an empty optional clears that attribute.
 */
#pragma once

#include "uikit/AttributedStringGenerator.h"
#include "uikit/ButtonTitleAttributes.h"

// A generator of button titles: a text generator with seven settable,
// optional attributes that a button style writes into it.
class CustomButtonAttributedStringGenerator : public AttributedStringGenerator {
 public:
  virtual const ButtonTitleAttributes& attributes() const = 0;
  virtual void setAttributes(ButtonTitleAttributes attributes) = 0;

  const std::optional<QFont>& font() const { return attributes().font; }
  void setFont(std::optional<QFont> font) {
    change([&](auto& a) { a.font = std::move(font); });
  }
  const std::optional<QColor>& foregroundColor() const { return attributes().foregroundColor; }
  void setForegroundColor(std::optional<QColor> color) {
    change([&](auto& a) { a.foregroundColor = color; });
  }
  const std::optional<float>& baselineOffset() const { return attributes().baselineOffset; }
  void setBaselineOffset(std::optional<float> offset) {
    change([&](auto& a) { a.baselineOffset = offset; });
  }
  const std::optional<int>& underlineStyle() const { return attributes().underlineStyle; }
  void setUnderlineStyle(std::optional<int> style) {
    change([&](auto& a) { a.underlineStyle = style; });
  }
  const std::optional<ButtonParagraphStyle>& paragraphStyle() const { return attributes().paragraphStyle; }
  void setParagraphStyle(std::optional<ButtonParagraphStyle> style) {
    change([&](auto& a) { a.paragraphStyle = style; });
  }
  const std::optional<float>& kern() const { return attributes().kern; }
  void setKern(std::optional<float> kern) {
    change([&](auto& a) { a.kern = kern; });
  }
  const std::optional<ButtonShadow>& shadow() const { return attributes().shadow; }
  void setShadow(std::optional<ButtonShadow> shadow) {
    change([&](auto& a) { a.shadow = shadow; });
  }

 private:
  // Copies the current set, lets the caller alter one field and writes the whole set back, so the
  // other fields keep their values. Each setter therefore costs one setAttributes() call; to
  // change several attributes at once, edit one copy and set it once, as
  // CustomButtonStyle::apply() does.
  template <typename Change>
  void change(Change&& apply) {
    ButtonTitleAttributes changed = attributes();
    apply(changed);
    setAttributes(std::move(changed));
  }
};
