/*
 * Translates between the two popup fills, their raw names and their images. Names are compared
 * exactly, with case, and a name from rawValue gives the same style back through
 * styleFromRawValue; other text, the empty string included, gives no value.
 */
#include "appstyle/PopupWindowBackgroundStyleImage.h"

#include "uikit/ResourceImages.h"

namespace PopupWindowBackgroundStyleImage {

std::optional<PopupWindowBackgroundStyle> styleFromRawValue(const QString& rawValue) {
  if (rawValue == QLatin1String("style_1")) return PopupWindowBackgroundStyle::style_1;
  if (rawValue == QLatin1String("style_2")) return PopupWindowBackgroundStyle::style_2;
  return std::nullopt;
}

QString rawValue(PopupWindowBackgroundStyle style) {
  // Only style_1 is tested for, here and in backgroundImageName, so a style added to the enum
  // would take style_2's name and image until both are extended.
  return style == PopupWindowBackgroundStyle::style_1 ? QStringLiteral("style_1") : QStringLiteral("style_2");
}

QString backgroundImageName(PopupWindowBackgroundStyle style) {
  return style == PopupWindowBackgroundStyle::style_1 ? QStringLiteral("popup_fill") : QStringLiteral("pp_fill");
}

QIcon backgroundImage(PopupWindowBackgroundStyle style) {
  return ResourceImages::imageNamed(backgroundImageName(style));
}

}  // namespace PopupWindowBackgroundStyleImage
