#pragma once

#include <functional>

class QPainter;

// Drawing helpers for any painter.
namespace ZVCocoaPackage {

// Runs `block` with font smoothing off on `painter`: its font asks for
// grey-scale edges without sub-pixel smoothing. Drawing that sets a font of
// its own keeps the painter's style strategy to honour it. The painter's
// state is saved before and restored after, so smoothing is back as it was. A painter that is not painting is no
// context to draw in: the block does not run and the answer is false.
bool drawWithDisabledFontSmoothing(QPainter& painter, const std::function<void()>& block);

}  // namespace ZVCocoaPackage
