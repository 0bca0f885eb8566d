#pragma once

#include <QPalette>

// The application's palette, made of the design's colours: the platform's
// own menus, tool tips, dialogs and panels then sit dark like the main
// window instead of in the desktop's light colours.
class ApplicationPalette {
 public:
  static QPalette palette();
  // Gives the whole application the palette, the tool tips included, on a
  // style that draws by the palette whatever the desktop's theme is.
  static void apply();
};
