#pragma once

// The kinds of a window's own title-bar buttons, numbered as the design
// numbers them.
enum class NSWindowButton {
  closeButton = 0,
  miniaturizeButton = 1,
  zoomButton = 2
};

// What a window offers, as bits numbered as the design numbers them. A
// window without a frame of the system's draws its own buttons by them.
namespace WindowStyleMask {
enum : unsigned {
  borderless = 0,
  titled = 1,
  closable = 2,
  miniaturizable = 4,
  resizable = 8,
  fullScreen = 16384,
};
}  // namespace WindowStyleMask
