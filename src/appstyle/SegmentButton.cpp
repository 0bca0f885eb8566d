/*
 * Gives a segment its selected or unselected look, both built by look() from a colour and a text
 * style and differing in nothing else. Each call builds a new compound modifier, and setIsSelected
 * applies the one that fits the new state.
 */
#include "appstyle/SegmentButton.h"

#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

// The same colour goes in as text and alternate text colour, so the title keeps it in both. The
// indents of 10 at head and tail are the same for the two looks, so selecting a segment does not
// change them.
CustomButtonStyleModifierRef SegmentButton::look(FigmaColor color, FigmaTextStyle style) {
  using Modifier = CustomButtonStyleDefaultModifier;
  const auto modifier = [](const Modifier& value) -> CustomButtonStyleModifierRef {
    return std::make_shared<Modifier>(value);
  };
  return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
      modifier(Modifier::textColor(nsColor(color))), modifier(Modifier::alternateTextColor(nsColor(color))),
      customButtonStyle(style), modifier(Modifier::baseLineOffset(1.0f)), modifier(Modifier::customHeadIndent(10)),
      modifier(Modifier::customTailIndent(10))});
}

CustomButtonStyleModifierRef SegmentButton::unselectedLook() {
  return look(FigmaColor::text_caption2_78percents, FigmaTextStyle::style25);
}

CustomButtonStyleModifierRef SegmentButton::selectedLook() {
  return look(FigmaColor::text_main_100percents, FigmaTextStyle::style24);
}

CustomButtonStyleModifierRef SegmentButton::defaultStyleModifier() const { return unselectedLook(); }

void SegmentButton::setIsSelected(bool selected) {
  isSelected_ = selected;
  // The look is applied even when the state is unchanged. The temporary shared pointer keeps the
  // modifier alive until apply() returns.
  apply(*(selected ? selectedLook() : unselectedLook()));
}
