#pragma once

#include <QPaintDevice>
#include <QPaintEngine>

// A paint device of a fixed size at 96 dpi and one device pixel per point
// that hands every paint call to a recording engine of the test's own.
template <typename Engine>
class RecordingPaintDevice : public QPaintDevice {
 public:
  RecordingPaintDevice(int width, int height) : width_(width), height_(height) {}
  mutable Engine engine;
  QPaintEngine* paintEngine() const override { return &engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return width_;
      case PdmHeight:
        return height_;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  int width_;
  int height_;
};
