#include "diagram/BandedPainting.h"

#include <QPainter>
#include <QThread>
#include <algorithm>

#include "runtime/WorkerPool.h"

namespace {

constexpr int kMostBands = 4;

// Threads of their own, so that the diagram never waits behind other work
// handed to the shared pool. The bands cross to them and back under the
// pool's mutex, which ThreadSanitizer follows.
WorkerPool& bandPool() {
  // Never destroyed: the diagram may paint while static objects go.
  static WorkerPool* pool = new WorkerPool(kMostBands - 1);
  return *pool;
}

// What every band needs of the image, read on the calling thread: the bands
// call no method of the shared image itself, since its non-const ones (such
// as bits()) write its private data even when nothing is detached.
struct SharedPixels {
  uchar* bits;
  int width;
  int height;
  qsizetype bytesPerLine;
  QImage::Format format;
  qreal ratio;
};

// Paints band `band` of `rows` rows starting at `top` through a painter on
// an image of its own over the shared pixels: a painter per band keeps the
// bands apart, the shared pixels keep every coordinate what it is for the
// whole.
void paintBand(const SharedPixels& pixels, int band, int top, int rows, const BandedPainting::Draw& draw) {
  QImage view(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine, pixels.format);
  view.setDevicePixelRatio(pixels.ratio);
  QPainter painter(&view);
  // Whole device rows, given in the painter's own units.
  painter.setClipRect(QRectF(0.0, top / pixels.ratio, pixels.width / pixels.ratio, rows / pixels.ratio));
  draw(painter, band);
}

}  // namespace

int BandedPainting::defaultBandCount() { return std::clamp(QThread::idealThreadCount(), 1, kMostBands); }

void BandedPainting::paint(QImage& image, int bands, const Draw& draw) {
  if (image.isNull()) return;
  bands = std::clamp(bands, 1, std::min(kMostBands, image.height()));
  // Detaches here, once, on the calling thread, before the bands share the pixels.
  const SharedPixels pixels{image.bits(), image.width(), image.height(),
                            image.bytesPerLine(), image.format(), image.devicePixelRatio()};
  if (bands == 1) {
    paintBand(pixels, 0, 0, pixels.height, draw);
    return;
  }
  WorkerPool& pool = bandPool();
  for (int band = 1; band < bands; ++band) {
    const int top = pixels.height * band / bands;
    const int rows = pixels.height * (band + 1) / bands - top;
    pool.start([&pixels, &draw, band, top, rows] { paintBand(pixels, band, top, rows, draw); });
  }
  paintBand(pixels, 0, 0, pixels.height / bands, draw);
  pool.waitForDone();
}
