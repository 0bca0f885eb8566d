#include "diagram/BandedPainting.h"

#include <QPainter>
#include <QThread>
#include <algorithm>

#include "platform/WorkerPool.h"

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

// Paints band `band` of `rows` rows starting at `top` through a painter on
// an image that shares `image`'s pixels: a painter per band keeps the bands
// apart, the shared pixels keep every coordinate what it is for the whole.
void paintBand(QImage& image, int band, int top, int rows, const BandedPainting::Draw& draw) {
  QImage view(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
  const qreal ratio = image.devicePixelRatio();
  view.setDevicePixelRatio(ratio);
  QPainter painter(&view);
  // Whole device rows, given in the painter's own units.
  painter.setClipRect(QRectF(0.0, top / ratio, image.width() / ratio, rows / ratio));
  draw(painter, band);
}

}  // namespace

int BandedPainting::defaultBandCount() { return std::clamp(QThread::idealThreadCount(), 1, kMostBands); }

void BandedPainting::paint(QImage& image, int bands, const Draw& draw) {
  if (image.isNull()) return;
  bands = std::clamp(bands, 1, std::min(kMostBands, image.height()));
  image.bits();  // detaches here, on the calling thread, before the bands share the pixels
  const int height = image.height();
  if (bands == 1) {
    paintBand(image, 0, 0, height, draw);
    return;
  }
  WorkerPool& pool = bandPool();
  for (int band = 1; band < bands; ++band) {
    const int top = height * band / bands;
    const int rows = height * (band + 1) / bands - top;
    pool.start([&image, &draw, band, top, rows] { paintBand(image, band, top, rows, draw); });
  }
  paintBand(image, 0, 0, height / bands, draw);
  pool.waitForDone();
}
