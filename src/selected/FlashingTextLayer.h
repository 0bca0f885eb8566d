#pragma once

#include "uikit/AnimationLayer.h"
#include "uikit/AttributedString.h"

class QPainter;

// The layer the operation-state label draws its one line of text with: the
// text centred in the layer's frame, at the layer's presented opacity, and
// always without font smoothing, however the text's fonts are set. Qt draws
// it at the screen's pixel ratio by itself.
class FlashingTextLayer : public AnimationLayer {
 public:
  FlashingTextLayer();

  const AttributedString& string() const { return string_; }
  void setString(const AttributedString& string) { string_ = string; }

  // Draws the layer as it looks at `time`, in the painter's coordinates
  // (those of the layer's superlayer).
  void drawInContext(QPainter& painter, double time) const;

 private:
  AttributedString string_;
};
