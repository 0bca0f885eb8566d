#pragma once

#include "appstyle/TextAttributes.h"
#include "appstyle/TextStyleData.h"

#include <QList>
#include <optional>

// The text styles of the design, by their fixed numbers. Each comment gives
// the design family (Text or Display), weight and size.
enum class FigmaTextStyle {
  style0 = 0,  // Text bold 16
  style1 = 1,  // Text semibold 14
  style2 = 2,  // Text bold 13
  style3 = 3,  // Text medium 13
  style4 = 4,  // Text bold 13
  style5 = 5,  // Text medium 13
  style6 = 6,  // Text medium 14
  style7 = 7,  // Display semibold 14
  style8 = 8,  // Text bold 20
  style9 = 9,  // Display medium 14
  style10 = 10,  // Text medium 13
  style11 = 11,  // Display semibold 18
  style12 = 12,  // Text bold 12
  style13 = 13,  // Text bold 13
  style14 = 14,  // Text medium 13
  style15 = 15,  // Text semibold 13
  style16 = 16,  // Text regular 11
  style17 = 17,  // Text bold 14
  style18 = 18,  // Text medium 14
  style19 = 19,  // Text medium 13
  style20 = 20,  // Text semibold 11
  style21 = 21,  // Text medium 11
  style22 = 22,  // Text regular 11
  style23 = 23,  // Text bold 12
  style24 = 24,  // Text medium 12
  style25 = 25,  // Text regular 12
  style26 = 26,  // Text bold 15
  style27 = 27,  // Display semibold 28
  style28 = 28,  // Text bold 10
  style29 = 29,  // Text bold 13
  style30 = 30,  // Display heavy 24
  style31 = 31,  // Display bold 22
  style32 = 32,  // Text bold 16
  style33 = 33,  // Text medium 16
};

std::optional<FigmaTextStyle> figmaTextStyleFromRawValue(int rawValue);
// Every style in the order of its number.
const QList<FigmaTextStyle>& allFigmaTextStyles();

const TextStyleData& textStyleData(FigmaTextStyle style);
// Spacing added to the style's kern where a whole text is set in the style
// (ready stylers and button titles).
float kernCorrection(FigmaTextStyle style);
// The style's font and kern, the kern without correction.
TextAttributes attributes(FigmaTextStyle style);
