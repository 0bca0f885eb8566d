/*
 * Takes its title style and its per-state image styles from ThemedButtonStyles, using the
 * "cancelBtn" image name.
 */
#include "appstyle/CancelButton.h"

#include "appstyle/ThemedButtonStyles.h"

CustomButtonStyleModifierRef CancelButton::defaultStyleModifier() const {
  return ThemedButtonStyles::imageButtonTitleStyle();
}

CustomButtonStyleModifierRef CancelButton::styleModifier(State state) const {
  return ThemedButtonStyles::imageButtonStateStyle(QStringLiteral("cancelBtn"), state);
}
