#pragma once

#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/LayoutConstraint.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

// The views and constraints of an alert window, as its layout makes them.
// The window owns every view; a view destroyed elsewhere reads as null.
struct ZVCustomAlertWindowOutlets {
  QPointer<QWidget> window;
  QPointer<AttributedTextField> messageTextLabel;
  QPointer<AttributedTextField> informativeTextLabel;
  // Holds the informative label: a text taller than the screen allows
  // scrolls there.
  QPointer<QScrollArea> informativeTextScrollView;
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
  // The message label's height, which the window sets for its wrapped text.
  QPointer<LayoutConstraint> messageHeightConstraint;
  QPointer<LayoutConstraint> firstButtonWidthLayoutConstraint;
  QPointer<LayoutConstraint> secondButtonWidthLayoutConstraint;
  QPointer<LayoutConstraint> thirdButtonWidthLayoutConstraint;
};

// Builds the alert window: the icon at the top left, the bold message and
// the informative text (in a view that scrolls it) beside it, the do-not-show-again checkbox under the
// text, the link button at the bottom left and the three response buttons,
// left to right, at the bottom right. A background container fills the
// window behind everything.
namespace ZVCustomAlertWindowLayout {

// Space from the window's right edge to the texts and the last button, and
// from its left edge to the link button.
inline constexpr double kEdgeMargin = 24;
inline constexpr double kButtonsBottomMargin = 16;
inline constexpr double kButtonHeight = 32;
inline constexpr double kButtonSpacing = 8;

ZVCustomAlertWindowOutlets load();
// Places every view again from its constraints, in the order they depend on
// each other (views hidden meanwhile are not followed by themselves).
void relayout(const ZVCustomAlertWindowOutlets& outlets);

}  // namespace ZVCustomAlertWindowLayout
