/*
 * Records which images were set, so that apply() writes a deliberately null icon but leaves an
 * untouched one alone in the style.
 */
#include "uikit/CustomButtonImageModifier.h"

#include "uikit/CustomButton.h"
#include "uikit/CustomButtonStyle.h"

void CustomButtonImageModifier::setImage(const QIcon& image) {
  image_ = image;
  imageWasChanged_ = true;
}

void CustomButtonImageModifier::setAlternateImage(const QIcon& image) {
  alternateImage_ = image;
  alternateImageWasChanged_ = true;
}

void CustomButtonImageModifier::apply(CustomButtonStyle& style) const {
  if (imageWasChanged_) style.setImage(image_);
  if (alternateImageWasChanged_) style.setAlternateImage(alternateImage_);
}

void CustomButtonImageModifier::applyTo(CustomButton& button) const {
  apply(*button.style());
  // Must come before updateAppearance(), which converts the titles with what the generators hold.
  button.style()->apply(*button.normalMarkupStyle(), *button.alternateMarkupStyle());
  button.updateAppearance();
}
