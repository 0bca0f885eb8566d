#pragma once

#include "appstyle/PopupWindowBackgroundStyle.h"

#include <QIcon>
#include <QString>
#include <optional>

// The popup fills by their raw names ("style_1", "style_2") and their images.
namespace PopupWindowBackgroundStyleImage {
std::optional<PopupWindowBackgroundStyle> styleFromRawValue(const QString& rawValue);
QString rawValue(PopupWindowBackgroundStyle style);
// "popup_fill" for style_1, "pp_fill" for style_2.
QString backgroundImageName(PopupWindowBackgroundStyle style);
// The style's image, looked up each time; a null icon when it is missing.
QIcon backgroundImage(PopupWindowBackgroundStyle style);
}  // namespace PopupWindowBackgroundStyleImage
