#pragma once

#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/LayoutConstraint.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

// The views and constraints of an alert window, as its layout makes them.
// The window owns every view; a view destroyed elsewhere reads as null.
struct ZVCustomAlertWindowOutlets {
  QPointer<QWidget> window;
  QPointer<AttributedTextField> messageTextLabel;
  QPointer<AttributedTextField> informativeTextLabel;
  QPointer<HoverCustomButton> firstButton;
  QPointer<HoverCustomButton> secondButton;
  QPointer<HoverCustomButton> thirdButton;
  QPointer<AlertSuppressionCheckbox> suppressionButton;
  QPointer<QAbstractButton> escButton;
  QPointer<QAbstractButton> returnButton;
  QPointer<QLabel> iconImageView;
  QPointer<CustomButton> readMoreButton;
  // The space above the checkbox: the informative label ends that far
  // above the checkbox (the constant is that space, negated).
  QPointer<LayoutConstraint> checkboxTopConstraint;
  // The space below the checkbox, to the window's bottom edge.
  QPointer<LayoutConstraint> checkboxBottomConstraint;
  QPointer<QWidget> backgroundContainerView;
  QPointer<LayoutConstraint> iconLeftConstraint;
  QPointer<LayoutConstraint> iconTopConstraint;
  QPointer<LayoutConstraint> iconWidthConstraint;
  QPointer<LayoutConstraint> iconHeightConstraint;
  QPointer<LayoutConstraint> titleTopConstraint;
  QPointer<LayoutConstraint> textTopConstraint;
  QPointer<LayoutConstraint> textLeftConstraint;
  QPointer<LayoutConstraint> firstButtonWidthLayoutConstraint;
  QPointer<LayoutConstraint> secondButtonWidthLayoutConstraint;
  QPointer<LayoutConstraint> thirdButtonWidthLayoutConstraint;
};

// Builds the alert window: the icon at the top left, the bold message and
// the informative text beside it, the do-not-show-again checkbox under the
// text, the link button at the bottom left and the three response buttons,
// left to right, at the bottom right. A background container fills the
// window behind everything.
namespace ZVCustomAlertWindowLayout {

ZVCustomAlertWindowOutlets load();
// Places every view again from its constraints, in the order they depend on
// each other (views hidden meanwhile are not followed by themselves).
void relayout(const ZVCustomAlertWindowOutlets& outlets);

}  // namespace ZVCustomAlertWindowLayout
