/*
 * Makes a link-like button: its default look puts blue colours and a half-unit baseline shift on
 * top of a shared title style, and waking it adds the cursor.
 */
#include "appstyle/ShowInFinderButton.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/ThemedButtonStyles.h"

CustomButtonStyleModifierRef ShowInFinderButton::defaultStyleModifier() const {
  using Modifier = CustomButtonStyleDefaultModifier;
  return ThemedButtonStyles::titleStyle(FigmaTextStyle::style3,
                                        {Modifier::textColor(nsColor(FigmaColor::blue_link)),
                                         Modifier::alternateTextColor(nsColor(FigmaColor::blue_link_click)),
                                         Modifier::baseLineOffset(-0.5f)});
}

void ShowInFinderButton::awakeFromNib() {
  // The base class wakes first; the cursor is set on top of that.
  CustomButton::awakeFromNib();
  setUseCursor(QCursor(Qt::PointingHandCursor));
}
