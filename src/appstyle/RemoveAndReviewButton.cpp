/*
 * Takes the title style and the look of each state from ThemedButtonStyles.
 * applyStandardTypeModifiers fetches the normal, hovered and disabled looks through the virtual
 * styleModifier, so a subclass's override counts there too.
 */
#include "appstyle/RemoveAndReviewButton.h"

#include "appstyle/ThemedButtonStyles.h"

CustomButtonStyleModifierRef RemoveAndReviewButton::defaultStyleModifier() const {
  return ThemedButtonStyles::imageButtonTitleStyle();
}

CustomButtonStyleModifierRef RemoveAndReviewButton::styleModifier(State state) const {
  return ThemedButtonStyles::imageButtonStateStyle(QStringLiteral("main_action_btn"), state);
}

void RemoveAndReviewButton::applyStandardTypeModifiers() {
  setStyleModifiers(styleModifier(State::normal), styleModifier(State::hovered), styleModifier(State::disabled));
}
