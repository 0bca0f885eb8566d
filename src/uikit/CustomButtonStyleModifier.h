#pragma once

#include <memory>

class CustomButtonStyle;

// A change of a button style. A modifier changes only the properties it
// names; nothing resets a style before a modifier is applied.
class CustomButtonStyleModifier {
 public:
  virtual ~CustomButtonStyleModifier() = default;
  virtual void apply(CustomButtonStyle& style) const = 0;
};

// Modifiers are held by shared reference: in lists, per button state, in
// the configuration records of windows.
using CustomButtonStyleModifierRef = std::shared_ptr<const CustomButtonStyleModifier>;
