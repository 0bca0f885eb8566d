/*
 * Gives a hover button its images and its title style, the latter as one compound modifier made of
 * a text style, colours, margins and a baseline shift.
 */
#include "appstyle/MessagePopoverActionButton.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyleButtonStyle.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"

void MessagePopoverActionButton::awakeFromNib() {
  // The base class is set up before the images are put on it.
  HoverCustomButton::awakeFromNib();
  setImages(QStringLiteral("cellAction"));
}

CustomButtonStyleModifierRef MessagePopoverActionButton::defaultStyleModifier() const {
  using Modifier = CustomButtonStyleDefaultModifier;
  // Used for both the normal and the alternate title, so the two look alike.
  const QColor textColor = nsColor(FigmaColor::text_main_100percents);
  return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
      customButtonStyle(FigmaTextStyle::style23),
      std::make_shared<Modifier>(Modifier::textColor(textColor)),
      std::make_shared<Modifier>(Modifier::alternateTextColor(textColor)),
      std::make_shared<Modifier>(Modifier::textMargin(15, 15)),
      std::make_shared<Modifier>(Modifier::baseLineOffset(0.5f)),
  });
}
