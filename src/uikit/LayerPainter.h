#pragma once

class AnimationLayer;
class QPainter;

// Draws a tree of layers as it looks at a time: each layer's contents in its
// presented frame at its presented opacity (times those above it), then its
// sublayers in its own coordinates.
namespace LayerPainter {

void paint(QPainter& painter, const AnimationLayer& layer, double time);

}  // namespace LayerPainter
