#pragma once

#include <QImage>
#include <cstdint>

#include "diagram/RootDiscPainter.h"

class QPainter;
class RadialController;
class SectorItem;

// The diagram's drawing in its layers: the rings (or a drill's moving
// sectors), which only read the tree and may be painted by several threads
// at once; the root disc and label over them, painted on the main thread;
// and the selection layer with the pointed and selected sectors. Part of the
// diagram's controller.
class DiagramLayers {
 public:
  explicit DiagramLayers(RadialController& diagram) : diagram_(diagram) {}
  DiagramLayers(const DiagramLayers&) = delete;
  DiagramLayers& operator=(const DiagramLayers&) = delete;

  void DrawRadialSructure(QPainter& painter);
  void DrawRadialSructure(QImage& image, int bands);
  void DrawSelectionLayer(QPainter& painter);
  bool DrawFocusItem(QPainter& painter);
  bool DrawSelectedItem(QPainter& painter);
  // The rings of the current root at `alpha`, the pointed sector lighter.
  void drawRings(QPainter& painter, float alpha, SectorItem* pointed);
  int64_t getUnscannedScanningVolumeSize() const;
  // What the root disc, its label and the outlines are drawn from.
  RootDiscPainter::Frame discFrame(float alpha) const;

 private:
  void drawRingLayer(QPainter& painter, SectorItem* pointed);
  void drawDiscLayer(QPainter& painter);

  RadialController& diagram_;
  float drawAlpha_ = 1.0f;
};
