/*
 * Supplies the button's default title style, which sets a font and a slightly tightened kern and
 * nothing else.
 */
#include "appstyle/ViewMoreBtn.h"

#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/FontLookup.h"

CustomButtonStyleModifierRef ViewMoreBtn::defaultStyleModifier() const {
  using Modifier = CustomButtonStyleDefaultModifier;
  return CustomButtonStyle::compoundModifier(
      {Modifier::font(FontLookup::systemFont(13, QFont::Medium)), Modifier::kern(-0.3f)});
}
