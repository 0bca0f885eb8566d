#pragma once

#include "uikit/CustomButtonStyleModifier.h"

#include <vector>

// A list of modifiers applied in order: a later one overrides what an
// earlier one set. An empty compound changes nothing.
class CompoundCustomButtonStyleModifier : public CustomButtonStyleModifier {
 public:
  explicit CompoundCustomButtonStyleModifier(std::vector<CustomButtonStyleModifierRef> modifiers = {})
      : modifiers_(std::move(modifiers)) {}

  const std::vector<CustomButtonStyleModifierRef>& modifiers() const { return modifiers_; }
  void setModifiers(std::vector<CustomButtonStyleModifierRef> modifiers) { modifiers_ = std::move(modifiers); }

  void apply(CustomButtonStyle& style) const override {
    for (const auto& modifier : modifiers_) {
      if (modifier) modifier->apply(style);
    }
  }

 private:
  std::vector<CustomButtonStyleModifierRef> modifiers_;
};
