#pragma once

#include "uikit/CustomButtonStyleModifier.h"

#include <QIcon>

class CustomButton;

// A modifier that sets a button's images: only those that were set on the
// modifier (even to none) are written into the style.
class CustomButtonImageModifier : public CustomButtonStyleModifier {
 public:
  CustomButtonImageModifier() = default;

  bool imageWasChanged() const { return imageWasChanged_; }
  bool alternateImageWasChanged() const { return alternateImageWasChanged_; }

  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);
  const QIcon& alternateImage() const { return alternateImage_; }
  void setAlternateImage(const QIcon& image);

  void apply(CustomButtonStyle& style) const override;
  // Applies itself to the button's style, writes the style into the button's
  // title generators and refreshes the button.
  void applyTo(CustomButton& button) const;

 private:
  bool imageWasChanged_ = false;
  bool alternateImageWasChanged_ = false;
  QIcon image_;
  QIcon alternateImage_;
};
