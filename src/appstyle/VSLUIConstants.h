#pragma once

// Sizes shared by the popup windows, panels and sheets, in pixels.
namespace VSLUIConstants {
inline constexpr double largeCornerRadius = 32.0;
inline constexpr double smallPopupCornerRadius = 18.0;
inline constexpr double popupHeaderHeight = 48.0;
inline constexpr double popupCornerRadius = 24.0;
}  // namespace VSLUIConstants
