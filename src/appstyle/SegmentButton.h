#pragma once

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "uikit/CustomButton.h"

// One side of the right pane's segment switch: a caption-coloured regular
// title, the main text colour in medium weight while selected.
class SegmentButton : public CustomButton {
  Q_OBJECT

 public:
  using CustomButton::CustomButton;

  bool isSelected() const { return isSelected_; }
  // Applies the matching look every time, changed or not.
  void setIsSelected(bool selected);

  CustomButtonStyleModifierRef defaultStyleModifier() const override;

  static CustomButtonStyleModifierRef look(FigmaColor color, FigmaTextStyle style);
  static CustomButtonStyleModifierRef unselectedLook();
  static CustomButtonStyleModifierRef selectedLook();

 private:
  bool isSelected_ = false;
};
