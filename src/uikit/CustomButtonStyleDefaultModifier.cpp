/*
 * Writes one recorded change into a style: case_ names the setting and payload_ holds its value.
 * Several cases share a payload type, such as float for kern, baseline offset and tightening, so
 * the type alone does not tell them apart. std::get throws std::bad_variant_access when the
 * payload is not of the type the case expects, so both must be set together.
 */
#include "uikit/CustomButtonStyleDefaultModifier.h"

#include "uikit/CustomButtonStyle.h"

void CustomButtonStyleDefaultModifier::apply(CustomButtonStyle& style) const {
  switch (case_) {
    case Case::font:
      style.setFont(std::get<QFont>(payload_));
      break;
    case Case::kern:
      style.setKern(std::get<float>(payload_));
      break;
    case Case::baseLineOffset:
      style.setFontBaselineOffset(std::get<float>(payload_));
      break;
    case Case::textColor:
      style.setTextColor(std::get<QColor>(payload_));
      break;
    case Case::alternateTextColor:
      style.setAlternateTextColor(std::get<QColor>(payload_));
      break;
    case Case::alphaValueForDisabledState:
      style.setAlphaValueForDisabledState(std::get<double>(payload_));
      break;
    case Case::textMargin: {
      // The only case that sets two fields: a margin of (8, 4) gives head indent 8 and tail indent
      // 4, and a customHeadIndent applied later replaces just the 8.
      const auto [head, tail] = std::get<std::pair<double, double>>(payload_);
      style.setHeadIndent(head);
      style.setTailIndent(tail);
      break;
    }
    case Case::customHeadIndent:
      style.setHeadIndent(std::get<double>(payload_));
      break;
    case Case::customTailIndent:
      style.setTailIndent(std::get<double>(payload_));
      break;
    case Case::tighteningFactorForTruncation:
      style.setTighteningFactorForTruncation(std::get<float>(payload_));
      break;
    case Case::customImage:
      style.setImage(std::get<QIcon>(payload_));
      break;
    case Case::customAlternateImage:
      style.setAlternateImage(std::get<QIcon>(payload_));
      break;
    case Case::shadow:
      style.setShadow(std::get<ButtonShadow>(payload_));
      break;
    case Case::alternateShadow:
      style.setAlternateShadow(std::get<ButtonShadow>(payload_));
      break;
    case Case::underlineStyle:
      style.setUnderlineStyle(std::get<int>(payload_));
      break;
  }
}
