#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

#include "diagram/DiagramObject.h"

class FolderSystemItem;
class QPainter;
class RadialController;

// Drilling in and out over one second: drilling in unfolds a folder's
// sector into the whole diagram while the old one fades out; drilling out
// folds the root back into its sector of an ancestor's diagram while that
// one fades in. Holds the drill's state, steps it frame by frame and draws
// its frames. Part of the diagram's controller, whose one-second animation
// drives it.
class DrillAnimation {
 public:
  explicit DrillAnimation(RadialController& diagram) : diagram_(diagram) {}
  DrillAnimation(const DrillAnimation&) = delete;
  DrillAnimation& operator=(const DrillAnimation&) = delete;

  bool isDrillAnimating() const { return state_ != 0; }
  // Forgets a drill without finishing it.
  void cancel() { state_ = 0; }
  void startDrillInAnimation(FolderSystemItem* folder, int level, double start);
  void startDrillOutAnimation(FolderSystemItem* folder);
  void updateDrillAnimationValue(float value);
  void stopDrillAnimation();

  // The frame: the larger diagram as one faded image, the moving sectors
  // over it, then the drilling root's label.
  void ensureDrillBackdrop(QSize pixels, qreal ratio, int bands);
  void drawDrillingRings(QPainter& painter);
  void drawDrillingLabel(QPainter& painter);

 private:
  float drillFade() const;

  RadialController& diagram_;
  // 0 none, 1 drilling in, 2 drilling out.
  int state_ = 0;
  double progress_ = 0.0;
  DiagramObject drillingRoot_;
  int64_t drTotalSize_ = 0;
  int drSubLevels_ = 0;
  int drRootSubLevel_ = 0;
  double drRootSkAngle_ = 0.0;
  float drRootHueColor_ = 0.0f;
  QImage backdrop_;
};
