#pragma once

#include <QImage>
#include <functional>

class QPainter;

// Paints one picture into an image as horizontal bands at the same time:
// each band has its own painter on the whole image, clipped to its rows, so
// every pixel comes out as one clipped painter over the whole image would
// make it. (A clip changes how Qt anti-aliases thin outlines by a few
// levels, so even one band paints through a clip, to give the same picture
// for any number of bands.)
// The drawing must only read shared state while the bands run; the caller's
// thread paints the first band and returns when all are done.
class BandedPainting {
 public:
  // Draws into `painter`; `band` is 0 for the first band, which alone may
  // keep track of anything while it draws.
  using Draw = std::function<void(QPainter& painter, int band)>;

  // The number of bands the diagram paints in: one per core, at most four.
  static int defaultBandCount();

  // Paints `draw` into `image` in `bands` bands (at most four, and no more
  // than the image has rows).
  static void paint(QImage& image, int bands, const Draw& draw);
};
