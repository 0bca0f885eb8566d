/*
 * Gives the button a default title style and, when it is set up, its images.
 */
#include "appstyle/ViewMoreButton.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/ThemedButtonStyles.h"

CustomButtonStyleModifierRef ViewMoreButton::defaultStyleModifier() const {
  using Modifier = CustomButtonStyleDefaultModifier;
  // The title differs from imageButtonTitleStyle in its text style and in its offset, 0.5 instead
  // of -0.5.
  return ThemedButtonStyles::titleStyle(FigmaTextStyle::style3,
                                        {Modifier::textMargin(20, 20),
                                         Modifier::textColor(nsColor(FigmaColor::text_main_100percents)),
                                         Modifier::baseLineOffset(0.5f)});
}

void ViewMoreButton::awakeFromNib() {
  // The base class finishes its own setup before the images are set.
  HoverCustomButton::awakeFromNib();
  setImages(QStringLiteral("viewMore_btn"));
}
