#pragma once

class QWidget;

// Placing a window over another one.
namespace WindowCentering {

// Moves `window` so that its frame is centred on `other`'s frame (always,
// even when it is there already).
void placeInTheCenterOfTheWindow(QWidget& window, const QWidget& other);
// Shows `window`, then centres it on `other`.
void showWindowInTheCenter(QWidget& window, const QWidget& other);
// Moves `window` so that it is centred on the available area of the screen
// the pointer is on (the primary screen when none is found).
void placeInTheCenterOfTheScreen(QWidget& window);

}  // namespace WindowCentering
